/*
 * Runs the debrief inside the test process on small logs written to a scratch directory, and
 * judges it by its exit code, the exact text on its two streams and the files left behind. Bad
 * logs come from a table of parameters, bad arguments from a loop, and two more tests send the
 * picture to standard output and into a pipe. The later tests go below the program: they feed
 * LogParser text directly, then hold the two file readers to the rows and the error that the
 * parser gives. The shared header and rows are cut and joined to make most of the faulty logs, so
 * a change to them moves the columns and line numbers expected.
 */
#include "debrief/debrief_main.h"
#include "flightlog/log_reader.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <set>

namespace {

struct Outcome {
    int code;
    std::string out, err;
};

// Rewinds first, because the run leaves the stream positioned after what it wrote. It also closes
// the stream, so it can be called once for each; a tmpfile is deleted by that close.
std::string Contents(std::FILE* f) {
    std::rewind(f);
    std::string text;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) text.append(buffer, n);
    std::fclose(f);
    return text;
}

// Takes the arguments by value so that the program's name can go in front as argv[0]. The pointers
// in argv lead into these strings, so args must not change once they are gathered. The closing
// null is not counted in argc, as for a real main.
Outcome Debrief(std::vector<std::string> args) {
    args.insert(args.begin(), "vantorel-debrief");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    const int code = debrief::RunDebrief(int(args.size()), argv.data(), out, err);
    return {code, Contents(out), Contents(err)};
}

// Leaves out names that begin with a dot, which drops the directory's own two entries. The set
// makes the comparison independent of the order readdir gives.
std::set<std::string> Files(const std::string& dir) {
    std::set<std::string> names;
    DIR* d = opendir(dir.c_str());
    while (dirent* e = readdir(d))
        if (e->d_name[0] != '.') names.insert(e->d_name);
    closedir(d);
    return names;
}

// Thirteen columns and the newline. The altitude cases cut that last character off to append
// columns of their own.
const std::string Header = "pass,key,aircraftX,aircraftY,heading,speed,turnRate,distance,radial,"
                           "relativeBearing,obsCourse,toFromFlag,cdiDeflection\n";
// The empty second field is a pass without a key, which the parser reports as -1.
const std::string Row0 = "0,,50,0,270,0,0,50,90,0,90,f,1620\n";
// The pass number is one digit, so "2" + Row1.substr(1) is the same row numbered 2. Its first 20
// characters end inside the speed, at "0.0", with no newline: a log that stops in the middle of a
// row.
const std::string Row1 = "1,56,50.01,0,270,0.01,0,50.01,90,0,90,f,1620\n";

struct BadLog {
    const char* name;
    std::string text;
    std::string error; // after "FILE"
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in BadLog's namespace. It
// keeps the log's text, binary bytes included, out of the test's output.
void PrintTo(const BadLog& b, std::ostream* os) {
    *os << b.name;
}

class BadInput : public testing::TestWithParam<BadLog> {};

// One line naming the file and the line, exit code 2, and the picture it was to replace
// left as it was, with no scratch file beside it.
TEST_P(BadInput, IsRefusedInOneLineAndLeavesNoFile) {
    const std::string dir = testing_support::TempDir();
    const std::string log = dir + "/flight.csv", svg = dir + "/flight.svg";
    // The unnamed stream is closed at the end of the statement, so the log is complete on disk
    // before the debrief opens it. Binary mode keeps the line ends as given.
    std::ofstream(log, std::ios::binary) << GetParam().text;
    std::ofstream(svg) << "earlier picture";
    const Outcome r = Debrief({log, "-o", svg});
    EXPECT_EQ(r.code, 2);
    // The whole of the error stream is compared, so a second line or a missing newline fails too.
    EXPECT_EQ(r.err, "vantorel-debrief: " + log + GetParam().error + "\n");
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(testing_support::ReadFile(svg), "earlier picture");
    EXPECT_EQ(Files(dir), (std::set<std::string>{"flight.csv", "flight.svg"}));
}

INSTANTIATE_TEST_SUITE_P(
    Logs, BadInput,
    testing::Values(
        BadLog{"Empty", "", ": empty file, not a flight log"},
        BadLog{"NotAFlightLog", "name,value\nwind,12\n",
               ":1: not a flight log (the first line is not its header)"},
        BadLog{"MissingColumn",
               "pass,key,aircraftX,aircraftY,heading,speed,turnRate,distance,radial,"
               "relativeBearing,toFromFlag,cdiDeflection\n0,,50,0,270,0,0,50,90,0,f,1620\n",
               ":1: missing column \"obsCourse\""},
        BadLog{"HeaderOnly", Header, ":2: no rows after the header"},
        BadLog{"TornRow", Header + Row0 + "1,56,50.01,0,27\n",
               ":3: torn row: 5 fields, the header has 13"},
        BadLog{"TornAtTheEnd", Header + Row0 + Row1.substr(0, 20),
               ":3: torn row: the log ends inside it"},
        BadLog{"NonNumeric", Header + Row0 + "1,56,50.01,0,east,0.01,0,50.01,90,0,90,f,1620\n",
               ":3: column \"heading\": \"east\" is not a number"},
        BadLog{"NumberWithTrailingText", Header + "0,,50,0,270,0,0,50,90,0,90,f,1620x\n",
               ":2: column \"cdiDeflection\": \"1620x\" is not a number"},
        BadLog{"NotFinite", Header + "0,,50,0,nan,0,0,50,90,0,90,f,1620\n",
               ":2: column \"heading\": \"nan\" is not a number"},
        BadLog{"BadFlag", Header + "0,,50,0,270,0,0,50,90,0,90,F,1620\n",
               ":2: column \"toFromFlag\": \"F\" is not f, t or n"},
        BadLog{"BadKey", Header + Row0 + "1,300,50.01,0,270,0.01,0,50.01,90,0,90,f,1620\n",
               ":3: column \"key\": \"300\" is not a key code"},
        BadLog{"PassMissing", Header + Row0 + "2" + Row1.substr(1),
               ":3: pass 2 where pass 1 was due"},
        BadLog{"AltitudeWithoutVerticalSpeed",
               Header.substr(0, Header.size() - 1) +
                   ",altitude\n0,,50,0,270,0,0,50,90,0,90,f,1620,1500\n",
               ":1: missing column \"verticalSpeed\", which goes with \"altitude\""},
        BadLog{"AltitudeNotANumber",
               Header.substr(0, Header.size() - 1) + ",altitude,verticalSpeed\n" +
                   "0,,50,0,270,0,0,50,90,0,90,f,1620,high,0\n",
               ":2: column \"altitude\": \"high\" is not a number"},
        BadLog{"BinaryJunk", std::string("\x89PNG\r\n\x1a\n\0\0", 10),
               ":1: not a flight log (the first line is not its header)"}),
    [](const testing::TestParamInfo<BadLog>& info) { return std::string(info.param.name); });

// The log here is a good one, so what is refused is the argument or the path. The parameterised
// tests run under the prefix Logs/, so this plain test can share the name BadInput with them.
TEST(BadInput, MissingFileBadOptionsAndAPictureThatCantBeWrittenAreRefused) {
    const std::string dir = testing_support::TempDir();
    const std::string log = dir + "/flight.csv";
    std::ofstream(log) << Header << Row0;
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    for (const Case& c : std::vector<Case>{
             {{dir + "/none.csv"}, "can't read " + dir + "/none.csv: No such file or directory"},
             {{}, "no flight log given"},
             {{log, "--pass-rate", "0"},
              "--pass-rate must be a number of passes a second above 0, not \"0\""},
             {{log, "--pass-rate", "fast"},
              "--pass-rate must be a number of passes a second above 0, not \"fast\""},
             {{log, "--adapter", "cga"}, "--adapter must be vga, ega or hercules, not \"cga\""},
             {{log, "-o"}, "-o needs a value"},
             {{log, "--colour"}, "unknown option '--colour'"},
             {{log, "-o", dir + "/gone/flight.svg"},
              "can't write " + dir + "/gone/flight.svg: No such file or directory"},
         }) {
        const Outcome r = Debrief(c.args);
        EXPECT_EQ(r.code, 2) << c.error;
        // Only the start is compared, because after a bad argument the message goes on with a hint
        // to try --help.
        EXPECT_EQ(r.err.rfind("vantorel-debrief: " + c.error, 0), 0u) << r.err;
        // The first newline must be the last character, which makes it one line. On an empty
        // stream both sides would be npos, so this relies on the check above.
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    }
    EXPECT_EQ(Files(dir), std::set<std::string>{"flight.csv"});
}

// With "-o -" standard output must hold nothing but the picture, from its XML declaration to its
// closing tag, so the words move to the other stream. Two passes are too few for any manoeuvre,
// hence the three lines that say nothing was found.
TEST(Output, PictureToStandardOutputPutsTheJudgementOnStandardError) {
    const std::string dir = testing_support::TempDir();
    std::ofstream(dir + "/flight.csv") << Header << Row0 << Row1;
    const Outcome r = Debrief({dir + "/flight.csv", "-o", "-"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out.rfind("<?xml", 0), 0u);
    EXPECT_EQ(r.out.substr(r.out.size() - 7), "</svg>\n");
    EXPECT_EQ(r.err,
              "No intercept: never established on a course.\nNo station passage.\nNo reversal.\n");
    const Outcome help = Debrief({"--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_EQ(help.out.rfind("Usage: vantorel-debrief", 0), 0u);
}

// A pipe named as the picture is written, not replaced by a file.
TEST(Output, APipeNamedAsThePictureGetsItAndStaysAPipe) {
    const std::string dir = testing_support::TempDir();
    std::ofstream(dir + "/flight.csv") << Header << Row0 << Row1;
    const std::string pipe = dir + "/picture";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    // The reading end is opened before the run: without a reader, opening the pipe to write would
    // block. O_NONBLOCK lets this open return although there is no writer yet. Nothing is read
    // until Debrief returns, so the picture has to fit in the pipe's buffer.
    const int reader = open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    const Outcome r = Debrief({dir + "/flight.csv", "-o", pipe});
    EXPECT_EQ(r.code, 0) << r.err;
    std::string got;
    char buffer[4096];
    // Ends at 0, the end of the file, once the debrief has closed its end and the buffer is
    // drained.
    for (ssize_t n; (n = read(reader, buffer, sizeof buffer)) > 0;) got.append(buffer, size_t(n));
    close(reader);
    EXPECT_EQ(got.rfind("<?xml", 0), 0u);
    struct stat st;
    ASSERT_EQ(stat(pipe.c_str(), &st), 0);
    // A picture renamed into place would leave a regular file under this name.
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_EQ(Files(dir), (std::set<std::string>{"flight.csv", "picture"}));
}

// Bytes arrive in any pieces: a row split between reads is read as if it came whole.
TEST(LogParser, ReadsTheSameRowsWhateverThePiecesTheBytesComeIn) {
    const std::string text = Header + Row0 + Row1 + "2,,50.02,0,270,0.01,0,50.02,90,0,90,t,1620\n";
    // Pieces of one byte put a break at every possible place, inside numbers and beside newlines;
    // the last size gives the whole text in one call.
    for (size_t piece : {size_t(1), size_t(7), size_t(64), text.size()}) {
        std::vector<flightlog::LogRow> rows;
        flightlog::LogParser parser("log", [&](const flightlog::LogRow& r) { rows.push_back(r); });
        for (size_t at = 0; at < text.size(); at += piece)
            ASSERT_TRUE(parser.Feed(std::string_view(text).substr(at, piece)));
        // Finish tells the parser that no more bytes will come; until then a row without its
        // newline could still be completed.
        ASSERT_TRUE(parser.Finish()) << parser.error();
        ASSERT_EQ(rows.size(), 3u) << piece;
        EXPECT_EQ(rows[1].key, 56);
        EXPECT_EQ(rows[0].key, -1);
        EXPECT_EQ(rows[2].aircraftX, 50.02);
        EXPECT_EQ(rows[2].toFromFlag, 't');
    }
}

// A flight with altitude logs two more columns, read wherever they stand; a log without them
// reads as it always did.
TEST(LogParser, ReadsTheAltitudeOfAFlightThatLogsIt) {
    const std::string withAltitude = "pass,key,aircraftX,aircraftY,heading,speed,turnRate,distance,"
                                     "radial,relativeBearing,obsCourse,toFromFlag,cdiDeflection,"
                                     "altitude,verticalSpeed\n";
    // The first log has neither column, so the flag is false and both figures are 0. The second is
    // 1500 ft after one pass at -100 ft/min: at 120 passes a second that is 100 / 7200, or 0.0139
    // ft lower. The third puts verticalSpeed second and altitude last, which only a lookup by
    // column name reads correctly.
    const struct {
        std::string text;
        bool logged;
        double altitude, verticalSpeed;
    } logs[] = {
        {Header + Row0, false, 0, 0},
        {withAltitude + "0,,50,0,270,0,0,50,90,0,90,f,1620,1499.9861111111111,-100\n", true,
         1499.9861111111111, -100},
        {"pass,verticalSpeed,key,aircraftX,aircraftY,heading,speed,turnRate,distance,radial,"
         "relativeBearing,obsCourse,toFromFlag,cdiDeflection,altitude\n"
         "0,300,,50,0,270,0,0,50,90,0,90,f,1620,0.5\n",
         true, 0.5, 300},
    };
    for (const auto& l : logs) {
        std::vector<flightlog::LogRow> rows;
        flightlog::LogParser parser("log", [&](const flightlog::LogRow& r) { rows.push_back(r); });
        ASSERT_TRUE(parser.Feed(l.text) && parser.Finish()) << parser.error();
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].altitudeLogged, l.logged) << l.text;
        EXPECT_EQ(rows[0].altitude, l.altitude) << l.text;
        EXPECT_EQ(rows[0].verticalSpeed, l.verticalSpeed) << l.text;
        EXPECT_EQ(rows[0].cdiDeflection, 1620) << l.text;
    }
}

} // namespace

namespace {

// A log long enough to take several buffers, read in pieces side by side: the same rows, in
// the same order, and the same first error as reading it line by line.
TEST(LogFile, ReadSideBySideGivesWhatALineByLineReadGives) {
    std::string log = Header;
    for (int pass = 0; pass < 150000; ++pass) {
        char row[160];
        // Seventeen significant digits bring a double back exactly, so rows can be compared with
        // ==. The longest row is well under the 160 bytes.
        std::snprintf(row, sizeof row, "%d,,%.17g,%.17g,270,0.01,0,%.17g,90,0,90,f,1620\n", pass,
                      50 + pass * 0.01, pass * 1e-7, 50 + pass * 0.01);
        log += row;
    }
    std::string torn = log;
    torn.insert(torn.find("\n123457,") + 9, "x"); // a bad number past the first two buffers
    const std::string dir = testing_support::TempDir();
    for (const std::string& text : {log, torn}) {
        std::ofstream(dir + "/flight.csv", std::ios::binary) << text;
        std::vector<double> byLine, sideBySide;
        // The one-letter name is what substr(1) later cuts from the error, to put the file's path
        // in its place.
        flightlog::LogParser parser(
            "f", [&](const flightlog::LogRow& r) { byLine.push_back(r.aircraftX); });
        const bool lineOk = parser.Feed(text) && parser.Finish();
        // Side by side, and on one thread alone as the page reads.
        for (const bool here : {false, true}) {
            sideBySide.clear();
            std::string error;
            // Appends without a lock, so the readers have to hand over rows one at a time and in
            // the log's order, however they share out the parsing.
            const auto take = [&](const flightlog::LogRow& r) {
                sideBySide.push_back(r.aircraftX);
            };
            const bool fileOk = here ? flightlog::ReadLogFileHere(dir + "/flight.csv", take, error)
                                     : flightlog::ReadLogFile(dir + "/flight.csv", take, error);
            EXPECT_EQ(fileOk, lineOk);
            // For the torn log this also requires the same rows to have been handed over before
            // the error as the parser gave.
            EXPECT_EQ(sideBySide, byLine);
            if (!lineOk) {
                EXPECT_EQ(error, dir + "/flight.csv" + parser.error().substr(1));
                EXPECT_NE(error.find(":123459: column \"aircraftX\""), std::string::npos) << error;
            }
        }
    }
}

} // namespace
