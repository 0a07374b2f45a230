#pragma once
// What the benchmarks that run the programs as a user runs them share: starting one, and the
// scratch files they write.

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace bench {

// Starts a program with extra "NAME=value" settings and its output thrown away; no flight it
// flies goes into the logbook.
inline pid_t Start(std::vector<std::string> args, const std::vector<std::string>& settings = {}) {
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("VANTOREL_LOGBOOK", "none", 0);
        for (const std::string& s : settings) putenv(const_cast<char*>(s.c_str()));
        const int devNull = open("/dev/null", O_RDWR);
        dup2(devNull, 0);
        dup2(devNull, 1);
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    return pid;
}

// A scratch file of this run's own, in TMPDIR or /tmp.
inline std::string TempPath(const std::string& name) {
    return std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") +
           "/vantorel-bench-" + std::to_string(getpid()) + "-" + name;
}

} // namespace bench
