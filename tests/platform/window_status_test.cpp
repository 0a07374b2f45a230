// A drill in a real window under a virtual X server, its keys pressed on the display as a pilot
// presses them: a window wider than 4:3 shows the task and where the drill stands in its
// margin; after Esc it shows the text screen, the closing notice and the verdict the console
// wrote, until a key is pressed. A run whose keys were typed ahead closes at once.
#include "platform/console/text_screen.h"
#include "platform/video.h"
#include "platform/window/status_margins.h"
#include "platform/window/window_scaler.h"
#include "scratch.h"
#include "window_capture.h"
#include "xdotool.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

using testing_support::ReadFile;
using testing_support::Reap;
using testing_support::Spawn;
using testing_support::XServer;
using window_capture::Capture;
using xdotool::Display;
using xdotool::EndsByItself;
using xdotool::Environment;

namespace {

using Clock = std::chrono::steady_clock;

// Pixels of the box in the capture that differ from the expected ARGB image laid on it as the
// window lays its picture (each expected pixel looked at where its centre lands), or, with
// scale 0, taken pixel for pixel.
int Differences(const Capture& c, const platform::video::Box& box, const uint32_t* expected,
                int width, int height, bool scaled) {
    int count = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int cx = box.x + (scaled ? int((2 * int64_t(x) + 1) * box.w / (2 * width)) : x);
            const int cy = box.y + (scaled ? int((2 * int64_t(y) + 1) * box.h / (2 * height)) : y);
            const uint32_t want = expected[size_t(y) * width + x];
            const platform::video::Rgb got = c.at(cx, cy);
            const auto near = [](int a, int b) { return std::abs(a - b) <= 2; };
            if (!near(got.r, (want >> 16) & 255) || !near(got.g, (want >> 8) & 255) ||
                !near(got.b, want & 255))
                ++count;
        }
    }
    return count;
}

// Captures the window until `differences` finds none, or a minute has gone by or the program
// ended; the last count.
template <typename Count>
int UntilShown(const Display& d, const std::string& id, pid_t program, const Count& differences) {
    int last = -1;
    const auto giveUp = Clock::now() + std::chrono::seconds(60);
    while (Clock::now() < giveUp && waitpid(program, nullptr, WNOHANG) == 0) {
        Capture c;
        if (window_capture::CaptureWindow(d.name, d.dir, c, id) && c.width == 1920 &&
            c.height == 1080 && (last = differences(c)) == 0)
            return 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
    return last;
}

TEST(WindowStatus, TheMarginShowsTheDrillAndTheTextScreenTheVerdictUntilAKey) {
    const std::string dir = Scratch();
    XServer x(dir, "1920x1080x24");
    ASSERT_FALSE(x.display.empty()) << "Xvfb did not start: " << ReadFile(dir + "/xvfb.log");
    const Display d{x.display, dir};

    // Unpaced, the drill is soon past its time limit and says so, and stays so.
    std::vector<std::string> env = Environment(x.display);
    const pid_t program =
        Spawn({VANTOREL_BINARY, "--drill=vor-outbound", "--seed=7", "--pass-rate=0"}, &env,
              dir + "/program.log", dir + "/program.err");
    const std::string id = xdotool::WindowOf(d, program);
    ASSERT_FALSE(id.empty()) << ReadFile(dir + "/program.err");
    // Wider than 4:3, and the pointer on it: with no window manager the keys go where it is.
    ASSERT_TRUE(d.Run(
        {"windowmove", id, "0", "0", "windowsize", id, "1920", "1080", "mousemove", "960", "540"}));
    const platform::video::Box picture = platform::video::FourByThree(1920, 1080);
    const auto marginShows = [&](const std::vector<std::string>& lines) {
        const auto margin = platform::video::LayOutMargin(
            1080, picture, "Vantorel: intercept the 050 radial outbound (seed 7)", lines);
        EXPECT_EQ(margin.scale, 1);
        std::vector<uint32_t> bar(size_t(margin.bar.w) * margin.bar.h);
        platform::video::DrawMargin(margin, bar.data(), margin.bar.w);
        return UntilShown(d, id, program, [&](const Capture& c) {
            return Differences(c, margin.bar, bar.data(), margin.bar.w, margin.bar.h, false);
        });
    };
    // On the title page, then flown.
    EXPECT_EQ(marginShows({"not started yet"}), 0);
    ASSERT_TRUE(d.Run({"key", "Return"}));
    EXPECT_EQ(marginShows({"not established within 3:00", "drill failed: Esc ends it"}), 0);

    ASSERT_TRUE(d.Run({"key", "Escape"}));
    // The text screen holds what the console wrote since graphics mode ended: all but the task
    // it wrote before.
    std::vector<uint32_t> text(size_t(platform::console::PixelWidth) *
                               platform::console::PixelHeight);
    const auto textScreen = [&](const Capture& c) {
        const std::string out = ReadFile(dir + "/program.log");
        if (out.find("Verdict: ") == std::string::npos) return -1;
        const std::string after = out.substr(out.find('\n') + 1);
        platform::console::ClearKept();
        platform::console::KeepText(after.data(), after.size());
        platform::video::ConvertTextScreen(text.data(), false);
        return Differences(c, picture, text.data(), platform::console::PixelWidth,
                           platform::console::PixelHeight, true);
    };
    EXPECT_EQ(UntilShown(d, id, program, textScreen), 0);
    int code = -1;
    EXPECT_EQ(waitpid(program, nullptr, WNOHANG), 0) << "the text screen did not wait for a key";
    ASSERT_TRUE(d.Run({"key", "space"}));
    ASSERT_TRUE(EndsByItself(program, code)) << "a key did not close the text screen";
    EXPECT_EQ(code, 0) << ReadFile(dir + "/program.err");
    const std::string out = ReadFile(dir + "/program.log");
    EXPECT_NE(out.find("\nVantorel v1.3a"), std::string::npos) << out;
    EXPECT_TRUE(out.ends_with("\nVerdict: fail\n")) << out;
}

// Keys typed ahead: the window closes with the flight, and the console says what it says
// headless.
TEST(WindowStatus, ARunWhoseKeysWereTypedAheadClosesAtOnce) {
    const std::string dir = Scratch();
    XServer x(dir);
    ASSERT_FALSE(x.display.empty()) << "Xvfb did not start: " << ReadFile(dir + "/xvfb.log");
    const std::vector<std::string> options = {"--drill=vor-outbound", "--seed=7",
                                              "--keys=Enter 8*3 wait:100 Esc"};
    const auto headless = testing_support::RunProgram({}, options);
    std::vector<std::string> env = Environment(x.display);
    std::vector<std::string> argv = {VANTOREL_BINARY};
    argv.insert(argv.end(), options.begin(), options.end());
    const pid_t program = Spawn(argv, &env, dir + "/program.log", dir + "/program.err");
    int code = -1;
    ASSERT_TRUE(EndsByItself(program, code));
    EXPECT_EQ(code, 0) << ReadFile(dir + "/program.err");
    EXPECT_EQ(ReadFile(dir + "/program.log"), headless.out);
}

} // namespace
