// A choice of the screen only: the same flight on every panel has the same log, the same
// verdict and the same debrief, its record telling the panel; and a replay can show any flight
// on another panel.
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using testing_support::ReadFile;
using testing_support::RunProgram;

namespace {

const std::string PassKeys = testing_support::TestPilotKeys("drill-pass");

// The strings hold what the files contained, not their paths, so a later flight writing to the
// same directory can't change them. The screen is the PNG's raw bytes.
struct Flown {
    testing_support::RunResult run;
    std::string log, record, debrief, screen;
};

Flown Fly(const std::string& dir, const std::string& panel, std::vector<std::string> options) {
    const std::string name = dir + "/" + (panel.empty() ? "classic" : panel);
    options.push_back("--trace=" + name + ".csv");
    options.push_back("--screenshot=" + name + ".png");
    if (!panel.empty()) options.push_back("--panel=" + panel);
    Flown f;
    f.run = RunProgram({}, options);
    // Not ASSERT, which can't be used in a function returning a value: after a failure the files
    // are still read.
    EXPECT_EQ(f.run.exitCode, 0) << f.run.err;
    f.log = ReadFile(name + ".csv");
    f.record = ReadFile(name + ".csv.drill");
    f.debrief = testing_support::RunBinary(VANTOREL_DEBRIEF_BINARY, {}, {name + ".csv"}).out;
    f.screen = ReadFile(name + ".png");
    return f;
}

TEST(PanelFlights, TheSameFlightOnEveryPanelHasTheSameLogVerdictAndDebrief) {
    const std::string dir = testing_support::TempDir();
    const std::vector<std::string> drill = {"--drill=vor-outbound", "--seed=1",
                                            "--keys=Enter " + PassKeys};
    const Flown classic = Fly(dir, "", drill);
    // Without a passing verdict here, the comparisons below could match on flights that were never
    // graded.
    ASSERT_NE(classic.run.out.find("Verdict: pass"), std::string::npos) << classic.run.out;
    const struct {
        const char* panel;
        const char* field; // in the record
        const char* says;  // in the debrief
    } panels[] = {{"hsi", "hsi", "Flown on the HSI panel\n"},
                  {"rmi", "rmi", "Flown on the RMI panel\n"},
                  {"hsi,rmi", "\"hsi,rmi\"", "Flown on the HSI and RMI panel\n"}};
    for (const auto& p : panels) {
        SCOPED_TRACE(p.panel);
        const Flown f = Fly(dir, p.panel, drill);
        EXPECT_EQ(f.log, classic.log);
        EXPECT_EQ(f.run.out, classic.run.out);
        // Shows that the option took effect; otherwise the equalities above would prove nothing.
        EXPECT_NE(f.screen, classic.screen);
        // The record tells the panel, in its own column.
        std::string record = f.record;
        // The panel's field is looked for right after a column reading classic, which stays as it
        // is. A value with a comma in it is quoted in the record.
        const size_t at = record.find(std::string(",classic,") + p.field + ",");
        ASSERT_NE(at, std::string::npos) << record;
        // 9 is the length of ",classic,": for hsi, 12 characters go, and the comma after the field
        // stays.
        record.replace(at, 9 + std::string(p.field).size(), ",classic,classic");
        EXPECT_EQ(record, classic.record);
        std::string debrief = f.debrief;
        const size_t says = debrief.find(p.says);
        ASSERT_NE(says, std::string::npos) << debrief;
        // The whole line goes, its newline included, so the rest must match to the byte.
        debrief.erase(says, std::string(p.says).size());
        EXPECT_EQ(debrief, classic.debrief);
    }
}

TEST(PanelFlights, AReplayShowsAnyFlightOnThePanelAskedFor) {
    const std::string dir = testing_support::TempDir();
    const std::vector<std::string> flight = {"--adapter=ega",
                                             "--keys=Enter 8*4 6 wait:900 - - 5 "
                                             "wait:300 Esc",
                                             "--link=" + dir + "/f.link"};
    // Leaves classic.csv for the replay below. Both flights write f.link, so the link read is the
    // second one's.
    Fly(dir, "", flight);
    const Flown rmi = Fly(dir, "hsi,rmi", flight);
    std::string link = ReadFile(dir + "/f.link");
    link.pop_back();
    // The first source is a log's path, the second the link's own text.
    for (const std::string& source : {dir + "/classic.csv", link}) {
        SCOPED_TRACE(source);
        std::vector<std::string> options = {"--replay=" + source, "--keys=End", "--panel=hsi,rmi",
                                            "--screenshot=" + dir + "/r.png"};
        // The link is replayed without an adapter option, yet must give the EGA flight's picture.
        if (source != link) options.push_back("--adapter=ega");
        const auto replay = RunProgram({}, options);
        ASSERT_EQ(replay.exitCode, 0) << replay.err;
        testing_support::PngImage shown, flown;
        ASSERT_TRUE(testing_support::ReadPng(dir + "/r.png", shown));
        ASSERT_TRUE(testing_support::ReadPng(dir + "/hsi,rmi.png", flown));
        EXPECT_TRUE(shown.pixels == flown.pixels);
    }
}

} // namespace
