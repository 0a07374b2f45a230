// The record beside a log: read back as written, a drill's record of before winds read as
// flown in calm air, one of before panels as shown on the classic panel, and refused when it is
// not one.
#include "judging/drill_kinds.h"
#include "judging/drill_record.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <string>

using testing_support::Kind;

namespace {

using judging::DrillRecord;
using model::VorReceiver;

// Builds records over every kind of drill and many mixtures of conditions, writes each as text,
// parses it and compares field by field.
TEST(DrillRecord, ReadsBackEverythingItWasWrittenWith) {
    std::vector<DrillRecord> records;
    for (model::DrillKind kind : judging::EveryDrillKind()) {
        const model::DrillStart s = judging::DrillStartFor(kind, 12345);
        // After the drill come the seed, the pass rate, the wind as direction and knots, whether
        // the wind is hidden, and the receiver; panel and hood follow where given. An empty wind
        // is calm.
        records.push_back({s, s.seed, 60, {}, false, VorReceiver::Classic});
        records.push_back({s, s.seed, 120, {240, 15}, false, VorReceiver::Standard});
        records.push_back({s, s.seed, 120, {360, 50}, true, VorReceiver::Classic});
    }
    // A free flight has no drill. It has a seed only where its wind was drawn, as in the next
    // record; a given wind needs none.
    records.push_back({std::nullopt, std::nullopt, 120, {90, 5}, false, VorReceiver::Classic});
    records.push_back({std::nullopt, 4711, 240, {10, 25}, true, VorReceiver::Classic});
    records.push_back({std::nullopt, std::nullopt, 120, {}, false, VorReceiver::Standard});
    // The panel alone, or beside a drill.
    records.push_back({std::nullopt, std::nullopt, 120, {}, false, VorReceiver::Classic, {true}});
    // The drill is copied into the new record before the vector grows, so taking it from an
    // element of the same vector is sound. The seed repeats that drill's own.
    records.push_back(
        {records[0].drill, 12345, 120, {}, false, VorReceiver::Classic, {true, true}});
    // Under the hood, alone or with a drill on another panel.
    records.push_back({std::nullopt, std::nullopt, 120, {}, false, VorReceiver::Classic, {}, true});
    // Sets every condition away from its default at once, so that a field written in another's
    // column shows.
    records.push_back({judging::DrillStartFor(Kind("hold"), 3),
                       3,
                       120,
                       {200, 15},
                       false,
                       VorReceiver::Standard,
                       {true, true},
                       true});
    for (const DrillRecord& r : records) {
        const std::string text = judging::DrillRecordText(r);
        std::string error;
        const auto read = judging::ParseDrillRecord(text, error);
        ASSERT_TRUE(read) << error << "\n" << text;
        // Stops the test here if only one side has a drill, because both are dereferenced below.
        ASSERT_EQ(read->drill.has_value(), r.drill.has_value());
        if (r.drill) {
            const model::DrillStart &a = *read->drill, &b = *r.drill;
            EXPECT_EQ(a.kind, b.kind);
            EXPECT_EQ(a.seed, b.seed);
            EXPECT_EQ(a.course, b.course);
            EXPECT_EQ(a.judgedRadial, b.judgedRadial);
            // Compared exactly: the text must carry enough digits to give back the same position.
            EXPECT_EQ(a.x, b.x);
            EXPECT_EQ(a.y, b.y);
            EXPECT_EQ(a.heading, b.heading);
            EXPECT_EQ(a.speed, b.speed);
            EXPECT_EQ(a.obsCourse, b.obsCourse);
            // A hold's turns, an arc's distance, direction and first radial.
            EXPECT_EQ(a.turns, b.turns);
            EXPECT_EQ(a.arcTenths, b.arcTenths);
            EXPECT_EQ(a.arcFrom, b.arcFrom);
        }
        EXPECT_EQ(read->seed, r.seed) << text;
        EXPECT_EQ(read->passRate, r.passRate);
        EXPECT_EQ(read->wind.from, r.wind.from);
        EXPECT_EQ(read->wind.knots, r.wind.knots);
        EXPECT_EQ(read->windHidden, r.windHidden);
        EXPECT_EQ(read->receiver, r.receiver);
        EXPECT_EQ(read->panel, r.panel) << text;
        EXPECT_EQ(read->hood, r.hood);
        // Each record above differs from a plain flight in at least one way, so each needs its
        // file; the default record after the loop needs none.
        EXPECT_TRUE(judging::NeedsRecord(r));
    }
    EXPECT_FALSE(judging::NeedsRecord({}));
}

// The newline belongs to it, so a row can be appended directly.
const std::string Header = std::string(judging::DrillRecordHeader) + "\n";
// The last field, quoted and with the row's newline. The outbound rows below have to agree with
// it: course 110, radial 110.
const std::string Task = "\"intercept the 110 radial outbound\"\n";

TEST(DrillRecord, IsOneRowASpreadsheetReadsByItsColumns) {
    const model::DrillStart s = judging::DrillStartFor(Kind("vor-outbound"), 1);
    // In order: kind, seed 1, pass rate 120, course 110, position 102 and -15, heading 177, speed
    // 0.04, OBS 110, the wind's word with 240 and 15, then receiver, panel and task.
    EXPECT_EQ(judging::DrillRecordText({s, 1, 120, {240, 15}, false, VorReceiver::Classic}),
              Header + "vor-outbound,1,120,110,102,-15,177,0.04,110,given,240,15,classic,classic," +
                  Task);
    // Without a drill its kind, the six fields from course to OBS and the task stay empty, but
    // their commas remain so the columns still line up. A hidden wind is written as random, an
    // open one as given, and calm leaves direction and knots empty.
    EXPECT_EQ(
        judging::DrillRecordText({std::nullopt, 4711, 120, {30, 8}, true, VorReceiver::Standard}),
        Header + ",4711,120,,,,,,,random,30,8,standard,classic,\n");
    // A value with a comma is quoted, as a spreadsheet writes it.
    EXPECT_EQ(judging::DrillRecordText(
                  {std::nullopt, std::nullopt, 120, {}, false, VorReceiver::Classic, {true, true}}),
              Header + ",,120,,,,,,,calm,,,classic,\"hsi,rmi\",\n");
    // Under the hood, a column more; without it the record is as it was before the hood.
    EXPECT_EQ(judging::DrillRecordText({s, 1, 120, {}, false, VorReceiver::Classic, {}, true}),
              std::string(judging::HoodRecordHeader) + "\n" +
                  "vor-outbound,1,120,110,102,-15,177,0.04,110,calm,,,classic,classic,yes," + Task);
}

TEST(DrillRecord, ARecordOfBeforePanelsIsShownOnTheClassicPanel) {
    std::string error;
    const auto r = judging::ParseDrillRecord(std::string(judging::PanelLessRecordHeader) +
                                                 "\n,,120,,,,,,,given,240,15,standard,\n",
                                             error);
    ASSERT_TRUE(r) << error;
    // The row says standard, which shows that the receiver is read from its own column while the
    // panel, which has none, falls back to its default.
    EXPECT_EQ(r->receiver, VorReceiver::Standard);
    EXPECT_EQ(r->panel, platform::PanelChoice{});
    EXPECT_FALSE(r->hood);
}

TEST(DrillRecord, ADrillsRecordOfBeforeWindsIsFlownInCalmAirOnTheClassicReceiver) {
    std::string error;
    // The old header is spelled out here instead of taken from a constant, so a changed constant
    // can't hide that files already written no longer read.
    const auto r = judging::ParseDrillRecord(
        "drill,seed,passRate,course,aircraftX,aircraftY,heading,speed,obsCourse,task\n"
        "vor-outbound,1,120,110,102,-15,177,0.04,110," +
            Task,
        error);
    ASSERT_TRUE(r) << error;
    ASSERT_TRUE(r->drill);
    EXPECT_EQ(r->drill->course, 110);
    EXPECT_EQ(r->seed, 1u);
    EXPECT_TRUE(r->wind.Calm());
    EXPECT_EQ(r->receiver, VorReceiver::Classic);
}

// Each text is meant to break one rule, and the exact message shows that this rule refused it and
// not an earlier check.
TEST(DrillRecord, RefusesWhatIsNotARecordOfAKnownFlight) {
    const std::string old = std::string(judging::DrillOnlyRecordHeader) + "\n";
    // The nine fields that each of these headers begins with, ending in a comma so that the rest
    // can follow. The kind is 12 characters long, which is what substr(12) skips to put another in
    // its place.
    const std::string row = "vor-outbound,1,120,110,102,-15,177,0.04,110,";
    const std::string drill = "its row is not a drill of a known kind with a course and a start";
    const std::string hooded = std::string(judging::HoodRecordHeader) + "\n";
    const std::string conditions = "its wind or VOR receiver is not one the trainer flies";
    const std::string panel = "its panel is none of classic, hsi, rmi and hsi,rmi";
    const std::string approach =
        "vor-approach,1,120,260,494,-16,110,0.04,260,calm,,,classic,classic,";
    const std::string approachFault = "its approach is none the trainer flies: ";
    // Only the FAF and MDA vary; the other numbers stay the same, so the message turns on the pair
    // a case passes in.
    const auto ApproachTask = [](const std::string& numbers) {
        return "\"VOR approach: final course 260 to the station, " + numbers +
               ", MAP at the station, missed approach climb on 260 to 1700 ft; vectors, heading "
               "290, 1400 ft until established\"\n";
    };
    // Several cases sit just past a limit: 51 knots and a wind from 0 are refused, where 50 knots
    // from 360 reads back in the first test. A row without its final newline does not count as a
    // row. Of the approaches, 1400 ft down to 1300 ft leaves 100 ft where 300 are needed; the
    // other leaves exactly 300, so its FAF at 2.5 DME is what fails.
    const struct {
        std::string text, error;
    } cases[] = {
        {"", "its first line is not the drill record's header"},
        {"pass,key\n" + row + Task, "its first line is not the drill record's header"},
        {Header, "it must hold exactly one row after its header"},
        {Header + row + "calm,,,classic,classic," + Task + row + "calm,,,classic,classic," + Task,
         "it must hold exactly one row after its header"},
        {old + row + "\"intercept the 110 radial outbound\"",
         "it must hold exactly one row after its header"},
        {old + "vor-sideways" + row.substr(12) + Task, drill},
        {old + "vor-outbound,1,120,115,102,-15,177,0.04,110," + Task, drill},
        {old + "vor-outbound,1,0,110,102,-15,177,0.04,110," + Task, drill},
        {old + row + "\"intercept the 120 radial outbound\"\n",
         "its task does not match its drill and course"},
        {Header + row + Task, "its row does not hold a field for every column"},
        {Header + row + "breeze,240,15,classic,classic," + Task, conditions},
        {Header + row + "given,240,51,classic,classic," + Task, conditions},
        {Header + row + "given,0,15,classic,classic," + Task, conditions},
        {Header + row + "given,,,classic,classic," + Task, conditions},
        {Header + row + "calm,240,15,classic,classic," + Task, conditions},
        {Header + row + "calm,,,modern,classic," + Task, conditions},
        {hooded + row + "calm,,,classic,classic,no," + Task, "its hood is not yes"},
        {hooded + row + "calm,,,classic,classic,," + Task, "its hood is not yes"},
        {hooded + row + "calm,,,classic,classic," + Task,
         "its row does not hold a field for every column"},
        {Header + ",,120,,,,,,,random,240,15,classic,classic,\n", conditions}, // random, no seed
        {Header + ",7,120,,,,,,,given,240,15,classic,classic,\n",
         "its seed draws neither a drill nor a wind"},
        {Header + ",,120,110,,,,,,given,240,15,classic,classic,\n",
         "its row is neither a drill nor a free flight with a pass rate"},
        {Header + ",,0,,,,,,,given,240,15,classic,classic,\n",
         "its row is neither a drill nor a free flight with a pass rate"},
        {Header + ",,120,,,,,,,given,240,15,classic,classic," + Task,
         "its task does not match its drill and course"},
        {Header + row + "calm,,,classic,glass," + Task, panel},
        {Header + row + "calm,,,classic,HSI," + Task, panel},
        {Header + row + "calm,,,classic,\"rmi,hsi\"," + Task, panel},
        // An approach's numbers, read from its task, that make none.
        {Header + approach + ApproachTask("FAF 1.4 DME at 1400 ft, MDA 1300 ft"),
         approachFault + "its MDA is not 300 ft or more below the FAF's, within a descent "
                         "from it at 500 ft/min 15 s before the MAP"},
        {Header + approach + ApproachTask("FAF 2.5 DME at 1400 ft, MDA 1100 ft"),
         approachFault + "its FAF is not 1.3 to 1.9 on the DME"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(judging::ParseDrillRecord(c.text, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

} // namespace
