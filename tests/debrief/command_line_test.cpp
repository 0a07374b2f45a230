// The debrief's arguments through the real program, taken as the trainer takes its own:
// --opt=value or --opt value, before or after the log, a unique prefix, and --version.
#include "debrief/flights.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using testing_support::RunBinary;

// One run with its options spelled out is the reference: its words and its picture, a.svg, are
// what the other spellings must reproduce to the byte.
TEST(DebriefCommandLine, EachWayOfGivingAnOptionDebriefsTheSame) {
    const std::string log = debrief_test::Fly(debrief_test::Clean45);
    const std::string dir = log.substr(0, log.rfind('/'));
    const auto base =
        RunBinary(VANTOREL_DEBRIEF_BINARY, {}, {log, "-o", dir + "/a.svg", "--adapter", "ega"});
    ASSERT_EQ(base.exitCode, 0) << base.err;
    const auto slow = RunBinary(VANTOREL_DEBRIEF_BINARY, {}, {log, "--pass-rate", "60"});
    ASSERT_EQ(slow.exitCode, 0) << slow.err;
    // Without this difference the pass rate cases below would prove nothing, since an ignored
    // option would give the same words.
    EXPECT_NE(slow.out, base.out) << "the pass rate sets the times";
    // Between them the cases cover a value joined by = or directly to -o, a value in capitals, the
    // prefixes --ad, --out and --pass, and -- to end the options before the log. The pointers lead
    // to the two reference runs, which outlive the loop.
    const struct {
        std::vector<std::string> args;
        const std::string* out;
        const char* svg; // the picture it writes, to compare with a.svg; null: none
    } cases[] = {
        {{log, "--adapter=ega", "--output=" + dir + "/b.svg"}, &base.out, "b.svg"},
        {{"--adapter=EGA", "-o" + dir + "/c.svg", log}, &base.out, "c.svg"},
        {{"--ad", "ega", "--out", dir + "/d.svg", "--", log}, &base.out, "d.svg"},
        {{log, "--pass-rate=60"}, &slow.out, nullptr},
        {{"--pass-rate", "60", log}, &slow.out, nullptr},
        {{log, "--pass=60"}, &slow.out, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const auto r = RunBinary(VANTOREL_DEBRIEF_BINARY, {}, c.args);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.out, *c.out);
        if (c.svg) {
            EXPECT_EQ(testing_support::ReadFile(dir + "/" + c.svg),
                      testing_support::ReadFile(dir + "/a.svg"));
        }
    }

    const auto version = RunBinary(VANTOREL_DEBRIEF_BINARY, {}, {"--version"});
    EXPECT_EQ(version.exitCode, 0);
    // The release is a string literal from the build, joined to its neighbours when compiled.
    EXPECT_EQ(version.out, "vantorel-debrief " VANTOREL_RELEASE "\n");
    EXPECT_EQ(RunBinary(VANTOREL_DEBRIEF_BINARY, {}, {"-V"}).out, version.out);

    const auto help = RunBinary(VANTOREL_DEBRIEF_BINARY, {}, {"--help"});
    EXPECT_EQ(help.exitCode, 0);
    std::istringstream lines(help.out);
    // Each line of the help has to fit an 80-column terminal with a column to spare.
    for (std::string line; std::getline(lines, line);) EXPECT_LT(line.size(), 80u) << line;
}

TEST(DebriefCommandLine, ABadArgumentIsOneLineWithTheHint) {
    const std::string log = debrief_test::Fly(debrief_test::NeverIntercepts);
    const std::string hint = "; try 'vantorel-debrief --help'\n";
    // The expected text leaves out the program's name and the hint, which are added in the
    // comparison. The last case gives the same log twice: it is the count that is refused, even
    // when both paths agree.
    const struct {
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {{log, "--adapter"}, "option '--adapter' needs a value"},
        {{log, "--adapter=cga"}, "--adapter must be vga, ega or hercules, not \"cga\""},
        {{log, "--version=2"}, "option '--version' takes no value"},
        {{log, "--colour=red"}, "unknown option '--colour'"},
        {{log, "-x"}, "unknown option '-x'"},
        {{log, log}, "one flight log at a time (" + log + " and " + log + " given)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const auto r = RunBinary(VANTOREL_DEBRIEF_BINARY, {}, c.args);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.out, "");
        // Compared whole, so any second line fails.
        EXPECT_EQ(r.err, "vantorel-debrief: " + c.err + hint);
    }
}

} // namespace
