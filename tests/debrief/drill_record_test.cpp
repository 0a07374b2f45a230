// The record of a drill beside its log: read back as written, and refused when it is not one.
#include "judging/drill_record.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(DrillRecord, ReadsBackTheDrillItWasWrittenFor) {
    for (model::DrillKind kind : model::DrillKinds) {
        const model::DrillStart s = model::DrillStartFor(kind, 12345);
        model::DrillStart read{};
        int rate = 0;
        std::string error;
        ASSERT_TRUE(judging::ParseDrillRecord(judging::DrillRecordText(s, 60), read, rate, error))
            << error;
        EXPECT_EQ(read.kind, s.kind);
        EXPECT_EQ(read.seed, s.seed);
        EXPECT_EQ(rate, 60);
        EXPECT_EQ(read.course, s.course);
        EXPECT_EQ(read.judgedRadial, s.judgedRadial);
        EXPECT_EQ(read.x, s.x);
        EXPECT_EQ(read.y, s.y);
        EXPECT_EQ(read.heading, s.heading);
        EXPECT_EQ(read.speed, s.speed);
        EXPECT_EQ(read.obsCourse, s.obsCourse);
    }
}

TEST(DrillRecord, RefusesWhatIsNotARecordOfAKnownDrill) {
    const std::string header = std::string(judging::DrillRecordHeader) + "\n";
    const std::string row = "vor-outbound,1,120,110,102,-15,177,0.04,110,";
    const std::string task = "\"intercept the 110 radial outbound\"\n";
    ASSERT_EQ(judging::DrillRecordText(model::DrillStartFor(model::DrillKind::VorOutbound, 1), 120),
              header + row + task);
    const struct {
        std::string text, error;
    } cases[] = {
        {"", "its first line is not the drill record's header"},
        {"pass,key\n" + row + task, "its first line is not the drill record's header"},
        {header, "it must hold exactly one row after its header"},
        {header + row + task + row + task, "it must hold exactly one row after its header"},
        {header + row + "\"intercept the 110 radial outbound\"",
         "it must hold exactly one row after its header"},
        {header + "vor-sideways" + row.substr(12) + task,
         "its row is not a drill of a known kind with a course and a start"},
        {header + "vor-outbound,1,120,115,102,-15,177,0.04,110," + task,
         "its row is not a drill of a known kind with a course and a start"},
        {header + "vor-outbound,1,0,110,102,-15,177,0.04,110," + task,
         "its row is not a drill of a known kind with a course and a start"},
        {header + row + "\"intercept the 120 radial outbound\"\n",
         "its task does not match its drill and course"},
    };
    for (const auto& c : cases) {
        model::DrillStart s{};
        int rate = 0;
        std::string error;
        EXPECT_FALSE(judging::ParseDrillRecord(c.text, s, rate, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

} // namespace
