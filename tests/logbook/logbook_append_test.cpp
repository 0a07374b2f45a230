// Rows appended safely: whole or not at all, among several writers at once, on a disk that
// takes part of a row, after a torn row, never into another file; the default place's folders
// made.
#include "logbook/append.h"
#include "logbook/columns.h"
#include "logbook/reader.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>

using testing_support::ReadFile;
using testing_support::TempDir;

namespace {

// A row of a vor-outbound flight, its seed told apart, padded with its log's long name so that
// it is far longer than a pipe's atomic write or one block.
std::string Row(int seed, size_t logName = 0) {
    std::string row = "2026-03-01,10:00:00,vor-outbound," + std::to_string(seed) +
                      ",intercept the 110 radial outbound,calm,,,classic,,,120,60,pass,/f" +
                      std::string(logName, 'x') + ".csv,";
    // The row ends in empty criterion fields. A column pair whose second is empty adds two commas,
    // any other adds three, so the number of fields follows the same column list as the code under
    // test.
    for (const logbook::CriterionColumn* c : logbook::CriterionColumns())
        row += c->second.empty() ? ",," : ",,,";
    return row + "\n";
}

// Replaces whatever the file held. The stream is a temporary that closes at the end of the
// statement, so the text is in the file before the next call reads it.
void Write(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// EXPECT rather than ASSERT, since a function that returns a value can't use ASSERT. After a
// failed read the test goes on with the book as it stands.
logbook::Logbook Read(const std::string& path) {
    logbook::Logbook book;
    std::string error;
    EXPECT_TRUE(logbook::ReadLogbook(path, book, error)) << error;
    return book;
}

} // namespace

TEST(LogbookAppend, ANewLogbookGetsItsHeaderAndEachRowAfterIt) {
    const std::string path = TempDir() + "/logbook.csv";
    std::string error;
    ASSERT_TRUE(logbook::AppendRow(path, Row(1), false, error)) << error;
    ASSERT_TRUE(logbook::AppendRow(path, Row(2), false, error)) << error;
    EXPECT_EQ(ReadFile(path), logbook::HeaderLine() + Row(1) + Row(2));
}

TEST(LogbookAppend, ManyWritersAtOnceLeaveEveryRowWholeAndOneHeader) {
    const std::string path = TempDir() + "/logbook.csv";
    constexpr int Writers = 8, Rows = 100;
    // A starting gate: the children block reading this pipe, to which nothing is ever written,
    // until its last write end closes.
    int start[2];
    ASSERT_EQ(pipe(start), 0);
    std::vector<pid_t> writers;
    for (int w = 0; w < Writers; ++w) {
        const pid_t pid = fork();
        if (pid == 0) {
            // Each child must drop its inherited write end, or its own copy would keep the read
            // below from ever seeing the end of the pipe.
            close(start[1]);
            char go;
            if (read(start[0], &go, 1) != 0) _exit(3); // all start as the pipe closes
            std::string error;
            // Writer 3's row 7 has seed 307, so the seeds run from 0 to 799 without a repeat. The
            // 6000 characters of padding take each row past Linux's 4096-byte atomic pipe write.
            for (int r = 0; r < Rows; ++r)
                if (!logbook::AppendRow(path, Row(w * Rows + r, 6000), false, error)) _exit(1);
            // _exit leaves without running the exit handlers or flushing the stdio buffers copied
            // from the parent.
            _exit(0);
        }
        writers.push_back(pid);
    }
    close(start[0]);
    // Closing the parent's write end lets the writers go, so it comes after the last fork and
    // before the wait.
    close(start[1]);
    for (const pid_t pid : writers) EXPECT_EQ(testing_support::Reap(pid), 0);

    const logbook::Logbook book = Read(path);
    EXPECT_TRUE(book.damaged.empty());
    ASSERT_EQ(book.entries.size(), size_t(Writers * Rows));
    // With 800 entries and 800 flags, all set, each seed is there exactly once: a lost row can't
    // hide behind a doubled one.
    std::vector<bool> seen(Writers * Rows);
    for (const logbook::Entry& e : book.entries) seen.at(e.seed) = true;
    EXPECT_EQ(std::count(seen.begin(), seen.end(), true), Writers * Rows);
}

TEST(LogbookAppend, ADiskThatTakesPartOfTheRowLeavesTheLogbookAsItWas) {
    const std::string path = TempDir() + "/logbook.csv";
    std::string error;
    ASSERT_TRUE(logbook::AppendRow(path, Row(1), false, error)) << error;
    const std::string before = ReadFile(path);
    // The size limit is set in a child, so that it doesn't bind the test process and the tests
    // after it.
    const pid_t pid = fork();
    if (pid == 0) {
        // Room for a few bytes more, as on a disk nearly full.
        signal(SIGXFSZ, SIG_IGN);
        // Row(2) is longer than 40 bytes, so a write of it can only partly fit. With SIGXFSZ
        // ignored, a write at the limit fails with EFBIG instead of killing the child.
        const rlim_t size = rlim_t(before.size() + 40);
        const rlimit limit{size, size};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(3);
        std::string why;
        const bool taken = logbook::AppendRow(path, Row(2), false, why);
        // Exit 1 means the row was taken, 2 that it was refused for another reason, 3 above that
        // the limit could not be set.
        _exit(taken ? 1 : why.find("File too large") != std::string::npos ? 0 : 2);
    }
    EXPECT_EQ(testing_support::Reap(pid), 0);
    EXPECT_EQ(ReadFile(path), before);
}

TEST(LogbookAppend, ARowTornOffBeforeIsEndedAndStaysOneDamagedLine) {
    const std::string path = TempDir() + "/logbook.csv";
    // The cut falls inside the task, after "inter", so the torn line has neither all its fields
    // nor a newline.
    const std::string torn = Row(1).substr(0, 40);
    Write(path, logbook::HeaderLine() + torn);
    std::string error;
    ASSERT_TRUE(logbook::AppendRow(path, Row(2), false, error)) << error;
    EXPECT_EQ(ReadFile(path), logbook::HeaderLine() + torn + "\n" + Row(2));
    const logbook::Logbook book = Read(path);
    ASSERT_EQ(book.entries.size(), 1u);
    EXPECT_EQ(book.entries[0].seed, 2u);
    ASSERT_EQ(book.damaged.size(), 1u);
    EXPECT_EQ(book.damaged[0].line, 2u);
}

TEST(LogbookAppend, AFileThatIsNoLogbookTakesNoRow) {
    const std::string path = TempDir() + "/flight.csv";
    Write(path, "pass,key,aircraftX\n0,,50\n");
    std::string error;
    EXPECT_FALSE(logbook::MayTakeRows(path, error));
    EXPECT_EQ(error, path + " is not a logbook: its first line is not a logbook's header");
    // Cleared so that the message from MayTakeRows can't satisfy the check on AppendRow.
    error.clear();
    EXPECT_FALSE(logbook::AppendRow(path, Row(1), false, error));
    EXPECT_EQ(error, path + " is not a logbook: its first line is not a logbook's header");
    EXPECT_EQ(ReadFile(path), "pass,key,aircraftX\n0,,50\n");
    // Missing, empty and a logbook may take rows.
    for (const std::string& text : {std::string(), logbook::HeaderLine()}) {
        Write(path, text);
        EXPECT_TRUE(logbook::MayTakeRows(path, error));
    }
    EXPECT_TRUE(logbook::MayTakeRows(path + ".gone", error));
}

TEST(LogbookAppend, TheDefaultPlacesFoldersAreMadeForTheUserAlone) {
    const std::string dir = TempDir();
    const std::string path = dir + "/share/vantorel/logbook.csv";
    std::string error;
    // The third argument decides whether missing folders are made; without it the missing folder
    // is an error.
    EXPECT_FALSE(logbook::AppendRow(path, Row(1), false, error));
    EXPECT_EQ(error, "can't open " + path + ": No such file or directory");
    ASSERT_TRUE(logbook::AppendRow(path, Row(1), true, error)) << error;
    EXPECT_EQ(Read(path).entries.size(), 1u);
    struct stat st;
    ASSERT_EQ(stat((dir + "/share/vantorel").c_str(), &st), 0);
    // The mask drops the file type bits from st_mode and leaves the permissions.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // A file where a folder must be.
    Write(dir + "/file", "");
    EXPECT_FALSE(logbook::AppendRow(dir + "/file/vantorel/logbook.csv", Row(1), true, error));
    EXPECT_EQ(error, "can't make the folder " + dir + "/file/vantorel: Not a directory");
}
