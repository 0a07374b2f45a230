// Every setting the program reads, tried with values it can't use: one line on stderr that
// names the setting, exit code 2, and nothing drawn, printed or written.

#include "support/test_support.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

using testing_support::RunProgram;

namespace {

struct Bad {
    const char* variable;
    std::string value;
};

// Each kind of bad value for each setting: empty, unknown words, negative, huge, not a number,
// a path in a folder that does not exist, a path that can't be a file.
std::vector<Bad> BadValues(const std::string& dir) {
    const std::string gone = dir + "/gone/";
    return {
        {"VANTOREL_VIDEO", ""},
        {"VANTOREL_VIDEO", "tv"},
        {"VANTOREL_VIDEO", "-1"},
        {"VANTOREL_ADAPTER", ""},
        {"VANTOREL_ADAPTER", "svga"},
        {"VANTOREL_ADAPTER", "9"},
        {"VANTOREL_ADAPTER", "-1"},
        {"VANTOREL_KEYS", "Enter F13"},
        {"VANTOREL_KEYS", "code:256"},
        {"VANTOREL_KEYS", "code:-1"},
        {"VANTOREL_KEYS", "code:x"},
        {"VANTOREL_KEYS", "wait:-1"},
        {"VANTOREL_KEYS", "wait:1.5"},
        {"VANTOREL_KEYS", "wait:99999999999999999999"},
        {"VANTOREL_KEYS", "8*0"},
        {"VANTOREL_KEYS", "8*-1"},
        {"VANTOREL_KEYS", "8*99999999999999999999"},
        {"VANTOREL_KEYS", "Enter shot:"},
        {"VANTOREL_KEYS", "Enter shot:" + gone + "a.png"},
        {"VANTOREL_KEYS", "Enter shot:" + dir},
        {"VANTOREL_SCREENSHOT", ""},
        {"VANTOREL_SCREENSHOT", gone + "a.png"},
        {"VANTOREL_SCREENSHOT", dir},
        {"VANTOREL_SCREENSHOT", dir + "/a/"},
        {"VANTOREL_TRACE", ""},
        {"VANTOREL_TRACE", gone + "log.csv"},
        {"VANTOREL_TRACE", dir},
        {"VANTOREL_TRACE", "/proc/vantorel-log.csv"},
        {"VANTOREL_PASS_RATE", ""},
        {"VANTOREL_PASS_RATE", "fast"},
        {"VANTOREL_PASS_RATE", "-1"},
        {"VANTOREL_PASS_RATE", "1.5"},
        {"VANTOREL_PASS_RATE", "100001"},
        {"VANTOREL_PASS_RATE", "99999999999999999999"},
        {"VANTOREL_FULLSCREEN", ""},
        {"VANTOREL_FULLSCREEN", "yes"},
        {"VANTOREL_FULLSCREEN", "2"},
        {"VANTOREL_FULLSCREEN", "-1"},
        {"VANTOREL_PHOSPHOR", ""},
        {"VANTOREL_PHOSPHOR", "blue"},
        {"VANTOREL_PHOSPHOR", "0"},
        {"VANTOREL_WIND", ""},
        {"VANTOREL_WIND", "storm"},
        {"VANTOREL_WIND", "-90/10"},
        {"VANTOREL_WIND", "400/10"},
        {"VANTOREL_WIND", "90/99999999999999999999"},
        {"VANTOREL_VOR", ""},
        {"VANTOREL_VOR", "old"},
        {"VANTOREL_PANEL", ""},
        {"VANTOREL_PANEL", "glass"},
        {"VANTOREL_PANEL", "hsi,"},
    };
}

TEST(BadSettings, EachGivesOneLineNamingItAndExitCode2WithNothingWritten) {
    const std::string dir = testing_support::TempDir();
    const std::string settings[] = {
        "VANTOREL_VIDEO", "VANTOREL_ADAPTER",   "VANTOREL_KEYS",       "VANTOREL_SCREENSHOT",
        "VANTOREL_TRACE", "VANTOREL_PASS_RATE", "VANTOREL_FULLSCREEN", "VANTOREL_PHOSPHOR",
        "VANTOREL_WIND",  "VANTOREL_VOR",       "VANTOREL_PANEL"};
    std::set<std::string> tried;
    for (const Bad& b : BadValues(dir)) {
        SCOPED_TRACE(std::string(b.variable) + "=" + b.value);
        tried.insert(b.variable);
        // Good file settings beside the bad one: a refused start must not write them either.
        std::vector<std::string> env = {std::string(b.variable) + "=" + b.value};
        if (b.variable != std::string("VANTOREL_KEYS")) env.push_back("VANTOREL_KEYS=Enter 8 Esc");
        if (b.variable != std::string("VANTOREL_SCREENSHOT"))
            env.push_back("VANTOREL_SCREENSHOT=" + dir + "/last.png");
        if (b.variable != std::string("VANTOREL_TRACE"))
            env.push_back("VANTOREL_TRACE=" + dir + "/log.csv");
        const auto r = RunProgram(env);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.out, "");
        // Named by the setting, or for a file by the path it was given.
        const bool named = r.err.find(b.variable) != std::string::npos ||
                           (!b.value.empty() && r.err.find(b.value) != std::string::npos);
        EXPECT_EQ(r.err.rfind("vantorel: ", 0), 0u) << r.err;
        EXPECT_TRUE(named) << r.err;
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
        EXPECT_EQ(testing_support::FilesIn(dir), std::set<std::string>{}) << r.err;
    }
    EXPECT_EQ(tried, std::set<std::string>(std::begin(settings), std::end(settings)));
}

bool IsCharacterDevice(const char* path) {
    struct stat st;
    return stat(path, &st) == 0 && S_ISCHR(st.st_mode);
}

// A screenshot aimed at a pipe or a device goes into it; the pipe or device stays.
TEST(BadSettings, PipesAndDevicesAreWrittenIntoNeverReplaced) {
    const std::string dir = testing_support::TempDir();
    const std::string pipe = dir + "/pipe";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0);
    const int reader = open(pipe.c_str(), O_RDONLY | O_NONBLOCK); // the program won't wait
    ASSERT_GE(reader, 0);
    const auto r = RunProgram({"VANTOREL_KEYS=Esc", "VANTOREL_SCREENSHOT=" + pipe});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    std::string got;
    char buffer[4096];
    for (ssize_t n; (n = read(reader, buffer, sizeof buffer)) > 0;) got.append(buffer, size_t(n));
    close(reader);
    EXPECT_EQ(got.substr(0, 8), "\x89PNG\r\n\x1A\n");
    struct stat st;
    ASSERT_EQ(lstat(pipe.c_str(), &st), 0);
    ASSERT_TRUE(S_ISFIFO(st.st_mode)) << "the pipe was replaced by a file";
    EXPECT_EQ(testing_support::FilesIn(dir), std::set<std::string>{"pipe"});

    // Only now that a pipe is known to stay: a device that takes nothing.
    ASSERT_TRUE(IsCharacterDevice("/dev/full"));
    const auto full = RunProgram({"VANTOREL_KEYS=Esc", "VANTOREL_SCREENSHOT=/dev/full"});
    EXPECT_EQ(full.err,
              "vantorel: writing the screenshot /dev/full failed: No space left on device\n");
    EXPECT_TRUE(IsCharacterDevice("/dev/full"));
}

TEST(BadSettings, AScreenshotThroughALinkReplacesTheFileAndKeepsTheLink) {
    const std::string dir = testing_support::TempDir();
    ASSERT_EQ(symlink("shots/last.png", (dir + "/link.png").c_str()), 0);
    ASSERT_EQ(mkdir((dir + "/shots").c_str(), 0755), 0);
    {
        std::FILE* old = std::fopen((dir + "/shots/last.png").c_str(), "w");
        ASSERT_TRUE(old);
        std::fclose(old);
    }
    const auto r = RunProgram({"VANTOREL_KEYS=Esc", "VANTOREL_SCREENSHOT=" + dir + "/link.png"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    struct stat st;
    ASSERT_EQ(lstat((dir + "/link.png").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    testing_support::PngImage png;
    EXPECT_TRUE(testing_support::ReadPng(dir + "/shots/last.png", png));
    EXPECT_EQ(testing_support::FilesIn(dir + "/shots"), std::set<std::string>{"last.png"});
}

} // namespace
