// The Pause key in a flight: nothing runs and nothing is logged while it lasts, and the key
// that ends it is not the pilot's.
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <string>

using testing_support::PngImage;
using testing_support::ReadFile;
using testing_support::ReadPng;
using testing_support::RunProgram;

TEST(Pause, StandsTheFlightStillAndLeavesItsLogAsWithoutThePause) {
    const std::string dir = testing_support::TempDir();
    const auto fly = [&](const std::string& name, const std::string& keys) {
        const auto run =
            RunProgram({"VANTOREL_KEYS=" + keys, "VANTOREL_TRACE=" + dir + "/" + name});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return ReadFile(dir + "/" + name);
    };
    // Flying at 0.05 a pass, paused for 300 polls and resumed with 4, which would turn left.
    const std::string paused =
        fly("paused.csv", "Enter 8*5 wait:100 Pause shot:" + dir + "/a.png wait:300 shot:" + dir +
                              "/b.png 4 wait:100 Esc");
    const std::string plain = fly("plain.csv", "Enter 8*5 wait:100 shot:" + dir +
                                                   "/c.png wait:100 shot:" + dir + "/d.png Esc");
    EXPECT_EQ(paused, plain);
    PngImage a, b, c, d;
    ASSERT_TRUE(ReadPng(dir + "/a.png", a) && ReadPng(dir + "/b.png", b));
    ASSERT_TRUE(ReadPng(dir + "/c.png", c) && ReadPng(dir + "/d.png", d));
    EXPECT_TRUE(a.pixels == b.pixels);
    EXPECT_TRUE(a.pixels == c.pixels);  // the screen the pause came on
    EXPECT_FALSE(c.pixels == d.pixels); // without a pause the aircraft moves on
}
