// The drill settings: a kind and a seed, or nothing; every bad value refused in one line; the
// receiver a run flies when none is given.
#include "flightlog/flight_link.h"
#include "shell/drill_settings.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using testing_support::Kind;

namespace {

using model::DrillKind;

// The kind and seed are compared only when drill is true. Rows that expect no drill still fill in
// a kind, because the member needs some value, but nothing reads it.
struct Case {
    std::map<std::string, std::string> env;
    bool drill;
    DrillKind kind;
    std::optional<uint64_t> seed;
};

// Stands a map in for the environment, so a row states exactly which settings exist and the test
// process's own variables play no part. The parser's last argument is left at its default here.
bool Parse(const std::map<std::string, std::string>& env, std::optional<shell::DrillChoice>& choice,
           std::string& error) {
    return shell::ParseDrillSettings(
        [&](const char* name) {
            // A missing key gives nullptr, meaning not set, while a key with an empty value gives
            // "". The tables rely on the difference: no VANTOREL_DRILL at all is accepted as no
            // drill, but an empty one is refused. The pointer belongs to the map's string, so env
            // must outlive the call.
            const auto it = env.find(name);
            return it == env.end() ? nullptr : it->second.c_str();
        },
        choice, error);
}

TEST(DrillSettings, TakeAKindInAnyCaseAndAnOptionalSeed) {
    // The seeds include both ends of the uint64_t range, 0 and 18446744073709551615.
    const Case cases[] = {
        {{}, false, Kind("vor-outbound"), std::nullopt},
        {{{"VANTOREL_DRILL", "vor-inbound"}}, true, Kind("vor-inbound"), std::nullopt},
        {{{"VANTOREL_DRILL", "Station-Passage"}, {"VANTOREL_SEED", "42"}},
         true,
         Kind("station-passage"),
         42},
        {{{"VANTOREL_DRILL", "adf-inbound"}, {"VANTOREL_SEED", "18446744073709551615"}},
         true,
         Kind("adf-inbound"),
         18446744073709551615ull},
        {{{"VANTOREL_DRILL", "vor-outbound"}, {"VANTOREL_SEED", "0"}},
         true,
         Kind("vor-outbound"),
         0},
        {{{"VANTOREL_DRILL", "hold"}, {"VANTOREL_SEED", "7"}}, true, Kind("hold"), 7},
        {{{"VANTOREL_DRILL", "DME-Arc"}}, true, Kind("dme-arc"), std::nullopt},
        // The page's choice of no drill, in words.
        {{{"VANTOREL_DRILL", "none"}}, false, Kind("vor-outbound"), std::nullopt},
        {{{"VANTOREL_DRILL", "None"}}, false, Kind("vor-outbound"), std::nullopt},
    };
    for (const Case& c : cases) {
        // Made afresh for each row, so a result left from the row before can't satisfy this one.
        std::optional<shell::DrillChoice> choice;
        std::string error;
        ASSERT_TRUE(Parse(c.env, choice, error)) << error;
        ASSERT_EQ(choice.has_value(), c.drill);
        // With no drill the optional is empty and must not be dereferenced below.
        if (!c.drill) continue;
        EXPECT_EQ(choice->kind, c.kind);
        // Compares two optionals, so a seed of 0 and no seed at all are different results.
        EXPECT_EQ(choice->seed, c.seed);
    }
}

TEST(DrillSettings, RefuseABadValueInOneLineThatNamesTheSetting) {
    // Each row adds the refused value in quotes and the whole message must match, so a change to
    // the kinds or their order has to be made here too.
    const std::string kinds = "VANTOREL_DRILL must be none, vor-outbound, vor-inbound, "
                              "adf-inbound, station-passage, hold, dme-arc, orientation, "
                              "vor-approach or ndb-approach, not ";
    const std::string seeds =
        "VANTOREL_SEED must be a whole number from 0 to 18446744073709551615, not ";
    // The seed rows hold text that a lenient number parser could let through: a sign, a fraction,
    // a leading space, and 18446744073709551616, one past the largest uint64_t, which would wrap
    // to 0. The last two rows give a good seed with no drill to use it, and the message differs
    // between a drill not set and one set to none.
    const struct {
        std::map<std::string, std::string> env;
        std::string error;
    } cases[] = {
        {{{"VANTOREL_DRILL", "loop"}}, kinds + "\"loop\""},
        {{{"VANTOREL_DRILL", ""}}, kinds + "\"\""},
        {{{"VANTOREL_DRILL", "vor-outbound"}, {"VANTOREL_SEED", ""}}, seeds + "\"\""},
        {{{"VANTOREL_DRILL", "vor-outbound"}, {"VANTOREL_SEED", "-1"}}, seeds + "\"-1\""},
        {{{"VANTOREL_DRILL", "vor-outbound"}, {"VANTOREL_SEED", "1.5"}}, seeds + "\"1.5\""},
        {{{"VANTOREL_DRILL", "vor-outbound"}, {"VANTOREL_SEED", " 7"}}, seeds + "\" 7\""},
        {{{"VANTOREL_DRILL", "vor-outbound"}, {"VANTOREL_SEED", "18446744073709551616"}},
         seeds + "\"18446744073709551616\""},
        {{{"VANTOREL_SEED", "7"}},
         "VANTOREL_SEED chooses a drill's start or a random wind, and needs VANTOREL_DRILL or "
         "VANTOREL_WIND=random too"},
        {{{"VANTOREL_DRILL", "none"}, {"VANTOREL_SEED", "7"}},
         "VANTOREL_SEED chooses a drill's start or a random wind, and VANTOREL_DRILL is none"},
    };
    for (const auto& c : cases) {
        std::optional<shell::DrillChoice> choice;
        std::string error;
        EXPECT_FALSE(Parse(c.env, choice, error));
        EXPECT_EQ(error, c.error);
        // A refusal must leave the choice empty as well as fill in the error.
        EXPECT_FALSE(choice);
    }
}

TEST(DrillSettings, TakeASeedWithoutADrillForARandomWind) {
    std::optional<shell::DrillChoice> choice;
    std::string error;
    // The final true lets a seed stand without a drill. The same lone seed of 7 is refused in the
    // table above, where that argument is left out. The choice stays empty because a seed alone
    // picks no drill.
    EXPECT_TRUE(shell::ParseDrillSettings(
        [](const char* name) { return std::string_view(name) == "VANTOREL_SEED" ? "7" : nullptr; },
        choice, error, true))
        << error;
    EXPECT_FALSE(choice);
}

TEST(DrillSettings, ABadOptionEndsTheRunBeforeAnythingIsWritten) {
    const std::string dir = testing_support::TempDir();
    // Only the seed is bad; the drill is valid and the trace points into a fresh directory, so the
    // refusal can come from nothing else. The message names the option, --seed, not the
    // environment variable.
    const auto r = testing_support::RunProgram(
        {}, {"--drill=vor-outbound", "--seed=x", "--trace=" + dir + "/log.csv"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "vantorel: --seed must be a whole number from 0 to 18446744073709551615, not "
                     "\"x\"; try 'vantorel --help'\n");
    EXPECT_EQ(testing_support::ReadFile(dir + "/log.csv"), "");
    std::remove(dir.c_str());
}

// Without --vor a hold and an arc fly the standard receiver, the rest the classic one; a
// receiver given is flown whatever the drill. The task names the receiver of a hold or an arc
// either way, and the record and the link say which was flown.
TEST(DrillReceiver, IsTheStandardForAHoldOrAnArcUnlessGivenAndTheTaskRecordAndLinkSaySo) {
    // The first option is the drill and the second, where there is one, the receiver. An empty
    // told means the task must not mention a receiver at all.
    const struct {
        std::vector<std::string> options;
        const char* told; // after the task, on the console
        const char* recorded;
        model::VorReceiver linked;
    } cases[] = {
        {{"--drill=hold"}, "; standard VOR receiver", "standard", model::VorReceiver::Standard},
        {{"--drill=dme-arc"}, "; standard VOR receiver", "standard", model::VorReceiver::Standard},
        {{"--drill=hold", "--vor=classic"},
         "; classic VOR receiver",
         "classic",
         model::VorReceiver::Classic},
        {{"--drill=vor-outbound"}, "", "classic", model::VorReceiver::Classic},
        {{"--drill=adf-inbound", "--vor=standard"},
         "; standard VOR receiver",
         "standard",
         model::VorReceiver::Standard},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options[0] + (c.options.size() > 1 ? " " + c.options[1] : ""));
        const std::string dir = testing_support::TempDir();
        std::vector<std::string> args = c.options;
        args.insert(args.end(), {"--seed=3", "--keys=Enter Esc", "--trace=" + dir + "/log.csv",
                                 "--link=" + dir + "/f.link"});
        const auto r = testing_support::RunProgram({}, args);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        // Only the first line of output is the task; if there is no newline, substr takes the
        // whole output.
        const std::string task = r.out.substr(0, r.out.find('\n'));
        const std::string told = c.told;
        // Checks that the task ends with told. The min stops the start from going below zero: a
        // 10-character task against the 23 characters of "; standard VOR receiver" starts at 0 and
        // fails the comparison, where a wrapped start would make substr throw.
        EXPECT_EQ(task.substr(task.size() - std::min(task.size(), told.size())), told) << task;
        // An empty told matches the end of any task, so this line is what catches a receiver named
        // when it should not be.
        EXPECT_EQ(task.find("VOR receiver") != std::string::npos, !told.empty()) << task;
        // The record sits beside the trace, at the trace's path with .drill added.
        const std::string record = testing_support::ReadFile(dir + "/log.csv.drill");
        // The receiver's column, then the panel's, flown classic here.
        EXPECT_NE(record.find(std::string(",") + c.recorded + ",classic,\""), std::string::npos)
            << record;
        flightlog::FlightLink link;
        std::string error;
        ASSERT_TRUE(flightlog::ReadLink(testing_support::ReadFile(dir + "/f.link"), link, error))
            << error;
        EXPECT_EQ(link.receiver, c.linked);
        // The files go first, since a directory can be removed only once it is empty.
        for (const char* name : {"/log.csv", "/log.csv.drill", "/f.link"})
            std::remove((dir + name).c_str());
        std::remove(dir.c_str());
    }
}

} // namespace
