// The built program on each of its ways to end: the console text, the exit code and what
// reached the screen.
#include "shell/product_line.h"
#include "shell/scrambled_text.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

using testing_support::RunProgram;

namespace {

// Positions count from 1, so character k is decoded from stored[k - 1]. Passing k - 1 as the
// position would shift the whole line's decoding. An empty view gives an empty string.
std::string Unscrambled(std::string_view stored) {
    std::string shown;
    for (size_t k = 1; k <= stored.size(); ++k) shown += shell::UnscrambledChar(k, stored[k - 1]);
    return shown;
}

// Builds the whole expected console text, line breaks included, because the tests compare it with
// r.out exactly. The product line and the scrambled lines come from the shell's own constants, so
// an edit there carries over to here, while the two plain sentences are spelled out and must be
// changed by hand.
std::string ClosingNotice() {
    std::string text = std::string(shell::ProductLine) + "\n\n";
    text += "If you would like to support the further development of this\n";
    text += "software and receive free software updates, please send your\n";
    text += Unscrambled(shell::ClosingNoticeLine5) + "\n\n";
    for (std::string_view line : shell::ClosingNoticeLines7To10) text += Unscrambled(line) + "\n";
    return text + "\n";
}

// The pass numbers of the flight log's rows.
std::vector<std::string> LoggedPasses(const std::string& log) {
    // An empty log and one with only its header both give an empty list. A row without a comma is
    // kept whole, since find then returns npos.
    std::vector<std::string> passes;
    std::istringstream in(log);
    std::string row;
    std::getline(in, row); // header
    while (std::getline(in, row)) passes.push_back(row.substr(0, row.find(',')));
    return passes;
}

// Counts over the whole image, wherever the pixels lie; each match adds 1 because the comparison
// converts to int.
int CountColour(const testing_support::PngImage& image, uint8_t colour) {
    int n = 0;
    for (uint8_t p : image.pixels) n += p == colour;
    return n;
}

} // namespace

TEST(ProgramPaths, EscOnTheTitlePageClosesWithoutFlying) {
    const std::string dir = testing_support::TempDir();
    const auto r = RunProgram({"VANTOREL_KEYS=Esc", "VANTOREL_TRACE=" + dir + "/log.csv",
                               "VANTOREL_SCREENSHOT=" + dir + "/last.png"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, ClosingNotice());
    EXPECT_EQ(r.err, "");
    EXPECT_TRUE(LoggedPasses(testing_support::ReadFile(dir + "/log.csv")).empty());

    // The last screen is the title page: its prompt is there, no green title bar, no map.
    testing_support::PngImage last;
    // ASSERT stops the test here, as the colour counts mean nothing without a decoded image.
    ASSERT_TRUE(testing_support::ReadPng(dir + "/last.png", last));
    EXPECT_GT(CountColour(last, 10), 0);
    EXPECT_EQ(CountColour(last, 2), 0);
}

TEST(ProgramPaths, EnterThenEscFliesExactlyOnePassUnderTheTitleBarAndClosesTheSameWay) {
    // titleBarY is the top row of the bar's band, which is eight rows high: 260 to 267 for vga.
    const struct {
        const char* adapter;
        int titleBarY;
        uint8_t green; // the colour the title bar's pixels take
    } cases[] = {{"vga", 260, 2}, {"ega", 191, 2}, {"hercules", 190, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.adapter);
        const std::string dir = testing_support::TempDir();
        const auto r = RunProgram({std::string("VANTOREL_ADAPTER=") + c.adapter,
                                   "VANTOREL_KEYS=Enter Esc", "VANTOREL_TRACE=" + dir + "/log.csv",
                                   "VANTOREL_SCREENSHOT=" + dir + "/last.png"});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.out, ClosingNotice());
        // One pass flown leaves two rows, 0 and 1, whereas leaving from the title page logs none.
        EXPECT_EQ(LoggedPasses(testing_support::ReadFile(dir + "/log.csv")),
                  (std::vector<std::string>{"0", "1"}));

        // The title bar is still there at the end, from the left edge of its band.
        testing_support::PngImage last;
        ASSERT_TRUE(testing_support::ReadPng(dir + "/last.png", last));
        // leftmost starts one past the last column, so a band with no matching pixel also fails
        // the left edge check.
        int inBand = 0, leftmost = last.width;
        for (int y = c.titleBarY; y < c.titleBarY + 8; ++y)
            for (int x = 0; x < last.width; ++x)
                if (last.at(x, y) == c.green) {
                    ++inBand;
                    leftmost = std::min(leftmost, x);
                }
        EXPECT_GT(inBand, 500);
        EXPECT_LE(leftmost, 1);
        // Equal counts for the image and the band mean that no green lies elsewhere. Hercules is
        // left out because it is monochrome, so its colour 1 isn't particular to the bar.
        if (c.green == 2) {
            EXPECT_EQ(CountColour(last, 2), inBand) << "green outside the bar";
        }
    }
}

TEST(ProgramPaths, OtherKeysOnTheTitlePageAreReadAndIgnored) {
    // Enter and Esc alone give 2 rows, and each further key in flight adds one here. "q 8 Enter 8
    // Esc" therefore gives 3; a leaked first 8 would make it 4.
    const struct {
        const char* keys;
        size_t passes; // rows of the flight log
    } cases[] = {
        {"x F1 Space Esc", 0},  // an extended key's two codes are both read and ignored
        {"q 8 Enter 8 Esc", 3}, // the 8 before Enter does not reach the flight
        {"wait:40 a Enter Esc", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        const std::string dir = testing_support::TempDir();
        const auto r = RunProgram(
            {std::string("VANTOREL_KEYS=") + c.keys, "VANTOREL_TRACE=" + dir + "/log.csv"});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.out, ClosingNotice());
        EXPECT_EQ(LoggedPasses(testing_support::ReadFile(dir + "/log.csv")).size(), c.passes);
    }
}

TEST(ProgramPaths, UnsupportedOrMissingAdapterGetsTheNoticeAndNoGraphics) {
    // Matching the full output also proves that the closing notice isn't printed on this path.
    const std::string expected = "\n"
                                 "The VANTOREL only supports\n"
                                 "the following graphics cards:\n"
                                 " \u25A0 VGA\n"
                                 " \u25A0 EGA\n"
                                 " \u25A0 HERCULES\n"
                                 "\n";
    for (const char* adapter : {"cga", "mcga", "ibm8514", "none"}) {
        SCOPED_TRACE(adapter);
        const std::string dir = testing_support::TempDir();
        const std::string shot = dir + "/last.png";
        const auto r = RunProgram({std::string("VANTOREL_ADAPTER=") + adapter,
                                   "VANTOREL_KEYS=Enter", "VANTOREL_SCREENSHOT=" + shot});
        // An unsupported adapter still ends with code 0, so only the text tells it from a normal
        // run.
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.out, expected);
        EXPECT_EQ(r.err, "");
        // access returns 0 when the file exists, so a nonzero result means no screenshot was
        // written, which stands for graphics never having started.
        EXPECT_NE(access(shot.c_str(), F_OK), 0) << "graphics mode was entered";
    }
}
