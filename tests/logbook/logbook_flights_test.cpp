// The logbook as the trainer keeps it: a row after every drill, graded or abandoned, and no
// other output changed by it; nothing for a plain flight; a logbook that can't take the row
// costs the row alone, in one line on the console.
#include "judging/drill_kinds.h"
#include "judging/intercept_kinds.h"
#include "logbook/reader.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <vector>

using testing_support::ReadFile;
using testing_support::RunProgram;
using testing_support::RunResult;

using testing_support::Kind;

namespace criteria = judging::criteria;

namespace {

const std::string PassKeys = testing_support::TestPilotKeys("drill-pass");

// The test pilot's vor-outbound with seed 1, passed, with every output the trainer writes.
std::vector<std::string> PassedDrill(const std::string& dir) {
    return {"--drill=vor-outbound",           "--seed=1",
            "--keys=Enter " + PassKeys,       "--trace=" + dir + "/flight.csv",
            "--link=" + dir + "/flight.link", "--screenshot=" + dir + "/last.png"};
}

logbook::Logbook Read(const std::string& path) {
    logbook::Logbook book;
    std::string error;
    EXPECT_TRUE(logbook::ReadLogbook(path, book, error)) << error;
    EXPECT_TRUE(book.damaged.empty());
    return book;
}

std::string Absolute(const std::string& path) {
    char resolved[PATH_MAX];
    return realpath(path.c_str(), resolved) ? resolved : "";
}

bool Exists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

// Every output of a run: exit code, console, standard error and the files in its folder.
struct Outputs {
    RunResult run;
    std::string log, record, link, screen;
};

Outputs Fly(const std::string& dir, const std::string& logbook) {
    std::vector<std::string> args = PassedDrill(dir);
    args.push_back("--logbook=" + logbook);
    Outputs o;
    o.run = RunProgram({}, args);
    o.log = ReadFile(dir + "/flight.csv");
    o.record = ReadFile(dir + "/flight.csv.drill");
    o.link = ReadFile(dir + "/flight.link");
    o.screen = ReadFile(dir + "/last.png");
    return o;
}

} // namespace

TEST(LogbookFlight, ADrillAddsItsRowAndLeavesEveryOtherOutputAsWithoutALogbook) {
    const std::string none = testing_support::TempDir(), kept = testing_support::TempDir();
    const Outputs without = Fly(none, "none");
    const Outputs with = Fly(kept, kept + "/logbook.csv");
    ASSERT_EQ(without.run.exitCode, 0) << without.run.err;
    EXPECT_EQ(with.run.exitCode, 0);
    EXPECT_EQ(with.run.out, without.run.out);
    EXPECT_EQ(with.run.err, "");
    EXPECT_EQ(with.log, without.log);
    EXPECT_EQ(with.record, without.record);
    EXPECT_EQ(with.link, without.link);
    EXPECT_EQ(with.screen, without.screen);
    EXPECT_FALSE(with.log.empty() || with.record.empty() || with.link.empty());
    EXPECT_EQ(testing_support::FilesIn(none),
              (std::set<std::string>{"flight.csv", "flight.csv.drill", "flight.link", "last.png"}));

    // The row: the drill, its verdict and figures as the console told them, its length and
    // its files.
    const logbook::Logbook book = Read(kept + "/logbook.csv");
    ASSERT_EQ(book.entries.size(), 1u);
    const logbook::Entry& e = book.entries[0];
    EXPECT_EQ(e.drill, Kind("vor-outbound"));
    EXPECT_EQ(e.seed, 1u);
    EXPECT_EQ(e.task, "intercept the 110 radial outbound");
    EXPECT_TRUE(e.wind.Calm());
    EXPECT_TRUE(e.passed);
    EXPECT_NE(with.run.out.find("Verdict: pass"), std::string::npos);
    EXPECT_EQ(e.log, Absolute(kept + "/flight.csv"));
    EXPECT_EQ(e.link, Absolute(kept + "/flight.link"));
    // The last row of the log is the last pass, at the drill's 120 passes a second.
    const std::string last = with.log.substr(with.log.rfind('\n', with.log.size() - 2) + 1);
    EXPECT_NEAR(e.seconds, std::stod(last) / 120, 0.005);
    ASSERT_EQ(e.criteria.size(), 4u);
    EXPECT_NE(with.run.out.find("after 0:" + std::to_string(int(*e.criteria[0].figure))),
              std::string::npos);
    EXPECT_EQ(*e.Of(&criteria::InterceptAngle)->figure, 45);
    EXPECT_EQ(*e.Of(&criteria::OnCourse)->figure, 1);
}

TEST(LogbookFlight, AnAbandonedDrillIsKeptFailedAndAPlainFlightNotAtAll) {
    const std::string dir = testing_support::TempDir(), data = dir + "/data";
    const std::string book = data + "/vantorel/logbook.csv";
    const std::vector<std::string> defaultPlace = {"XDG_DATA_HOME=" + data};
    // A plain flight, Esc on the title page with a drill set: no row, no folder made.
    EXPECT_EQ(RunProgram(defaultPlace, {"--keys=Enter 8 wait:50 Esc"}).exitCode, 0);
    EXPECT_EQ(RunProgram(defaultPlace, {"--drill=hold", "--keys=Esc"}).exitCode, 0);
    EXPECT_FALSE(Exists(data));
    // A drill abandoned after its first passes: the folders made, a row failed.
    const RunResult r = RunProgram(defaultPlace, {"--drill=dme-arc", "--keys=Enter wait:5 Esc"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err, "");
    const logbook::Logbook kept = Read(book);
    ASSERT_EQ(kept.entries.size(), 1u);
    EXPECT_EQ(kept.entries[0].drill, Kind("dme-arc"));
    EXPECT_FALSE(kept.entries[0].passed);
    EXPECT_EQ(kept.entries[0].log, "");
    // Without XDG_DATA_HOME (or with an empty one), under the home folder.
    EXPECT_EQ(RunProgram({"XDG_DATA_HOME=", "HOME=" + dir}, {"--drill=hold", "--keys=Enter Esc"})
                  .exitCode,
              0);
    EXPECT_EQ(Read(dir + "/.local/share/vantorel/logbook.csv").entries.size(), 1u);
}

TEST(LogbookFlight, ALogbookThatCantTakeTheRowCostsTheRowAloneInOneLine) {
    const std::string dir = testing_support::TempDir();
    std::ofstream(dir + "/file") << "";
    const struct {
        const char* name;
        std::vector<std::string> environment;
        std::string says;
    } cases[] = {
        {"FullDisk",
         {"VANTOREL_LOGBOOK=/dev/full"},
         "writing /dev/full failed: No space left on device"},
        {"NoFolder",
         {"XDG_DATA_HOME=" + dir + "/file"},
         "can't make the folder " + dir + "/file/vantorel: Not a directory"},
    };
    const std::string none = testing_support::TempDir();
    const Outputs without = Fly(none, "none");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string at = testing_support::TempDir();
        std::vector<std::string> args = PassedDrill(at);
        const RunResult r = RunProgram(c.environment, args);
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.out, without.run.out + "This flight is not in the logbook: " + c.says + "\n");
        EXPECT_EQ(ReadFile(at + "/flight.csv"), without.log);
        EXPECT_EQ(ReadFile(at + "/flight.link"), without.link);
    }
}

TEST(LogbookFlight, AFileThatIsNoLogbookRefusesADrillBeforeAnythingIsWritten) {
    const std::string dir = testing_support::TempDir(), other = dir + "/notes.csv";
    std::ofstream(other) << "pass,key\n";
    const RunResult r = RunProgram({}, {"--drill=vor-inbound", "--logbook=" + other,
                                        "--trace=" + dir + "/flight.csv", "--keys=Enter Esc"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "vantorel: " + other +
                         " is not a logbook: its first line is not a logbook's header\n");
    EXPECT_EQ(testing_support::FilesIn(dir), std::set<std::string>{"notes.csv"});
    // A plain flight has no row to add: it flies.
    EXPECT_EQ(RunProgram({}, {"--logbook=" + other, "--keys=Enter Esc"}).exitCode, 0);
    EXPECT_EQ(ReadFile(other), "pass,key\n");
}

TEST(LogbookFlight, TwoTrainersFinishingAtOnceLeaveTwoWholeRowsAHundredTimes) {
    const std::string dir = testing_support::TempDir(), book = dir + "/logbook.csv";
    const std::vector<std::string> env = {"VANTOREL_VIDEO=headless", "VANTOREL_LOGBOOK=" + book,
                                          "VANTOREL_KEYS=Enter wait:30 Esc"};
    for (int round = 0; round < 100; ++round) {
        std::vector<int> pids;
        for (int trainer = 0; trainer < 2; ++trainer)
            pids.push_back(testing_support::Spawn({VANTOREL_BINARY, "--drill=station-passage",
                                                   "--seed=" + std::to_string(round * 2 + trainer)},
                                                  &env, "/dev/null"));
        for (const int pid : pids) ASSERT_EQ(testing_support::Reap(pid), 0);
    }
    const logbook::Logbook kept = Read(book);
    ASSERT_EQ(kept.entries.size(), 200u);
    std::set<uint64_t> seeds;
    for (const logbook::Entry& e : kept.entries) seeds.insert(e.seed);
    EXPECT_EQ(seeds.size(), 200u);
}
