#include "platform/screen/png.h"

#include "platform/screen/zlib_stored.h"
#include "platform/write_all.h"

#if !defined(VANTOREL_NO_ZLIB)
#include <zlib.h>
#endif

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

namespace platform {

namespace {

void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(v >> shift));
}

void PutChunk(std::vector<uint8_t>& out, std::string_view type, const uint8_t* data, size_t size) {
    Put32(out, uint32_t(size));
    const size_t typeAt = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data, data + size);
    Put32(out, Crc32(out.data() + typeAt, out.size() - typeAt));
}

bool Encode(int width, int height, const uint8_t* pixels, const video::Rgb* palette,
            int paletteSize, std::vector<uint8_t>& out) {
    static constexpr uint8_t Signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    out.assign(Signature, Signature + sizeof Signature);

    std::vector<uint8_t> header;
    Put32(header, uint32_t(width));
    Put32(header, uint32_t(height));
    header.insert(header.end(),
                  {8, 3, 0, 0, 0}); // 8 bits, palette, deflate, no filter, no interlace
    PutChunk(out, "IHDR", header.data(), header.size());

    std::vector<uint8_t> colours;
    for (int i = 0; i < paletteSize; ++i)
        colours.insert(colours.end(), {palette[i].r, palette[i].g, palette[i].b});
    PutChunk(out, "PLTE", colours.data(), colours.size());

    // Every row without a filter: the images are mostly flat areas, which deflate well as
    // they are.
    std::vector<uint8_t> raw;
    raw.reserve(size_t(width + 1) * height);
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);
        raw.insert(raw.end(), pixels + size_t(y) * width, pixels + size_t(y + 1) * width);
    }
#if defined(VANTOREL_NO_ZLIB)
    // Without zlib (the page) the image is stored as it is: larger, and just as valid.
    const std::vector<uint8_t> packed = ZlibStored(raw.data(), raw.size());
    const size_t packedSize = packed.size();
#else
    uLongf packedSize = compressBound(uLong(raw.size()));
    std::vector<uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), uLong(raw.size()), 6) != Z_OK)
        return false;
#endif
    PutChunk(out, "IDAT", packed.data(), packedSize);
    PutChunk(out, "IEND", nullptr, 0);
    return true;
}

// Writes everything and closes fd; false with the reason when either fails.
bool WriteAndClose(int fd, const std::vector<uint8_t>& data, std::string& error) {
    const bool written = WriteAll(fd, data.data(), data.size());
    const int writeErrno = errno;
    const bool closedOk = close(fd) == 0;
    if (written && closedOk) return true;
    error = std::strerror(written ? errno : writeErrno);
    return false;
}

// Into a file that is not a regular one, as it stands.
bool WriteInto(const std::string& path, const std::vector<uint8_t>& data, std::string& error) {
    const int fd = open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    return WriteAndClose(fd, data, error);
}

} // namespace

bool WritePng(const std::string& path, int width, int height, const uint8_t* pixels,
              const video::Rgb* palette, int paletteSize, std::string& error) {
    std::vector<uint8_t> data;
    if (width <= 0 || height <= 0 || !Encode(width, height, pixels, palette, paletteSize, data)) {
        error = "the image could not be encoded";
        return false;
    }

    // A device or pipe is written into, never replaced: renaming over /dev/null would take
    // the device away. A link is followed, so that it still points at the new image.
    struct stat st;
    if (stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return WriteInto(path, data, error);
    std::string target = path;
    if (char* real = realpath(path.c_str(), nullptr)) {
        target = real;
        std::free(real);
    }

    // A name of our own beside the target, so the rename cannot cross file systems.
    std::string temp;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        temp = target + ".tmp" + std::to_string(getpid()) + "-" + std::to_string(attempt);
        fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    if (!WriteAndClose(fd, data, error)) {
        unlink(temp.c_str());
        return false;
    }
    if (rename(temp.c_str(), target.c_str()) != 0) {
        error = std::strerror(errno);
        unlink(temp.c_str());
        return false;
    }
    return true;
}

} // namespace platform
