// The command line: each option sets its variable's value, and every kind of bad argument is
// refused in one line, before anything starts or is written.
#include "judging/drill_kinds.h"
#include "shell/command_line.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using shell::CommandLine;
using shell::ParseCommandLine;
using testing_support::RunProgram;

namespace {

using Given = std::map<std::string, std::string>;

struct Good {
    std::vector<std::string> args;
    Given given;
};

TEST(CommandLine, EachOptionGivesItsVariablesValue) {
    const Good cases[] = {
        {{}, {}},
        {{"--adapter=ega"}, {{"VANTOREL_ADAPTER", "ega"}}},
        {{"--adapter", "hercules"}, {{"VANTOREL_ADAPTER", "hercules"}}},
        {{"--video=headless"}, {{"VANTOREL_VIDEO", "headless"}}},
        {{"--keys", "Enter 8 Esc"}, {{"VANTOREL_KEYS", "Enter 8 Esc"}}},
        {{"--screenshot=/tmp/a.png"}, {{"VANTOREL_SCREENSHOT", "/tmp/a.png"}}},
        {{"--trace", "/tmp/log.csv"}, {{"VANTOREL_TRACE", "/tmp/log.csv"}}},
        {{"--pass-rate=0"}, {{"VANTOREL_PASS_RATE", "0"}}},
        {{"--fullscreen"}, {{"VANTOREL_FULLSCREEN", "1"}}},
        {{"--fullscreen=0"}, {{"VANTOREL_FULLSCREEN", "0"}}},
        {{"--phosphor", "amber"}, {{"VANTOREL_PHOSPHOR", "amber"}}},
        {{"--wind=240/15"}, {{"VANTOREL_WIND", "240/15"}}},
        {{"--vor", "standard"}, {{"VANTOREL_VOR", "standard"}}},
        {{"--logbook=none"}, {{"VANTOREL_LOGBOOK", "none"}}},
        // Values are passed on unchecked (the settings check them), an empty one too.
        {{"--adapter="}, {{"VANTOREL_ADAPTER", ""}}},
        {{"--pass-rate=fast"}, {{"VANTOREL_PASS_RATE", "fast"}}},
        // A unique prefix is the option; the last of a repeated option counts.
        {{"--ph=white", "--adapter=ega", "--adapter=vga"},
         {{"VANTOREL_PHOSPHOR", "white"}, {"VANTOREL_ADAPTER", "vga"}}},
    };
    for (const Good& g : cases) {
        std::vector<std::string> args = {"vantorel"};
        args.insert(args.end(), g.args.begin(), g.args.end());
        const CommandLine line = ParseCommandLine(args);
        SCOPED_TRACE(testing::PrintToString(g.args));
        EXPECT_EQ(line.action, CommandLine::Action::Run) << line.error;
        EXPECT_EQ(line.given, g.given);
    }
}

TEST(CommandLine, HelpAndVersionWinOverOptionsButNotOverErrors) {
    EXPECT_EQ(ParseCommandLine({"vantorel", "--adapter=ega", "--help"}).action,
              CommandLine::Action::Help);
    EXPECT_EQ(ParseCommandLine({"vantorel", "-h"}).action, CommandLine::Action::Help);
    EXPECT_EQ(ParseCommandLine({"vantorel", "--version"}).action, CommandLine::Action::Version);
    EXPECT_EQ(ParseCommandLine({"vantorel", "-V"}).action, CommandLine::Action::Version);
    EXPECT_EQ(ParseCommandLine({"vantorel", "--help", "--bogus"}).action,
              CommandLine::Action::Error);
}

struct Bad {
    std::vector<std::string> args;
    std::string says; // the whole line, after "vantorel: " and before the hint
};

// The program itself: one line naming the trouble and pointing at --help, exit code 2, and
// neither the log nor the screenshot the other options ask for written.
TEST(CommandLine, EachBadArgumentIsOneLineWithAHintAndExitCode2) {
    const std::string dir = testing_support::TempDir();
    const Bad cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--bogus=1"}, "unknown option '--bogus'"},
        {{"-x"}, "unknown option '-x'"},
        {{"--p=1"}, "ambiguous option '--p' (--pass-rate, --phosphor, --panel)"},
        {{"--adapter"}, "option '--adapter' needs a value"},
        {{"--help=yes"}, "option '--help' takes no value"},
        {{"stray"}, "unexpected argument 'stray'"},
        {{"two\nlines"}, "unexpected argument 'two\\x0Alines'"},
        {{"--", "--adapter=ega"}, "unexpected argument '--adapter=ega'"},
        {{"--adapter=svga"},
         "--adapter must be one of vga, ega, hercules, cga, mcga, ega64, "
         "egamono, ibm8514, att400, pc3270 or none, not \"svga\""},
        {{"--video=tv"}, "--video must be window or headless, not \"tv\""},
        {{"--keys=F13"},
         "--keys: \"F13\" is not a key; use one character, Enter, Esc, Space, "
         "Tab, Backspace, F1-F12, Up, Down, Left, Right, Home, End, PgUp, PgDn, "
         "Ins, Del, Pause, code:N (0-255), wait:N, shot:PATH, mark:X,Y or "
         "place:X,Y,HEADING, each optionally followed by *N"},
        {{"--keys=Enter place:10,20"},
         "--keys: \"place:10,20\" is not a placing: place:X,Y,HEADING takes whole map units "
         "east and south of the station, -32767 to 32767 and the compass heading, 0 to 360, as "
         "in place:120,-40,090"},
        {{"--hood=yes"}, "--hood must be 0 or 1, not \"yes\""},
        {{"--screenshot=" + dir + "/gone/a.png"},
         "--screenshot must be a file path in an existing folder, not \"" + dir + "/gone/a.png\""},
        {{"--pass-rate=-1"},
         "--pass-rate must be a whole number of passes a second from 0 "
         "(unpaced) to 100000, not \"-1\""},
        {{"--fullscreen="}, "--fullscreen must be 0 or 1, not \"\""},
        {{"--phosphor=blue"}, "--phosphor must be amber, green or white, not \"blue\""},
        {{"--wind=240-15"},
         "--wind must be calm, random or FROM/KNOTS, the degrees it blows from (0 to 360) and "
         "its knots (0 to 50) as in 240/15, not \"240-15\""},
        {{"--vor=old"}, "--vor must be classic or standard, not \"old\""},
        {{"--trace="}, "--trace must be a file path, not \"\""},
        {{"--logbook="}, "--logbook must be a file path or none, not \"\""},
    };
    for (const Bad& b : cases) {
        SCOPED_TRACE(testing::PrintToString(b.args));
        std::vector<std::string> env = {"VANTOREL_KEYS=Enter 8 Esc"};
        if (b.args[0].rfind("--screenshot", 0) != 0)
            env.push_back("VANTOREL_SCREENSHOT=" + dir + "/last.png");
        if (b.args[0].rfind("--trace", 0) != 0) env.push_back("VANTOREL_TRACE=" + dir + "/log.csv");
        const auto r = RunProgram(env, b.args);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "vantorel: " + b.says + "; try 'vantorel --help'\n");
        EXPECT_EQ(testing_support::FilesIn(dir), std::set<std::string>{});
    }
    // A file that can't be written is named by its path, as when the variable names it.
    const auto r = RunProgram({}, {"--trace=" + dir + "/gone/log.csv"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.err, "vantorel: can't open the flight log " + dir +
                         "/gone/log.csv: No such file or directory\n");
}

TEST(CommandLine, AnOptionWinsOverItsVariableAndABadVariableKeepsItsOwnMessage) {
    const std::string dir = testing_support::TempDir();
    const std::string log = dir + "/log.csv";
    const auto r = RunProgram({"VANTOREL_ADAPTER=svga", "VANTOREL_TRACE=" + dir + "/gone/x"},
                              {"--adapter=ega", "--keys=Enter 8 Esc", "--trace=" + log});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(testing_support::FilesIn(dir), std::set<std::string>{"log.csv"});
    // The same flight set by the environment alone writes the same log.
    const std::string viaEnv = dir + "/env.csv";
    const auto e = RunProgram(
        {"VANTOREL_ADAPTER=ega", "VANTOREL_KEYS=Enter 8 Esc", "VANTOREL_TRACE=" + viaEnv});
    EXPECT_EQ(e.out, r.out);
    EXPECT_EQ(testing_support::ReadFile(viaEnv), testing_support::ReadFile(log));

    const auto bad = RunProgram({"VANTOREL_PHOSPHOR=blue"}, {"--adapter=ega"});
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_EQ(bad.err, "vantorel: VANTOREL_PHOSPHOR must be amber, green or white, not \"blue\"\n");
}

TEST(CommandLine, HelpAndVersionPrintAndStartNothing) {
    const std::string dir = testing_support::TempDir();
    const auto help = RunProgram({"VANTOREL_TRACE=" + dir + "/log.csv"}, {"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.out, shell::UsageText());
    EXPECT_EQ(help.err, "");
    for (const char* option :
         {"--adapter=", "--video=", "--keys=", "--screenshot=", "--trace=", "--pass-rate=",
          "--fullscreen", "--phosphor=", "--wind=", "--vor=", "--panel=", "--version"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    // Every kind of drill the table of kinds has.
    for (const judging::DrillKindRow& row : judging::DrillKinds())
        EXPECT_NE(help.out.find(row.name), std::string::npos) << row.name;
    // It reads in an 80-column terminal without wrapping.
    std::istringstream lines(help.out);
    for (std::string line; std::getline(lines, line);) EXPECT_LT(line.size(), 80u) << line;
    const auto version = RunProgram({"VANTOREL_VIDEO=window", "DISPLAY="}, {"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, "vantorel " VANTOREL_RELEASE "\n");
    EXPECT_EQ(version.err, "");
    EXPECT_EQ(testing_support::FilesIn(dir), std::set<std::string>{});
}

} // namespace

namespace {

// What a new user met on the command line and in key scripts, through the real program: each
// case's exit code and its whole standard error, and what it writes on standard output.
TEST(CommandLine, TheDrillAdapterAndKeyScriptCasesANewUserMet) {
    const auto plain = RunProgram({}, {"--keys=Enter Esc"});
    const auto unsupported = RunProgram({}, {"--adapter=cga"});
    ASSERT_EQ(plain.exitCode, 0);
    ASSERT_EQ(unsupported.exitCode, 0);
    const std::string hint = "; try 'vantorel --help'\n";
    const struct {
        std::vector<std::string> env, args;
        int exitCode;
        std::string out, err;
    } cases[] = {
        // A seed is named as the user gave it, and so is the drill it needs.
        {{},
         {"--seed=5"},
         2,
         "",
         "vantorel: --seed chooses a drill's start or a random wind, and needs --drill or "
         "--wind=random too" +
             hint},
        {{"VANTOREL_SEED=5"},
         {},
         2,
         "",
         "vantorel: VANTOREL_SEED chooses a drill's start or a random wind, and needs "
         "VANTOREL_DRILL or VANTOREL_WIND=random too\n"},
        {{"VANTOREL_DRILL=none"},
         {"--seed=5"},
         2,
         "",
         "vantorel: --seed chooses a drill's start or a random wind, and VANTOREL_DRILL is none" +
             hint},
        // No drill, in words: the free flight.
        {{}, {"--drill=none", "--keys=Enter Esc"}, 0, plain.out, ""},
        {{"VANTOREL_DRILL=NONE", "VANTOREL_KEYS=Enter Esc"}, {}, 0, plain.out, ""},
        // An adapter without graphics needs no display for its notice.
        {{"VANTOREL_VIDEO=window"}, {"--adapter=cga"}, 0, unsupported.out, ""},
        {{"VANTOREL_VIDEO=window", "VANTOREL_ADAPTER=none"}, {}, 0, unsupported.out, ""},
        // Counts no real script reaches, refused with the limit.
        {{},
         {"--keys=8*99999999999"},
         2,
         "",
         "vantorel: --keys: \"8*99999999999\" repeats too often: *N takes a number from 1 to "
         "1000000" +
             hint},
        {{"VANTOREL_KEYS=Enter wait:99999999999999999999"},
         {},
         2,
         "",
         "vantorel: VANTOREL_KEYS: \"wait:99999999999999999999\" waits too long: wait:N takes a "
         "whole number of polls from 0 to 1000000000\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.env) + " " + testing::PrintToString(c.args));
        const auto r = RunProgram(c.env, c.args);
        EXPECT_EQ(r.exitCode, c.exitCode);
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.err, c.err);
    }
    EXPECT_NE(unsupported.out.find("only supports"), std::string::npos) << unsupported.out;
}

// Every setting is checked before the display is looked for and before a file is written: with
// no display to open a window on, the first setting given that can't be used is told (options
// in the order given, then the environment), and the log and the link the run was to write are
// as they were; only with every setting right is the missing display told.
TEST(CommandLine, TheFirstBadSettingGivenIsToldBeforeTheDisplayIsLookedFor) {
    const std::string dir = testing_support::TempDir();
    const std::string log = dir + "/old.csv", none = dir + "/none.csv";
    std::ofstream(log) << "an earlier log";
    const std::vector<std::string> files = {"--trace=" + log, "--link=" + dir + "/new.link"};
    const std::string hint = "; try 'vantorel --help'";
    const std::string drill = "--drill must be none, vor-outbound, vor-inbound, adf-inbound, "
                              "station-passage, hold, dme-arc, orientation, vor-approach or "
                              "ndb-approach, not \"holding\"" +
                              hint;
    const std::string phosphor = "--phosphor must be amber, green or white, not \"blue\"" + hint;
    const std::string vor = "--vor must be classic or standard, not \"old\"" + hint;
    const std::string unread = "can't read " + none + ": No such file or directory";
    const struct {
        std::vector<std::string> env, args;
        std::string says;
        bool withFiles;
    } cases[] = {
        {{}, {"--drill=holding"}, drill, true},
        {{}, {"--phosphor=blue", "--drill=holding"}, phosphor, true},
        {{}, {"--drill=holding", "--phosphor=blue"}, drill, true},
        {{},
         {"--seed=x", "--drill=holding"},
         "--seed must be a whole number from 0 to 18446744073709551615, not \"x\"" + hint,
         true},
        {{},
         {"--link=" + dir + "/gone/f.link", "--adapter=svga"},
         "can't open the link file " + dir + "/gone/f.link: No such file or directory",
         false},
        {{"VANTOREL_VOR=old"}, {"--phosphor=blue"}, phosphor, true},
        {{"VANTOREL_VOR=old"}, {}, "VANTOREL_VOR must be classic or standard, not \"old\"", true},
        {{}, {"--replay=" + none, "--vor=old"}, unread, false},
        {{}, {"--vor=old", "--replay=" + none}, vor, false},
        {{}, {"--replay=" + none, "--drill=hold"}, unread, false},
        {{},
         {"--drill=hold", "--replay=" + none},
         "--drill does not go with a replay, which shows its flight as it was flown" + hint,
         false},
        {{},
         {"--hood", "--replay=" + none},
         "--hood does not go with a replay, which shows its flight as it was flown" + hint,
         false},
        {{},
         {"--drill=hold"},
         "no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set); set "
         "VANTOREL_VIDEO=headless to run without one",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.env) + " " + testing::PrintToString(c.args));
        std::vector<std::string> env = {"VANTOREL_VIDEO=window", "DISPLAY="}, args = c.args;
        env.insert(env.end(), c.env.begin(), c.env.end());
        if (c.withFiles) args.insert(args.end(), files.begin(), files.end());
        const auto r = RunProgram(env, args);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "vantorel: " + c.says + "\n");
        EXPECT_EQ(testing_support::FilesIn(dir), std::set<std::string>{"old.csv"});
        EXPECT_EQ(testing_support::ReadFile(log), "an earlier log");
    }
}

// The log on standard output: the rows alone there, the console's text on standard error, and
// the same log as a file would hold; piped into the debrief, the judgement of that file.
TEST(CommandLine, ATraceOnStandardOutputTakesItWholeAndPipesIntoTheDebrief) {
    const std::string dir = testing_support::TempDir();
    const std::string keys = "--keys=Enter 8*20 6*10 wait:400 4*10 wait:3000 Esc";
    const auto file = RunProgram({}, {keys, "--trace=" + dir + "/log.csv"});
    ASSERT_EQ(file.exitCode, 0) << file.err;
    const std::string log = testing_support::ReadFile(dir + "/log.csv");
    for (const char* trace : {"--trace=-", "--trace=/dev/stdout"}) {
        SCOPED_TRACE(trace);
        const auto r = RunProgram({}, {keys, trace});
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_EQ(r.out, log);
        EXPECT_EQ(r.err, file.out);
    }
    EXPECT_EQ(testing_support::FilesIn(dir), std::set<std::string>{"log.csv"});

    const auto judged = testing_support::RunBinary(VANTOREL_DEBRIEF_BINARY, {}, {dir + "/log.csv"});
    ASSERT_EQ(judged.exitCode, 0) << judged.err;
    const std::string pipe = "'" + std::string(VANTOREL_BINARY) + "' '" + keys +
                             "' --trace=- 2>/dev/null | '" + VANTOREL_DEBRIEF_BINARY + "' -";
    const auto piped = testing_support::RunBinary("/bin/sh", {}, {"-c", pipe});
    EXPECT_EQ(piped.exitCode, 0) << piped.err;
    EXPECT_EQ(piped.out, judged.out);
}

} // namespace
