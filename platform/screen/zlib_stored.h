#pragma once
// A zlib stream without compression (stored deflate blocks) and the CRC-32 PNG chunks carry:
// what a PNG needs where no zlib library can be linked.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

uint32_t Crc32(const uint8_t* data, size_t size);

// data as a valid zlib stream of stored blocks, with its Adler-32 check.
std::vector<uint8_t> ZlibStored(const uint8_t* data, size_t size);

} // namespace platform
