/*
 * Draws in headless graphics modes, has the screen written as a PNG and reads the file back to
 * compare its size, palette and pixels with the screen. The first tests do this in-process: a mode
 * must be entered before drawing, and each entry starts the platform afresh with its own key
 * script. The last two run the whole program and judge it by its exit code, its output and the
 * files it leaves.
 */
#include "platform/input/keyboard.h"
#include "platform/screen/graphics.h"
#include "platform/system.h"
#include "scratch.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <set>
#include <string>

using testing_support::PngImage;
using testing_support::ReadPng;
using testing_support::RunProgram;

namespace {

// name goes to the program as VANTOREL_ADAPTER, while driver and mode go to InitGraph, so they
// must mean the same adapter in each row.
struct Mode {
    const char* name;
    int16_t driver, mode;
    int width, height, paletteSize;
};

constexpr Mode Modes[] = {
    {"vga", VGA, VGAHi, 640, 480, 16},
    {"ega", EGA, EGAHi, 640, 350, 16},
    {"hercules", HercMono, HercMonoHi, 720, 348, 2},
};

// An ASSERT here leaves only this function: the calling test is marked as failed but runs on.
void Enter(const Mode& m, const std::string& script = "") {
    std::string error;
    const auto keys = platform::ParseKeyScript(script, error);
    ASSERT_TRUE(keys) << error;
    platform::Settings s;
    s.video = platform::Video::Headless;
    s.keys = *keys;
    platform::Initialise(s);
    int16_t d = m.driver, mode = m.mode;
    InitGraph(d, mode, "");
    ASSERT_TRUE(platform::GraphicsActive());
}

// The size is compared first, since std::equal takes its count from the PNG alone and the screen's
// pointer carries no length.
bool SameAsScreen(const PngImage& png) {
    const uint8_t* p = platform::ScreenPixels();
    return png.width == platform::ScreenWidth() && png.height == platform::ScreenHeight() &&
           std::equal(png.pixels.begin(), png.pixels.end(), p);
}

// The palette chunk's bytes.
std::string Palette(const std::string& path) {
    const std::string data = testing_support::ReadFile(path);
    // A PNG chunk is a four-byte length, high byte first, then its type and data. The two low
    // bytes are enough, as a palette has at most 768 bytes: 48 is stored as 00 00 00 30 in hex.
    // PLTE comes before the compressed pixels, so the first match is the chunk.
    const size_t at = data.find("PLTE");
    if (at == std::string::npos || at < 4) return "";
    const size_t length = (uint8_t(data[at - 2]) << 8) | uint8_t(data[at - 1]);
    return data.substr(at + 4, length);
}

} // namespace

TEST(Screenshot, IsAPaletteImageOfTheColourNumbersAtTheModesSize) {
    for (const Mode& m : Modes) {
        SCOPED_TRACE(m.name);
        Enter(m);
        for (int c = 0; c < 16; ++c) {
            SetColor(c);
            Line(c * 3, c, m.width - 1 - c, m.height - 1 - c * 2);
        }
        const std::string dir = Scratch(), path = dir + "/s.png";
        std::string error;
        ASSERT_TRUE(platform::WriteScreenshot(path, error)) << error;

        PngImage png;
        ASSERT_TRUE(ReadPng(path, png));
        EXPECT_EQ(png.width, m.width);
        EXPECT_EQ(png.height, m.height);
        EXPECT_EQ(png.paletteSize, m.paletteSize);
        EXPECT_TRUE(SameAsScreen(png));
        EXPECT_EQ(testing_support::FilesIn(dir),
                  std::set<std::string>{"s.png"}); // nothing left beside it
    }
}

TEST(Screenshot, UsesTheStandardColours) {
    Enter(Modes[0]);
    const std::string path = Scratch() + "/s.png";
    std::string error;
    ASSERT_TRUE(platform::WriteScreenshot(path, error)) << error;
    // The length is given because the bytes contain zeros, at which a plain literal would end.
    EXPECT_EQ(Palette(path), std::string("\x00\x00\x00\x00\x00\xAA\x00\xAA\x00\x00\xAA\xAA"
                                         "\xAA\x00\x00\xAA\x00\xAA\xAA\x55\x00\xAA\xAA\xAA"
                                         "\x55\x55\x55\x55\x55\xFF\x55\xFF\x55\x55\xFF\xFF"
                                         "\xFF\x55\x55\xFF\x55\xFF\xFF\xFF\x55\xFF\xFF\xFF",
                                         48));
    Enter(Modes[2]);
    ASSERT_TRUE(platform::WriteScreenshot(path, error)) << error;
    EXPECT_EQ(Palette(path), std::string("\x00\x00\x00\xFF\xFF\xFF", 6));
}

TEST(Screenshot, AFailedWriteSaysWhyAndLeavesNothingBehind) {
    Enter(Modes[0]);
    const std::string dir = Scratch();
    ASSERT_EQ(mkdir((dir + "/taken.png").c_str(), 0755), 0); // a folder where the file would go
    std::string error;
    EXPECT_FALSE(platform::WriteScreenshot(dir + "/taken.png", error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(testing_support::FilesIn(dir), std::set<std::string>{"taken.png"});

    // With graphics closed there is no screen to write, so even a free path in an existing folder
    // fails.
    CloseGraph();
    EXPECT_FALSE(platform::WriteScreenshot(dir + "/none.png", error));
    EXPECT_FALSE(error.empty());
}

TEST(Screenshot, AShotTokenWritesTheScreenAtTheNextPollWithoutTakingIt) {
    const std::string dir = Scratch();
    Enter(Modes[1], "shot:" + dir + "/a.png 8 wait:1 shot:" + dir + "/b.png");
    SetColor(4);
    Line(10, 10, 100, 10);
    EXPECT_TRUE(KeyPressed()); // the 8 is still the next key
    PngImage a;
    ASSERT_TRUE(ReadPng(dir + "/a.png", a));
    EXPECT_TRUE(SameAsScreen(a));
    EXPECT_EQ(ReadKey(), '8');

    Line(10, 20, 100, 20);
    // This poll meets wait:1, so it reports no key and leaves b.png unwritten; the next one writes
    // it and reports a key although the script has none left.
    EXPECT_FALSE(KeyPressed());
    EXPECT_EQ(testing_support::FilesIn(dir),
              std::set<std::string>{"a.png"}); // after the pause, not before it
    EXPECT_TRUE(KeyPressed());
    PngImage b;
    ASSERT_TRUE(ReadPng(dir + "/b.png", b));
    EXPECT_TRUE(SameAsScreen(b));
    EXPECT_EQ(b.at(50, 20), 4);
    EXPECT_EQ(a.at(50, 20), 0);
}

TEST(ScreenshotProgram, TheLastScreenOfEachModeIsWrittenWhenGraphicsEnds) {
    for (const Mode& m : Modes) {
        SCOPED_TRACE(m.name);
        const std::string path = Scratch() + "/last.png";
        const auto r = RunProgram({std::string("VANTOREL_ADAPTER=") + m.name,
                                   "VANTOREL_SCREENSHOT=" + path, "VANTOREL_KEYS=Esc"});
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_EQ(r.err, "");
        PngImage png;
        ASSERT_TRUE(ReadPng(path, png));
        EXPECT_EQ(png.width, m.width);
        EXPECT_EQ(png.height, m.height);
        EXPECT_EQ(png.paletteSize, m.paletteSize);
        int lit = 0;
        for (uint8_t p : png.pixels) {
            // An ASSERT, so that a bad file stops at its first pixel instead of reporting each of
            // several hundred thousand.
            ASSERT_LT(p, m.paletteSize);
            lit += p != 0;
        }
        EXPECT_GT(lit, 1000); // the title page, not an empty screen
    }
}

TEST(ScreenshotProgram, AWriteThatFailsLaterIsReportedTheRunGoesOnAndEndsAsAFailure) {
    // /proc exists, but nothing can be created in it.
    const auto r = RunProgram({"VANTOREL_SCREENSHOT=/proc/vantorel-last.png",
                               "VANTOREL_KEYS=shot:/proc/vantorel-title.png Esc"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_FALSE(r.out.empty()); // the closing notice
    const std::string lines[] = {
        "vantorel: writing the screenshot /proc/vantorel-title.png failed: ",
        "vantorel: writing the screenshot /proc/vantorel-last.png failed: "};
    // Without a newline, npos + 1 wraps to 0 and the comparison below fails instead of throwing.
    const size_t second = r.err.find('\n') + 1;
    EXPECT_EQ(r.err.rfind(lines[0], 0), 0u) << r.err;
    EXPECT_EQ(r.err.compare(second, lines[1].size(), lines[1]), 0) << r.err;
    // The newline ending the second line must be the last character, so a third line would fail.
    EXPECT_EQ(r.err.find('\n', second), r.err.size() - 1) << r.err;
}
