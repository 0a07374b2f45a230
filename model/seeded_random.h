#pragma once
// SplitMix64: a tiny generator of our own whose sequence is fixed by its seed alone, on every
// machine and compiler, so that a drill flown again from the same seed starts the same way.

#include <cstdint>

namespace model {

struct SeededRandom {
    uint64_t state;

    uint64_t Next() {
        uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // A whole number from low to high, both included. The modulo's bias is below 2^-50
    // for the small ranges used here.
    int64_t Between(int64_t low, int64_t high) {
        return low + static_cast<int64_t>(Next() % static_cast<uint64_t>(high - low + 1));
    }
};

} // namespace model
