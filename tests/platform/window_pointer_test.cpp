// The pointer in a real window under a virtual X server, clicked and dragged through xdotool
// as an instructor does: a click on the map puts the aircraft there, a drag from a point sets
// its heading as well, and the flight's link flies both again to the same log. Tab's pace
// stands in the title and not in the log. Under the hood the window ends the flight with the
// track flown until a key, before the text screen. In "Where am I?" a click marks the map.
#include "scratch.h"
#include "support/test_support.h"
#include "xdotool.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

using testing_support::ReadFile;
using testing_support::Spawn;
using testing_support::XServer;
using xdotool::Display;

namespace {

using Clock = std::chrono::steady_clock;

// Until the condition holds, or ten seconds went by; whether it held.
bool Within(const std::function<bool()>& holds) {
    for (const auto giveUp = Clock::now() + std::chrono::seconds(10); Clock::now() < giveUp;
         std::this_thread::sleep_for(std::chrono::milliseconds(50)))
        if (holds()) return true;
    return false;
}

// VGA in a 1280x960 window at the display's corner: each screen pixel is 2x2 window pixels, and
// the map's origin is screen pixel (107, 159).
std::string WindowX(int mapX) {
    return std::to_string(2 * (107 + mapX));
}
std::string WindowY(int mapY) {
    return std::to_string(2 * (159 + mapY));
}

struct Flight {
    std::string dir = Scratch();
    XServer x{dir};
    Display d{x.display, dir};
    pid_t program = -1;
    std::string id;

    void Start(std::vector<std::string> options) {
        ASSERT_FALSE(x.display.empty()) << "Xvfb did not start: " << ReadFile(dir + "/xvfb.log");
        std::vector<std::string> env = xdotool::Environment(x.display);
        options.insert(options.begin(), VANTOREL_BINARY);
        options.insert(options.end(), {"--trace=" + dir + "/f.csv", "--link=" + dir + "/f.link"});
        program = Spawn(options, &env, dir + "/program.log", dir + "/program.err");
        id = xdotool::WindowOf(d, program);
        ASSERT_FALSE(id.empty()) << ReadFile(dir + "/program.err");
        // At the corner, and the pointer on it: with no window manager the keys go where it is.
        ASSERT_TRUE(d.Run({"windowmove", "--sync", id, "0", "0", "mousemove", "640", "480"}));
        ASSERT_TRUE(d.Run({"key", "Return"}));
        ASSERT_TRUE(Within([&] { return Log().find("\n20,") != std::string::npos; }));
    }
    std::string Log() const { return ReadFile(dir + "/f.csv"); }
    std::string Title() const { return d.Run({"getwindowname", id}) ? d.Said() : ""; }
    // Esc, then a key for what the window shows after it; the program's exit code.
    int End(int keysAfterEsc) {
        int code = -1;
        EXPECT_TRUE(d.Run({"key", "Escape"}));
        for (int i = 0; i < keysAfterEsc; ++i) {
            EXPECT_TRUE(Within([&] {
                return Title().ends_with("a key goes on") ||
                       Title().ends_with("press a key to close");
            }));
            EXPECT_TRUE(d.Run({"key", "space"}));
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        if (!xdotool::EndsByItself(program, code)) ADD_FAILURE() << "it did not end";
        return code;
    }
};

} // namespace

TEST(WindowPointer, AClickAndADragPlaceTheAircraftAndTheLinkFliesThemAgain) {
    Flight f;
    f.Start({});
    // A click at (-60, -40): there, on its heading (east, 270); a drag down from (200, 50): there,
    // heading south (0). The aircraft stands still, so its logged place is where it was put.
    ASSERT_TRUE(f.d.Run({"mousemove", WindowX(-60), WindowY(-40), "click", "1"}));
    EXPECT_TRUE(Within([&] { return f.Log().find(",-60,-40,270,0,0,") != std::string::npos; }));
    ASSERT_TRUE(f.d.Run({"mousemove", WindowX(200), WindowY(50), "mousedown", "1", "mousemove",
                         WindowX(200), WindowY(100), "mouseup", "1"}));
    EXPECT_TRUE(Within([&] { return f.Log().find(",200,50,0,0,0,") != std::string::npos; }));
    // Off the map, on the instruments: nothing.
    ASSERT_TRUE(f.d.Run({"mousemove", WindowX(0), WindowY(200), "click", "1"}));
    // Tab twice: four times the pass rate, in the title (the window has no margin).
    ASSERT_TRUE(f.d.Run({"mousemove", "640", "480", "key", "Tab", "key", "Tab"}));
    EXPECT_TRUE(Within([&] { return f.Title() == "Vantorel - pace \u00d74"; })) << f.Title();
    EXPECT_EQ(f.End(1), 0) << ReadFile(f.dir + "/program.err");

    // Two placings, no Tab among the keys; the link's flight is the one flown.
    const std::string log = f.Log();
    EXPECT_EQ(log.find(",9,"), std::string::npos);
    const auto again = testing_support::RunProgram(
        {}, {"--replay=" + f.dir + "/f.link", "--trace=" + f.dir + "/again.csv"});
    ASSERT_EQ(again.exitCode, 0) << again.err;
    EXPECT_TRUE(ReadFile(f.dir + "/again.csv") == log);
    const auto debrief =
        testing_support::RunBinary(VANTOREL_DEBRIEF_BINARY, {}, {f.dir + "/f.csv"});
    EXPECT_NE(debrief.out.find("Repositioned by the instructor at pass "), std::string::npos);
    EXPECT_NE(debrief.out.find("), pass "), std::string::npos) << debrief.out;
}

TEST(WindowPointer, UnderTheHoodTheFlightEndsWithTheTrackFlownUntilAKey) {
    Flight f;
    f.Start({"--hood", "--screenshot=" + f.dir + "/end.png"});
    ASSERT_TRUE(f.d.Run({"key", "8", "key", "8", "key", "8", "key", "8", "key", "8"}));
    EXPECT_TRUE(Within([&] { return f.Log().find(",0.05,0,") != std::string::npos; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_EQ(f.Title(), "Vantorel: under the hood");
    // Esc, a key for the track, a key for the text screen.
    EXPECT_EQ(f.End(2), 0) << ReadFile(f.dir + "/program.err");
    testing_support::PngImage end;
    ASSERT_TRUE(testing_support::ReadPng(f.dir + "/end.png", end));
    EXPECT_EQ(end.at(107 + 51, 159), 14); // the track, yellow, from the start on east
}

TEST(WindowPointer, InWhereAmIAClickMarksTheMapAndGoesOnAsTheLinkFliesItAgain) {
    Flight f;
    f.Start({"--drill=orientation", "--seed=1"});
    // Round 1 stands on the 080 radial at 357,-63: a click there marks it; after the second the
    // aircraft is shown, a click anywhere on the map goes on; a click on the instruments does
    // nothing.
    ASSERT_TRUE(f.d.Run({"mousemove", WindowX(355), WindowY(-60), "click", "1"}));
    EXPECT_TRUE(Within(
        [&] { return ReadFile(f.dir + "/f.csv.drill").find("\nmark,") != std::string::npos; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(1300));
    ASSERT_TRUE(f.d.Run({"mousemove", WindowX(0), WindowY(200), "click", "1"}));
    ASSERT_TRUE(f.d.Run({"mousemove", WindowX(100), WindowY(0), "click", "1"}));
    EXPECT_TRUE(Within([&] { return f.Log().find(",-64,25,93,0,0,") != std::string::npos; }));
    EXPECT_EQ(f.End(1), 0) << ReadFile(f.dir + "/program.err");

    const std::string record = ReadFile(f.dir + "/f.csv.drill");
    EXPECT_NE(record.find(",355,-60\n"), std::string::npos) << record;
    EXPECT_NE(record.find(",100,0\n"), std::string::npos) << record;
    const auto again = testing_support::RunProgram(
        {}, {"--replay=" + f.dir + "/f.link", "--trace=" + f.dir + "/again.csv"});
    ASSERT_EQ(again.exitCode, 0) << again.err;
    EXPECT_TRUE(ReadFile(f.dir + "/again.csv") == f.Log());
    EXPECT_NE(again.out.find("  pass  round 1: 080 radial, DME 1.81"), std::string::npos)
        << again.out;
}
