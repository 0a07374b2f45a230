// The replay of a one-hour flight (432,000 passes at 120 a second, circling, so that the DI
// card turns every tenth pass): how soon it shows its first screen from the log and from the
// link, how long End takes to the last screen, and the most memory it takes. The program is
// run as a user runs it, headless; each figure is the mean of five runs.

#include "bench/programs.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr const char* HourKeys = "Enter 8*5 6 wait:431993 Esc";

std::string TempPath(const char* name) {
    return bench::TempPath(std::string("replay-") + name);
}

// Runs the trainer with these options, its output thrown away; the seconds it took and its
// peak memory in megabytes.
bool Run(std::vector<std::string> args, double& seconds, double& megabytes) {
    args.insert(args.begin(), VANTOREL_BINARY);
    args.push_back("--video=headless");
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = bench::Start(args);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    megabytes = double(usage.ru_maxrss) / 1024;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

struct HourFlight {
    std::string log = TempPath("hour.csv"), link;
    HourFlight() {
        const std::string linkFile = TempPath("hour.link");
        double s = 0, mb = 0;
        if (!Run({"--keys=" + std::string(HourKeys), "--trace=" + log, "--link=" + linkFile}, s,
                 mb))
            return;
        std::ifstream in(linkFile);
        std::getline(in, link);
        std::remove(linkFile.c_str());
    }
    ~HourFlight() { std::remove(log.c_str()); }
};

const HourFlight& Hour() {
    static const HourFlight flight;
    return flight;
}

void Replay(benchmark::State& state, bool fromLink, const char* keys) {
    const HourFlight& hour = Hour();
    if (hour.link.empty()) {
        state.SkipWithError("the hour's flight could not be flown");
        return;
    }
    double megabytes = 0;
    for (auto _ : state) {
        double seconds = 0;
        if (!Run({"--replay=" + (fromLink ? hour.link : hour.log), std::string("--keys=") + keys},
                 seconds, megabytes))
            state.SkipWithError("the replay failed");
        state.SetIterationTime(seconds);
    }
    state.counters["max_rss_MB"] = megabytes;
}

// No keys: the first screen drawn, and the headless run ends.
void BM_ReplayHourLogStart(benchmark::State& state) {
    Replay(state, false, "");
}
void BM_ReplayHourLogToEnd(benchmark::State& state) {
    Replay(state, false, "End");
}
void BM_ReplayHourLinkStart(benchmark::State& state) {
    Replay(state, true, "");
}
void BM_ReplayHourLinkToEnd(benchmark::State& state) {
    Replay(state, true, "End");
}
BENCHMARK(BM_ReplayHourLogStart)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();
BENCHMARK(BM_ReplayHourLogToEnd)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();
BENCHMARK(BM_ReplayHourLinkStart)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();
BENCHMARK(BM_ReplayHourLinkToEnd)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();

} // namespace
