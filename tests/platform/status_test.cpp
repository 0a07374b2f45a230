// The status a run tells beside its screen: each source's lines in their place, and how the
// window's margin lays them out with the title.
#include "platform/system.h"
#include "platform/window/status_margins.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Lines = std::vector<std::string>;

TEST(Status, EachSourceKeepsItsPlaceUntilItHasNothingToSay) {
    platform::Settings headless;
    headless.video = platform::Video::Headless;
    platform::Initialise(headless);
    // drill comes first in the list because it is set first; the order of the calls decides, not
    // the names.
    platform::SetStatus("drill", {"not established", "2:58 left to establish"});
    platform::SetStatus("pause", {"paused"});
    EXPECT_EQ(platform::StatusLines(),
              (Lines{"not established", "2:58 left to establish", "paused"}));
    platform::SetStatus("drill", {"establishing 0:04 of 0:10"});
    EXPECT_EQ(platform::StatusLines(), (Lines{"establishing 0:04 of 0:10", "paused"}));
    // An empty list takes the source out along with its place, so drill comes back after pause
    // below. For a source never set, such as nobody, it changes nothing.
    platform::SetStatus("drill", {});
    platform::SetStatus("nobody", {});
    EXPECT_EQ(platform::StatusLines(), (Lines{"paused"}));
    platform::SetStatus("drill", {"drill complete: Esc ends it"});
    EXPECT_EQ(platform::StatusLines(), (Lines{"paused", "drill complete: Esc ends it"}));
    // A new run starts with no status, so nothing of the last one's lines is left over.
    platform::Initialise(headless);
    EXPECT_TRUE(platform::StatusLines().empty());
}

TEST(StatusMargin, HoldsTheTitleAndLinesWrappedWhenWideEnoughAndNothingWhenNot) {
    using platform::video::Box;
    const std::string title = "Vantorel: intercept the 110 radial outbound (seed 1)";
    const Lines lines = {"not established", "2:58 left to establish"};
    // Width is taken at the scale used: 480 pixels at scale 3 are 160, hence 18 columns against 28
    // for 240 at scale 1. The limit lies between 17 columns, refused, and 18. Rows break at words:
    // "Vantorel: intercept" is 19 characters, one too many for 18.
    const struct {
        const char* what;
        int height;
        Box picture;
        int scale;
        Lines rows;
    } cases[] = {
        {"a 4:3 window", 960, {0, 0, 1280, 960}, 0, {}},
        {"a margin of 17 columns", 1080, {152, 0, 1440, 1080}, 0, {}},
        {"1920x1080: 28 columns",
         1080,
         {240, 0, 1440, 1080},
         1,
         {"Vantorel: intercept the 110", "radial outbound (seed 1)", "", "not established",
          "2:58 left to establish"}},
        {"3840x2160: characters three times their size, 18 columns",
         2160,
         {480, 0, 2880, 2160},
         3,
         {"Vantorel:", "intercept the 110", "radial outbound", "(seed 1)", "", "not established",
          "2:58 left to", "establish"}},
        {"room for four rows: the first kept",
         80,
         {240, 0, 107, 80},
         1,
         {"Vantorel: intercept the 110", "radial outbound (seed 1)", "", "not established"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto m = platform::video::LayOutMargin(c.height, c.picture, title, lines);
        EXPECT_EQ(m.scale, c.scale);
        Lines rows;
        for (const auto& r : m.rows) rows.push_back(r.text);
        // Scale 0 means that nothing is drawn, so the rows are left out of the comparison.
        if (c.scale) {
            EXPECT_EQ(rows, c.rows);
        }
    }
    // A word longer than the margin is cut; the title's rows are drawn as its heading.
    const auto m = platform::video::LayOutMargin(1080, {240, 0, 1440, 1080}, "Vantorel",
                                                 {std::string(40, 'x')});
    // The title, a blank row, then the 40 x's as 28 and 12.
    ASSERT_EQ(m.rows.size(), 4u);
    EXPECT_EQ(m.rows[2].text, std::string(28, 'x'));
    EXPECT_EQ(m.rows[3].text, std::string(12, 'x'));
    EXPECT_TRUE(m.rows[0].heading);
    EXPECT_FALSE(m.rows[2].heading);
    // The font's own characters, each a column: the multiplication sign as x; the 28 fill the
    // margin's row.
    const auto replay = platform::video::LayOutMargin(1080, {240, 0, 1440, 1080}, "Vantorel",
                                                      {"replay 0:38 of 1:00 \u00d74, \u00b10.1"});
    // The text is 28 characters but 30 bytes in UTF-8, so counting bytes would break it into a
    // fourth row.
    ASSERT_EQ(replay.rows.size(), 3u);
    // Two literals, since a hex escape takes in every hex digit after it and would swallow the 0.
    EXPECT_EQ(replay.rows[2].text, "replay 0:38 of 1:00 x4, \xF1"
                                   "0.1");
}
