#include "debrief/key_set.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>

namespace {

// Against the library's set, across the table's growth: zero (its free-slot mark), keys that
// share their low bits, and keys again.
TEST(KeySet, TakesEachKeyOnceAsTheLibrarysSetDoes) {
    debrief::KeySet keys;
    std::set<uint64_t> known;
    uint64_t state = 1;
    for (int i = 0; i < 20000; ++i) {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        const uint64_t key = i % 3 == 0 ? (state >> 52) << 32 : i % 3 == 1 ? state % 97 : state;
        EXPECT_EQ(keys.Insert(key), known.insert(key).second) << key;
    }
    EXPECT_TRUE(known.count(0));
    EXPECT_FALSE(keys.Insert(0));
    EXPECT_EQ(keys.size(), known.size());
}

} // namespace
