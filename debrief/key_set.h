#pragma once
// A set of 64-bit keys that are hashes already: open addressing, each key in the first free
// slot from its low bits on, the table doubled when half full. The page carries this instead of
// the C++ library's hash table and its table of primes.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace debrief {

class KeySet {
  public:
    // True if key was not in the set before.
    bool Insert(uint64_t key) {
        if (key == 0) {
            if (zero_) return false;
            zero_ = true;
            ++size_;
            return true;
        }
        if (2 * (size_ + 1) > slots_.size()) Grow();
        if (!Place(slots_, key)) return false;
        ++size_;
        return true;
    }
    size_t size() const { return size_; }

  private:
    // False if key was there; 0 marks a free slot.
    static bool Place(std::vector<uint64_t>& slots, uint64_t key) {
        const size_t mask = slots.size() - 1;
        for (size_t i = size_t(key) & mask;; i = (i + 1) & mask) {
            if (slots[i] == key) return false;
            if (slots[i] == 0) {
                slots[i] = key;
                return true;
            }
        }
    }
    void Grow() {
        std::vector<uint64_t> larger(slots_.empty() ? 64 : 2 * slots_.size(), 0);
        for (uint64_t key : slots_)
            if (key != 0) Place(larger, key);
        slots_.swap(larger);
    }

    std::vector<uint64_t> slots_;
    size_t size_ = 0;
    bool zero_ = false;
};

} // namespace debrief
