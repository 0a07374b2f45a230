/*
 * Packs random bytes of several lengths with ZlibStored, has zlib inflate them back, and holds
 * Crc32 against zlib's own checksum of the same bytes.
 */
#include "platform/screen/zlib_stored.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <random>
#include <vector>

namespace {

// Block edges are where a stored stream goes wrong: none, one, exactly full, one over.
TEST(ZlibStored, InflatesBackAndChecksAsZlibDoes) {
    std::mt19937 random(7);
    for (const size_t size : {size_t(0), size_t(1), size_t(65535), size_t(65536), size_t(200001)}) {
        std::vector<uint8_t> data(size);
        for (uint8_t& b : data) b = uint8_t(random());
        EXPECT_EQ(platform::Crc32(data.data(), size), crc32(0, data.data(), uInt(size))) << size;
        const std::vector<uint8_t> packed = platform::ZlibStored(data.data(), size);
        // One spare byte lets a result one byte too long show up as a difference, and gives size 0
        // a buffer that isn't empty.
        std::vector<uint8_t> back(size + 1);
        uLongf backSize = uLongf(back.size());
        ASSERT_EQ(uncompress(back.data(), &backSize, packed.data(), uLong(packed.size())), Z_OK)
            << size;
        back.resize(backSize);
        EXPECT_EQ(back, data) << size;
    }
}

} // namespace
