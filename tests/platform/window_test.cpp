// The real window under a virtual X server: the pixels the X server holds for the window show
// the same screen as a headless run of the same keys, and both runs' screenshots are equal.
#include "platform/video.h"
#include "scratch.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

using platform::video::Rgb;
using testing_support::PngImage;
using testing_support::ReadFile;
using testing_support::ReadPng;
using testing_support::Reap;
using testing_support::Spawn;
using testing_support::XServer;

namespace {

// Flies, turns, then stops still so that the picture no longer changes.
constexpr const char* Keys = "Enter 8*3 6 wait:240 Space 5";

struct Machine {
    const char* adapter;
    int windowWidth, windowHeight; // the largest whole size at 4:3 on a 1600x1200 desktop
};

const Machine Machines[] = {
    {"vga", 1280, 960},
    {"ega", 1280, 960},
    {"hercules", 1440, 1080},
};

void PrintTo(const Machine& m, std::ostream* os) {
    *os << m.adapter;
}

uint32_t Be32(const std::string& s, size_t at) {
    return (uint32_t(uint8_t(s[at])) << 24) | (uint32_t(uint8_t(s[at + 1])) << 16) |
           (uint32_t(uint8_t(s[at + 2])) << 8) | uint8_t(s[at + 3]);
}

int Shift(uint32_t mask) {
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
bool ReadXwd(const std::string& data, Capture& c) {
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
                v |= byteOrder == 0 ? byte << (8 * i) : byte << (8 * (3 - i));
            }
            uint8_t ch[3];
            for (int i = 0; i < 3; ++i) ch[i] = uint8_t((v & masks[i]) >> Shift(masks[i]));
            c.pixels[size_t(y) * c.width + x] = {ch[0], ch[1], ch[2]};
        }
    }
    return true;
}

bool CaptureWindow(const std::string& display, const std::string& dir, Capture& c) {
    const std::string file = dir + "/window.xwd";
    const pid_t pid =
        Spawn({"xwd", "-display", display, "-name", "Vantorel", "-silent", "-out", file}, nullptr,
              dir + "/xwd.log");
    return Reap(pid) == 0 && ReadXwd(ReadFile(file), c);
}

bool Near(Rgb a, Rgb b) {
    const auto d = [](int p, int q) { return std::abs(p - q) <= 2; };
    return d(a.r, b.r) && d(a.g, b.g) && d(a.b, b.b);
}

// Screen pixels whose colour the window does not show at the centre of where they land.
int Mismatches(const PngImage& screen, const Capture& window, Rgb lit, std::string& first) {
    int count = 0;
    for (int y = 0; y < screen.height; ++y) {
        for (int x = 0; x < screen.width; ++x) {
            const int wx = int((2 * int64_t(x) + 1) * window.width / (2 * screen.width));
            const int wy = int((2 * int64_t(y) + 1) * window.height / (2 * screen.height));
            const uint8_t i = screen.at(x, y);
            const Rgb want = screen.paletteSize == 2 ? (i ? lit : Rgb{0, 0, 0})
                                                     : platform::video::EgaVgaColours[i & 15];
            if (Near(window.at(wx, wy), want)) continue;
            if (count++ == 0)
                first = "(" + std::to_string(x) + ", " + std::to_string(y) + ") colour " +
                        std::to_string(i);
        }
    }
    return count;
}

class RealWindow : public ::testing::TestWithParam<Machine> {};

} // namespace

TEST_P(RealWindow, ShowsTheHeadlessScreenAt4By3AndWritesTheSameScreenshot) {
    const Machine& m = GetParam();
    const std::string dir = Scratch();

    const auto headless = testing_support::RunProgram(
        {std::string("VANTOREL_ADAPTER=") + m.adapter, std::string("VANTOREL_KEYS=") + Keys,
         "VANTOREL_SCREENSHOT=" + dir + "/headless.png"});
    ASSERT_EQ(headless.exitCode, 0) << headless.err;
    PngImage expected;
    ASSERT_TRUE(ReadPng(dir + "/headless.png", expected));

    XServer x(dir);
    ASSERT_FALSE(x.display.empty()) << "Xvfb did not start: " << ReadFile(dir + "/xvfb.log");

    std::vector<std::string> env = {
        "PATH=/usr/bin:/bin",
        "DISPLAY=" + x.display,
        "VANTOREL_VIDEO=window",
        std::string("VANTOREL_ADAPTER=") + m.adapter,
        "VANTOREL_PHOSPHOR=amber",
        std::string("VANTOREL_KEYS=") + Keys,
        "VANTOREL_SCREENSHOT=" + dir + "/window.png",
    };
    for (const char* pass : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"})
        if (const char* v = std::getenv(pass)) env.push_back(std::string(pass) + "=" + v);
    const pid_t program = Spawn({VANTOREL_BINARY}, &env, dir + "/program.log");

    // The window shows the still picture once the keys have been flown.
    const Rgb amber = platform::video::PhosphorColours[int(platform::Phosphor::Amber)];
    Capture window;
    int mismatches = -1;
    std::string first;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        if (waitpid(program, nullptr, WNOHANG) != 0) break;
        if (!CaptureWindow(x.display, dir, window)) continue;
        if (window.width != m.windowWidth || window.height != m.windowHeight) break;
        mismatches = Mismatches(expected, window, amber, first);
        if (mismatches == 0) break;
    }
    kill(program, SIGTERM);
    const int exitCode = Reap(program);

    EXPECT_EQ(window.width, m.windowWidth);
    EXPECT_EQ(window.height, m.windowHeight);
    EXPECT_EQ(mismatches, 0) << "first at " << first;
    EXPECT_EQ(exitCode, 0) << ReadFile(dir + "/program.log");
    PngImage shot;
    ASSERT_TRUE(ReadPng(dir + "/window.png", shot)) << ReadFile(dir + "/program.log");
    EXPECT_EQ(shot.width, expected.width);
    EXPECT_EQ(shot.height, expected.height);
    EXPECT_TRUE(shot.pixels == expected.pixels);
}

INSTANTIATE_TEST_SUITE_P(Adapters, RealWindow, ::testing::ValuesIn(Machines),
                         [](const auto& info) { return std::string(info.param.adapter); });
