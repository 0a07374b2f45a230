// The instructor's placings in a log: found at exactly the passes they were made, never in a
// flight without them, however it was flown; and the debrief does not fly them.
#include "debrief/flights.h"
#include "flightlog/log_reader.h"
#include "flightlog/repositions.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace debrief_test;

// The passes whose rows show a placing.
std::vector<uint64_t> Placings(const std::string& path) {
    std::vector<uint64_t> passes;
    flightlog::LogRow before;
    std::string error;
    EXPECT_TRUE(flightlog::ReadLogFile(
        path,
        [&](const flightlog::LogRow& r) {
            if (r.pass > 0 && flightlog::Repositioned(before, r)) passes.push_back(r.pass);
            before = r;
        },
        error))
        << error;
    return passes;
}

TEST(Repositions, AreFoundWhereTheyWereMadeAndNowhereElse) {
    const struct {
        const char* what;
        std::string script;
        std::vector<std::string> options;
        std::vector<uint64_t> placings;
    } cases[] = {
        {"an intercept", Clean45, {}, {}},
        {"over the station", StationPassage, {}, {}},
        {"in a strong wind, circling", "Enter 8*30 6*20 wait:20000 Esc", {"--wind=270/50"}, {}},
        {"tail first, turning fast", "Enter 2*300 4*3000 wait:5000 6*9000 wait:5000 Esc", {}, {}},
        {"far out, fast", "Enter 8*100000 6*3 wait:20000 Esc", {}, {}},
        // 30, 61, 62 and 73: moved, moved again at once, turned on the spot, turned on the spot
        // as it flies past.
        {"placed",
         "Enter 8*5 6 wait:23 place:100,-50,180 wait:30 place:-60,20,090 place:-60,20,300 "
         "wait:10 place:-60,20,120 wait:5 Esc",
         {"--wind=200/20"},
         {30, 61, 62, 73}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Placings(Fly(c.script, c.options)), c.placings);
    }
}

// An intercept on the 090 radial outbound; placed further out on it, the aircraft is
// established again: two intercepts, the second from the placing on, not one flown through.
TEST(Repositions, EndTheInterceptUnderWayAndAreToldInTheJudgement) {
    const std::string script = "Enter 4*10 wait:35 6*10 8*20 wait:600 6*10 wait:80 4*10 "
                               "wait:560 4*10 wait:35 6*10 wait:1800 place:300,0,090 wait:1500 Esc";
    const std::string path = Fly(script);
    const auto debrief = testing_support::RunBinary(VANTOREL_DEBRIEF_BINARY, {}, {path});
    ASSERT_EQ(debrief.exitCode, 0) << debrief.err;
    const size_t first = debrief.out.find("\n   090  FROM   1315   0:10.9  135   45 deg");
    ASSERT_NE(first, std::string::npos) << debrief.out;
    const size_t second = debrief.out.find('\n', first + 1);
    EXPECT_EQ(debrief.out.substr(second, 43), "\n   090  FROM   3191   0:26.5  090    0 deg")
        << debrief.out;
    EXPECT_NE(debrief.out.find("Repositioned by the instructor at pass 3191 (0:26.5)\n"),
              std::string::npos)
        << debrief.out;
    EXPECT_EQ(Placings(path), std::vector<uint64_t>{3191});
}

} // namespace
