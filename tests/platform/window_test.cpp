// The real window under a virtual X server: the pixels the X server holds for the window show
// the same screen as a headless run of the same keys, and both runs' screenshots are equal.
#include "platform/video.h"
#include "scratch.h"
#include "support/test_support.h"
#include "window_capture.h"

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
using window_capture::Capture;
using window_capture::CaptureWindow;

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

// GoogleTest finds this by argument-dependent lookup, so it has to stay in Machine's namespace;
// without it a failing case would print the struct's raw bytes.
void PrintTo(const Machine& m, std::ostream* os) {
    *os << m.adapter;
}

// The channels are widened to int before subtracting, so the difference can go below zero. Each
// may be off by 2: a wanted 170 accepts 168 to 172 and refuses 173.
bool Near(Rgb a, Rgb b) {
    const auto d = [](int p, int q) { return std::abs(p - q) <= 2; };
    return d(a.r, b.r) && d(a.g, b.g) && d(a.b, b.b);
}

// Screen pixels whose colour the window does not show at the centre of where they land.
int Mismatches(const PngImage& screen, const Capture& window, Rgb lit, std::string& first) {
    int count = 0;
    for (int y = 0; y < screen.height; ++y) {
        for (int x = 0; x < screen.width; ++x) {
            // The pixel's centre, x + 1/2, scaled to the window in whole numbers by doubling both
            // sides. For a 640-wide screen in a 1280-wide window, x = 0 samples column 1 and x =
            // 639 column 1279. Since 2x + 1 stays below twice the screen's width, the sample never
            // falls outside the window.
            const int wx = int((2 * int64_t(x) + 1) * window.width / (2 * screen.width));
            const int wy = int((2 * int64_t(y) + 1) * window.height / (2 * screen.height));
            const uint8_t i = screen.at(x, y);
            // Colours come from the pixel's index, not from the PNG's own palette: with two
            // entries, 0 is black and anything else is `lit`; otherwise the low four bits pick an
            // EGA/VGA colour.
            const Rgb want = screen.paletteSize == 2 ? (i ? lit : Rgb{0, 0, 0})
                                                     : platform::video::EgaVgaColours[i & 15];
            if (Near(window.at(wx, wy), want)) continue;
            // Only the first mismatch is described; with none, `first` keeps its old text.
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
    // Checks that can return from the test stand before Spawn, so an early return leaves no child
    // running. Between Spawn and Reap nothing asserts.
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
    // Sanitizer options set for the test run are copied into the program's list by name; unset
    // ones are left out rather than passed on empty.
    for (const char* pass : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"})
        if (const char* v = std::getenv(pass)) env.push_back(std::string(pass) + "=" + v);
    const pid_t program = Spawn({VANTOREL_BINARY}, &env, dir + "/program.log");

    // The window shows the still picture once the keys have been flown.
    const Rgb amber = platform::video::PhosphorColours[int(platform::Phosphor::Amber)];
    Capture window;
    // Stays -1 until a capture has been compared, so a run that never gets that far fails the
    // check for 0 below.
    int mismatches = -1;
    std::string first;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        if (waitpid(program, nullptr, WNOHANG) != 0) break;
        // A failed capture is not an error yet: the window may still be on its way, so the loop
        // tries again until the deadline.
        if (!CaptureWindow(x.display, dir, window)) continue;
        // A wrong size ends the wait at once, and the size checks after the loop report it. A
        // wrong picture is tried again, because the keys may still be playing.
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
    // Read only after Reap, when the program has ended and can no longer be writing the file.
    ASSERT_TRUE(ReadPng(dir + "/window.png", shot)) << ReadFile(dir + "/program.log");
    EXPECT_EQ(shot.width, expected.width);
    EXPECT_EQ(shot.height, expected.height);
    EXPECT_TRUE(shot.pixels == expected.pixels);
}

// The adapter's name becomes the end of each test's name, so it must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Adapters, RealWindow, ::testing::ValuesIn(Machines),
                         [](const auto& info) { return std::string(info.param.adapter); });

// Fullscreen asked of a display without a window manager (a kiosk, this virtual X server) leaves
// the window as it was: the picture is laid on the size the window really has, the whole
// panel in it.
TEST(RealWindowFullscreen, WithoutAWindowManagerShowsTheWholePanelInTheWindowAsItIs) {
    const std::string dir = Scratch();
    // Neither run names an adapter, so both use the program's default and their pictures can be
    // compared.
    const auto headless = testing_support::RunProgram(
        {std::string("VANTOREL_KEYS=") + Keys, "VANTOREL_SCREENSHOT=" + dir + "/headless.png"});
    ASSERT_EQ(headless.exitCode, 0) << headless.err;
    PngImage expected;
    ASSERT_TRUE(ReadPng(dir + "/headless.png", expected));

    XServer x(dir);
    ASSERT_FALSE(x.display.empty()) << "Xvfb did not start: " << ReadFile(dir + "/xvfb.log");
    std::vector<std::string> env = {"PATH=/usr/bin:/bin", "DISPLAY=" + x.display,
                                    "VANTOREL_FULLSCREEN=1", std::string("VANTOREL_KEYS=") + Keys};
    for (const char* pass : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"})
        if (const char* v = std::getenv(pass)) env.push_back(std::string(pass) + "=" + v);
    const pid_t program = Spawn({VANTOREL_BINARY}, &env, dir + "/program.log");

    Capture window;
    int mismatches = -1;
    std::string first;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        if (waitpid(program, nullptr, WNOHANG) != 0) break;
        if (!CaptureWindow(x.display, dir, window)) continue;
        // Unlike the test above, an unexpected size doesn't stop the loop: Mismatches scales to
        // whatever size was captured, and the size is checked at the end. The empty colour is
        // black and would only be used for a two-entry palette.
        mismatches = Mismatches(expected, window, {}, first);
        if (mismatches == 0) break;
    }
    kill(program, SIGTERM);
    EXPECT_EQ(Reap(program), 0) << ReadFile(dir + "/program.log");
    EXPECT_EQ(window.width, 1280);
    EXPECT_EQ(window.height, 960);
    EXPECT_EQ(mismatches, 0) << "first at " << first;
}
