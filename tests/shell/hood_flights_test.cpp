// Under the hood: the map shows no aircraft while flying, and nothing else changes. The screens
// of a hooded flight are those of the same flight without the hood less the symbol's pixels,
// at every pass sampled and on every adapter; its log and a drill's verdict are the same but for
// the line that says so; the flight ends with the track flown on the map; the replay shows
// the aircraft as flown.
#include "judging/drill_record.h"
#include "logbook/reader.h"
#include "model/state.h"
#include "panel/layout.h"
#include "panel/map_plot.h"
#include "panel/symbol_clearance.h"
#include "platform/math/trig.h"
#include "platform/screen/graphics.h"
#include "shell/drill_run.h"
#include "shell/program.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <utility>
#include <vector>

using testing_support::Lines;
using testing_support::ReadFile;
using testing_support::RunProgram;

namespace {

// Turned round on the spot, west over the station, south over the DI and its readout, the
// OBS turned on the way, and round back north.
constexpr const char* Keys = "4*9 wait:200 5 8*20 wait:400 4*9 wait:100 5 + + + wait:800 "
                             "6*4 wait:400 5 2*8 - wait:600 Esc";
constexpr int Passes = 2520, Every = 90;

struct Sample {
    std::vector<uint8_t> shown, withSymbol; // under the hood: as shown, and the symbol drawn
    bool overInstruments, overStation;
};

std::vector<uint8_t> Screen() {
    const uint8_t* pixels = platform::ScreenPixels();
    return {pixels, pixels + platform::ScreenWidth() * platform::ScreenHeight()};
}

std::vector<Sample> Fly(int16_t driver, bool hood) {
    shell::ChooseDrill(std::nullopt);
    shell::ChooseConditions({{}, false, std::nullopt, model::VorReceiver::Classic, {}, hood});
    testing_support::StartFlying(driver, Keys);
    std::vector<Sample> samples;
    for (int pass = 1; pass <= Passes && !model::quitRequested; ++pass) {
        shell::RunPass();
        if (pass % Every) continue;
        Sample s{Screen(), {}, false, false};
        // Under the hood the symbol's points are kept as without it: drawn once more, they are
        // what the flight without the hood shows.
        if (hood) panel::ToggleMapSymbol();
        s.withSymbol = Screen();
        if (hood) panel::ToggleMapSymbol();
        for (const panel::SymbolPoint& p : panel::symbolPoints)
            s.overInstruments = s.overInstruments || p.y > panel::mapFrameBottomY;
        s.overStation = platform::math::Hypot(model::aircraftX, model::aircraftY) < 20;
        samples.push_back(std::move(s));
    }
    return samples;
}

struct Machine {
    int16_t driver;
    const char* name;
};

TEST(Hood, AHoodedFlightsScreensAreTheFlightsWithoutTheHoodLessTheSymbol) {
    for (const Machine& m : {Machine{9, "VGA"}, Machine{3, "EGA"}, Machine{7, "Hercules"}}) {
        SCOPED_TRACE(m.name);
        const std::vector<Sample> plain = Fly(m.driver, false), hooded = Fly(m.driver, true);
        ASSERT_EQ(plain.size(), size_t(Passes / Every));
        ASSERT_EQ(hooded.size(), plain.size());
        int overInstruments = 0, overStation = 0;
        for (size_t i = 0; i < plain.size(); ++i) {
            SCOPED_TRACE("pass " + std::to_string((i + 1) * Every));
            EXPECT_TRUE(hooded[i].withSymbol == plain[i].shown);
            EXPECT_FALSE(hooded[i].shown == plain[i].shown); // the symbol is not there
            overInstruments += plain[i].overInstruments;
            overStation += plain[i].overStation;
        }
        // The symbol went over the instruments and the station meanwhile.
        EXPECT_GT(overInstruments, 0);
        EXPECT_GT(overStation, 0);
    }
    shell::ChooseConditions({});
}

} // namespace

namespace {

testing_support::PngImage Png(const std::string& path) {
    testing_support::PngImage image;
    EXPECT_TRUE(testing_support::ReadPng(path, image)) << path;
    return image;
}

// VGA's map: its origin on the screen, and the last row inside its frame.
constexpr int MapCentreX = 107, MapCentreY = 159, MapBottom = 255;

TEST(Hood, LogsTheSameFlightAndEndsWithTheTrackFlownOnTheMap) {
    const std::string dir = testing_support::TempDir();
    const auto fly = [&](const std::string& name, std::vector<std::string> options) {
        options.insert(options.end(),
                       {std::string("--keys=Enter ") + Keys, "--trace=" + dir + "/" + name + ".csv",
                        "--link=" + dir + "/" + name + ".link",
                        "--screenshot=" + dir + "/" + name + ".png"});
        return RunProgram({}, options);
    };
    const auto plain = fly("plain", {}), hooded = fly("hooded", {"--hood"});
    ASSERT_EQ(hooded.exitCode, 0) << hooded.err;
    EXPECT_EQ(hooded.out, "Under the hood\n" + plain.out);
    const std::string log = ReadFile(dir + "/plain.csv");
    EXPECT_TRUE(ReadFile(dir + "/hooded.csv") == log);
    EXPECT_EQ(ReadFile(dir + "/hooded.csv.drill"),
              std::string(judging::HoodRecordHeader) +
                  "\n,,120,,,,,,,calm,,,classic,classic,yes,\n");

    // The end: the track in yellow wherever the plot went inside the frame, and nothing else
    // new but the aircraft where it stands.
    std::set<std::pair<int, int>> plotted;
    const std::vector<std::string> rows = Lines(log);
    for (size_t i = 1; i < rows.size(); ++i) {
        const size_t x = rows[i].find(',', rows[i].find(',') + 1) + 1;
        const size_t y = rows[i].find(',', x) + 1;
        plotted.insert({MapCentreX + int(std::lround(std::stod(rows[i].substr(x)))),
                        MapCentreY + int(std::lround(std::stod(rows[i].substr(y))))});
    }
    const auto end = Png(dir + "/hooded.png"), was = Png(dir + "/plain.png");
    ASSERT_EQ(end.pixels.size(), was.pixels.size());
    int track = 0;
    for (int y = 0; y < end.height; ++y) {
        for (int x = 0; x < end.width; ++x) {
            const bool inside = x > 0 && x < end.width - 1 && y > 0 && y < MapBottom;
            if (inside && plotted.count({x, y})) {
                EXPECT_TRUE(end.at(x, y) == 14 || end.at(x, y) == 12) << x << "," << y;
                track += end.at(x, y) == 14;
            } else if (end.at(x, y) != was.at(x, y)) {
                EXPECT_EQ(end.at(x, y), 12) << x << "," << y;
            }
        }
    }
    EXPECT_GT(track, 150);

    // The replay shows the aircraft as it was flown, as the replay of the same flight without
    // the hood does; its title says what the flight was.
    const auto replay = [&](const std::string& source) {
        const auto r = RunProgram({}, {"--replay=" + dir + "/" + source, "--keys=End",
                                       "--screenshot=" + dir + "/replay.png"});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return Png(dir + "/replay.png").pixels;
    };
    EXPECT_TRUE(replay("hooded.link") == replay("plain.csv"));
    EXPECT_TRUE(replay("hooded.csv") == replay("plain.link"));
    for (const std::string& name : testing_support::FilesIn(dir))
        std::remove((dir + "/" + name).c_str());
    std::remove(dir.c_str());
}

const std::string PassKeys = testing_support::TestPilotKeys("drill-pass");

// The test pilot's drill, under the hood: the same verdict, its headline saying so, and the
// same again from the debrief.
TEST(Hood, AHoodedDrillsVerdictIsTheSameButForTheLineThatSaysSo) {
    const std::string dir = testing_support::TempDir();
    const auto fly = [&](const std::string& name, std::vector<std::string> options) {
        options.insert(options.end(),
                       {"--drill=vor-outbound", "--seed=1", "--keys=Enter " + PassKeys,
                        "--trace=" + dir + "/" + name + ".csv"});
        return RunProgram({}, options);
    };
    const auto plain = fly("plain", {}),
               hooded = fly("hooded", {"--hood", "--logbook=" + dir + "/logbook.csv"});
    ASSERT_EQ(hooded.exitCode, 0) << hooded.err;
    const std::string headline = "Drill vor-outbound, seed 1: intercept the 110 radial outbound";
    std::vector<std::string> expected = Lines(plain.out);
    for (std::string& line : expected)
        if (line == headline) line += "; under the hood";
    EXPECT_EQ(Lines(hooded.out), expected);
    EXPECT_EQ(Lines(plain.out).back(), "Verdict: pass");
    EXPECT_TRUE(ReadFile(dir + "/hooded.csv") == ReadFile(dir + "/plain.csv"));

    const auto debrief =
        testing_support::RunBinary(VANTOREL_DEBRIEF_BINARY, {}, {dir + "/hooded.csv"});
    ASSERT_EQ(debrief.exitCode, 0) << debrief.err;
    const std::vector<std::string> table = Lines(debrief.out);
    // The verdict: from its headline on.
    const auto from = std::find(expected.rbegin(), expected.rend(), headline + "; under the hood");
    ASSERT_NE(from, expected.rend());
    const std::vector<std::string> verdict(from.base() - 1, expected.end());
    ASSERT_GT(table.size(), verdict.size());
    EXPECT_EQ(std::vector<std::string>(table.end() - verdict.size(), table.end()), verdict);
    EXPECT_EQ(table[table.size() - verdict.size() - 1], "Flown under the hood");
    // And the logbook's row.
    logbook::Logbook book;
    std::string error;
    ASSERT_TRUE(logbook::ReadLogbook(dir + "/logbook.csv", book, error)) << error;
    ASSERT_EQ(book.entries.size(), 1u);
    EXPECT_EQ(book.entries[0].hood, "yes");
    EXPECT_TRUE(book.entries[0].passed);
    for (const std::string& name : testing_support::FilesIn(dir))
        std::remove((dir + "/" + name).c_str());
    std::remove(dir.c_str());
}

} // namespace
