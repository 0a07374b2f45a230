/*
 * Wraps bytes in a zlib stream that stores them uncompressed, and computes the CRC-32 that ends a
 * PNG chunk, each in one pass over the caller's buffer and with no state but a table built at
 * compile time.
 */
#include "platform/screen/zlib_stored.h"

#include <algorithm>
#include <array>

namespace platform {

namespace {

constexpr std::array<uint32_t, 256> CrcTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

constexpr auto Table = CrcTable();

uint32_t Adler32(const uint8_t* data, size_t size) {
    uint32_t a = 1, b = 0;
    for (size_t i = 0; i < size; ++i) {
        // Reducing at each byte keeps both sums below 65521, so each fits its 16-bit half of the
        // result.
        a = (a + data[i]) % 65521;
        b = (b + a) % 65521;
    }
    return b << 16 | a;
}

} // namespace

uint32_t Crc32(const uint8_t* data, size_t size) {
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) c = Table[(c ^ data[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

std::vector<uint8_t> ZlibStored(const uint8_t* data, size_t size) {
    constexpr size_t MaxBlock = 65535;
    std::vector<uint8_t> out = {0x78, 0x01}; // deflate, 32K window, no dictionary
    size_t done = 0;
    do {
        // A stored block holds at most 65535 bytes, so 70000 bytes become blocks of 65535 and
        // 4465. Empty input still gets one final block of length 0.
        const size_t n = std::min(MaxBlock, size - done);
        out.push_back(done + n == size ? 1 : 0); // the last block says so
        out.insert(out.end(), {uint8_t(n), uint8_t(n >> 8), uint8_t(~n), uint8_t(~n >> 8)});
        out.insert(out.end(), data + done, data + done + n);
        done += n;
    } while (done < size);
    const uint32_t check = Adler32(data, size);
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(check >> shift));
    return out;
}

} // namespace platform
