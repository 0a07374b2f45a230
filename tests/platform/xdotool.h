#pragma once
// The program in a window under a virtual X server, driven as a user drives it: keys and the
// pointer through xdotool.

#include "support/test_support.h"

#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace xdotool {

struct Display {
    std::string name, dir;
    // Runs xdotool on the display to its end; true when it succeeded. Its output lands in
    // dir/out.
    bool Run(std::vector<std::string> argv) const {
        argv.insert(argv.begin(), "/usr/bin/xdotool");
        std::vector<std::string> env = {"PATH=/usr/bin:/bin", "DISPLAY=" + name};
        return testing_support::Reap(testing_support::Spawn(argv, &env, dir + "/out")) == 0;
    }
    // What the last Run wrote, its first line.
    std::string Said() const {
        const std::string out = testing_support::ReadFile(dir + "/out");
        return out.substr(0, out.find('\n'));
    }
};

// The program's environment on the display, the sanitizers' settings passed on.
inline std::vector<std::string> Environment(const std::string& display) {
    std::vector<std::string> env = {"PATH=/usr/bin:/bin", "DISPLAY=" + display};
    for (const char* pass : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"})
        if (const char* v = std::getenv(pass)) env.push_back(std::string(pass) + "=" + v);
    return env;
}

// Whether the program ended by itself within a minute; its exit code then goes to `code`.
inline bool EndsByItself(pid_t program, int& code) {
    using Clock = std::chrono::steady_clock;
    const auto giveUp = Clock::now() + std::chrono::seconds(60);
    while (Clock::now() < giveUp) {
        int status = 0;
        if (waitpid(program, &status, WNOHANG) == program) {
            code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    kill(program, SIGKILL);
    testing_support::Reap(program);
    return false;
}

// The id of the program's window ("Vantorel..."), once it has one; empty when it ended or a
// minute went by first.
inline std::string WindowOf(const Display& d, pid_t program) {
    using Clock = std::chrono::steady_clock;
    for (const auto giveUp = Clock::now() + std::chrono::seconds(60);
         Clock::now() < giveUp && waitpid(program, nullptr, WNOHANG) == 0;
         std::this_thread::sleep_for(std::chrono::milliseconds(200)))
        if (d.Run({"search", "--name", "^Vantorel"})) return d.Said();
    return {};
}

} // namespace xdotool
