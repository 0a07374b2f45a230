// The debrief: rows a second read and judged, and the picture of a ten-million-pass flight
// (its size, and the most memory the debrief took to make it).

#include "bench/programs.h"
#include "flightlog/log_reader.h"
#include "judging/judgement.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using bench::Start;
using bench::TempPath;

// A flight circling for passes passes, its log written through a pipe to consume.
pid_t Fly(uint64_t passes, const std::string& fifo) {
    return Start({VANTOREL_BINARY},
                 {"VANTOREL_VIDEO=headless",
                  "VANTOREL_KEYS=Enter 8*5 6 wait:" + std::to_string(passes) + " Esc",
                  "VANTOREL_TRACE=" + fifo});
}

void BM_DebriefReadAndJudge(benchmark::State& state) {
    // One million passes of the same circling flight, read from the file (in the page cache
    // after the first time) as the program reads it.
    const std::string path = TempPath("million.csv");
    int status = 0;
    waitpid(Fly(1'000'000, path), &status, 0);
    uint64_t rows = 0;
    for (auto _ : state) {
        judging::Judge judge;
        std::string error;
        if (!flightlog::ReadLogFile(
                path,
                [&](const flightlog::LogRow& r) {
                    judge.Take({r.pass, r.heading, r.distance, r.radial, r.obsCourse,
                                r.cdiDeflection, r.toFromFlag});
                    ++rows;
                },
                error))
            state.SkipWithError(error.c_str());
        judge.Finish();
    }
    std::remove(path.c_str());
    state.counters["rows_per_s"] = benchmark::Counter(double(rows), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DebriefReadAndJudge)->Unit(benchmark::kMillisecond)->MinTime(2)->UseRealTime();

void BM_DebriefTenMillionPassFlight(benchmark::State& state) {
    const std::string fifo = TempPath("log.fifo"), svg = TempPath("flight.svg");
    for (auto _ : state) {
        mkfifo(fifo.c_str(), 0600);
        const pid_t flight = Fly(10'000'000, fifo);
        const pid_t debrief = Start({DEBRIEF_BINARY, fifo, "-o", svg}, {});
        int status = 0;
        rusage usage{};
        waitpid(flight, &status, 0);
        wait4(debrief, &status, 0, &usage);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("debrief failed");
        struct stat st {};
        stat(svg.c_str(), &st);
        state.counters["svg_kB"] = double(st.st_size) / 1000;
        state.counters["debrief_max_rss_MB"] = double(usage.ru_maxrss) / 1024;
        std::remove(fifo.c_str());
        std::remove(svg.c_str());
    }
    state.counters["rows_per_s"] =
        benchmark::Counter(10'000'001.0 * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DebriefTenMillionPassFlight)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

} // namespace
