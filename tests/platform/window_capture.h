/*
 * Runs xwd on a display, waits for it to end, and decodes its dump into rows of RGB pixels that a
 * test looks up by coordinate. CaptureWindow leaves window.xwd and xwd.log in the given directory
 * and passes the file's bytes to ReadXwd. A Capture holds a picture only after true: its width and
 * height are set before the last checks.
 */
#pragma once
// The pixels the virtual X server holds for a window, as xwd dumps them.

#include "platform/video.h"
#include "support/test_support.h"

#include <cstdint>
#include <string>
#include <vector>

namespace window_capture {

using platform::video::Rgb;

// The bytes pass through uint8_t because a signed char would spread its sign over the higher bits.
// The caller must ensure that s reaches at + 3.
inline uint32_t Be32(const std::string& s, size_t at) {
    return (uint32_t(uint8_t(s[at])) << 24) | (uint32_t(uint8_t(s[at + 1])) << 16) |
           (uint32_t(uint8_t(s[at + 2])) << 8) | uint8_t(s[at + 3]);
}

// Counts the zero bits below a channel's mask: 0x00FF0000 gives 16. An empty mask gives 0 instead
// of looping forever.
inline int Shift(uint32_t mask) {
    int s = 0;
    while (mask && !(mask & 1)) mask >>= 1, ++s;
    return s;
}

struct Capture {
    int width = 0, height = 0;
    std::vector<Rgb> pixels;
    Rgb at(int x, int y) const { return pixels[size_t(y) * width + x]; }
};

// Reads the window's pixels as xwd dumps them: a big-endian header, a colour map, then rows
// of 32-bit pixels in the server's byte order.
inline bool ReadXwd(const std::string& data, Capture& c) {
    if (data.size() < 100) return false;
    const uint32_t headerSize = Be32(data, 0), format = Be32(data, 8), byteOrder = Be32(data, 28),
                   bitsPerPixel = Be32(data, 44), bytesPerLine = Be32(data, 48),
                   masks[3] = {Be32(data, 56), Be32(data, 60), Be32(data, 64)},
                   colours = Be32(data, 76);
    c.width = int(Be32(data, 16));
    c.height = int(Be32(data, 20));
    const size_t start = size_t(headerSize) + size_t(colours) * 12;
    if (format != 2 || bitsPerPixel != 32 || data.size() < start + size_t(bytesPerLine) * c.height)
        return false;
    c.pixels.resize(size_t(c.width) * c.height);
    for (int y = 0; y < c.height; ++y) {
        for (int x = 0; x < c.width; ++x) {
            const size_t at = start + size_t(y) * bytesPerLine + size_t(x) * 4;
            uint32_t v = 0;
            for (int i = 0; i < 4; ++i) {
                const uint32_t byte = uint8_t(data[at + i]);
                // Order 0 puts the lowest byte first: 55 FF FF 00 becomes 0x00FFFF55.
                v |= byteOrder == 0 ? byte << (8 * i) : byte << (8 * (3 - i));
            }
            uint8_t ch[3];
            for (int i = 0; i < 3; ++i) ch[i] = uint8_t((v & masks[i]) >> Shift(masks[i]));
            c.pixels[size_t(y) * c.width + x] = {ch[0], ch[1], ch[2]};
        }
    }
    return true;
}

// The window called "Vantorel", or the one of that id.
inline bool CaptureWindow(const std::string& display, const std::string& dir, Capture& c,
                          const std::string& id = "") {
    const std::string file = dir + "/window.xwd";
    // Without a name or id, xwd would wait for a mouse click to choose the window.
    const std::vector<std::string> which = id.empty()
                                               ? std::vector<std::string>{"-name", "Vantorel"}
                                               : std::vector<std::string>{"-id", id};
    std::vector<std::string> argv = {"xwd", "-display", display, "-silent", "-out", file};
    argv.insert(argv.end(), which.begin(), which.end());
    const int pid = testing_support::Spawn(argv, nullptr, dir + "/xwd.log");
    // The dump is complete only once xwd has exited; if it failed, a file left by an earlier
    // capture is not read.
    return testing_support::Reap(pid) == 0 && ReadXwd(testing_support::ReadFile(file), c);
}

} // namespace window_capture
