// What a pass of the main loop costs, set against the four library calls every pass must make
// (square root, arctangent, cosine and sine in the flight step), measured in the same run.

#include "judging/drill_kinds.h"
#include "model/altitude.h"
#include "model/drill.h"
#include "model/state.h"
#include "model/wind.h"
#include "panel/adf_needle.h"
#include "panel/readouts.h"
#include "panel/vor_display.h"
#include "platform/math/trig.h"
#include "platform/screen/graphics.h"
#include "platform/system.h"
#include "platform/video.h"
#include "shell/drill_run.h"
#include "shell/program.h"
#include "shell/start_graphics.h"
#include "shell/title_screen.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

platform::Settings Headless(std::vector<platform::ScriptItem> keys) {
    platform::Settings s;
    s.video = platform::Video::Headless;
    s.adapter = VGA;
    s.keys = std::move(keys);
    return s;
}

// The program up to its first pass, on VGA, with no key ever waiting.
void StartStandingStill() {
    platform::Initialise(Headless({platform::KeyItem(13), platform::WaitItem(UINT64_MAX)}));
    shell::StartGraphics();
    shell::RunTitleScreen();
    shell::StartFlight();
    shell::RunPass();
}

void BM_FourLibraryCalls(benchmark::State& state) {
    double x = 50.0;
    for (auto _ : state) {
        double v = std::sqrt(x * x + 1.0) + platform::math::Atan(x * 0.001) +
                   platform::math::Cos(x * 0.0174532925) + platform::math::Sin(x * 0.0174532925);
        benchmark::DoNotOptimize(v);
        x += 1e-9;
    }
}
BENCHMARK(BM_FourLibraryCalls);

// 1. A pass in which nothing is redrawn.
void BM_PassStandingStill(benchmark::State& state) {
    StartStandingStill();
    for (auto _ : state) shell::RunPass();
}
BENCHMARK(BM_PassStandingStill);

// 1b. The same pass in calm air and in a wind, the aircraft put back in place before each so
// that neither redraws: the two differ by the wind's step alone. Repeated, the fastest counts.
void StillPassHeldInPlace(benchmark::State& state, const model::Wind& wind) {
    StartStandingStill();
    model::SetWind(wind);
    const double x = model::aircraftX, y = model::aircraftY;
    for (auto _ : state) {
        model::aircraftX = x;
        model::aircraftY = y;
        shell::RunPass();
    }
    model::SetWind({});
}
void BM_PassCalmHeldInPlace(benchmark::State& state) {
    StillPassHeldInPlace(state, {});
}
void BM_PassInAWindHeldInPlace(benchmark::State& state) {
    StillPassHeldInPlace(state, {240, 15});
}
BENCHMARK(BM_PassCalmHeldInPlace)->Repetitions(7);
BENCHMARK(BM_PassInAWindHeldInPlace)->Repetitions(7);

// 1c. The still pass held in place with altitude and without: descending at 500 ft/min with
// the clock running, the altitude and the clock put back as well, so that the readouts are
// checked every pass and never rewritten; without, the same with the vertical dimension off.
// The two take turns in blocks of passes, so that both meet the same load on a shared
// machine; the fastest block of each counts.
void BM_PassWithAltitudeAgainstWithout(benchmark::State& state) {
    StartStandingStill();
    model::StartAltitude(1500.25);
    model::SetVerticalSpeed(-500);
    model::StartClock(120);
    shell::RunPass(); // the readouts' first drawing
    const double x = model::aircraftX, y = model::aircraftY, feet = model::altitude;
    const uint64_t clock = model::clockPasses;
    constexpr int Block = 20000;
    double fastest[2] = {1e9, 1e9}; // ns a pass: without, with
    for (auto _ : state) {
        for (const bool flown : {false, true}) {
            model::altitudeFlown = flown;
            const auto start = std::chrono::steady_clock::now();
            for (int i = 0; i < Block; ++i) {
                model::aircraftX = x;
                model::aircraftY = y;
                model::altitude = feet;
                model::clockPasses = clock;
                shell::RunPass();
            }
            const std::chrono::duration<double, std::nano> took =
                std::chrono::steady_clock::now() - start;
            fastest[flown] = std::min(fastest[flown], took.count() / Block);
        }
    }
    model::InitSimulation();
    state.counters["without_ns"] = fastest[0];
    state.counters["with_ns"] = fastest[1];
}
BENCHMARK(BM_PassWithAltitudeAgainstWithout)->Iterations(400)->Unit(benchmark::kMillisecond);

// 2. A pass in which the rounded heading changes: the DI card turns and the symbol is redrawn.
void BM_PassHeadingChanges(benchmark::State& state) {
    StartStandingStill();
    model::turnRate = 1.0;
    for (auto _ : state) shell::RunPass();
}
BENCHMARK(BM_PassHeadingChanges);

// 2b. The same on the HSI panel, where its card turns with the DI's and its course picture
// with it, set against the classic panel's; repeated, the fastest counts.
void PassHeadingChangesOn(benchmark::State& state, platform::PanelChoice panel) {
    shell::ChooseConditions({{}, false, std::nullopt, model::VorReceiver::Classic, panel});
    StartStandingStill();
    model::turnRate = 1.0;
    for (auto _ : state) shell::RunPass();
    shell::ChooseConditions({});
}
void BM_PassHeadingChangesClassicPanel(benchmark::State& state) {
    PassHeadingChangesOn(state, {});
}
void BM_PassHeadingChangesHsiPanel(benchmark::State& state) {
    PassHeadingChangesOn(state, {true, false});
}
BENCHMARK(BM_PassHeadingChangesClassicPanel)->Repetitions(7);
BENCHMARK(BM_PassHeadingChangesHsiPanel)->Repetitions(7);

// 3. Single instrument updates, each forced to redraw by moving its value.
void BM_AdfNeedleUpdate(benchmark::State& state) {
    StartStandingStill();
    double b = 0;
    for (auto _ : state) {
        b = b >= 359 ? 0 : b + 1;
        model::relativeBearing = b;
        panel::UpdateAdfNeedle();
    }
}
BENCHMARK(BM_AdfNeedleUpdate);

void BM_VorNeedleAndFlagUpdate(benchmark::State& state) {
    StartStandingStill();
    bool from = false;
    for (auto _ : state) {
        from = !from;
        model::cdiDeflection = from ? 1620 : 1629;
        model::toFromFlag = from ? 'f' : 't';
        panel::UpdateVorDisplay();
    }
}
BENCHMARK(BM_VorNeedleAndFlagUpdate);

void BM_DmeReadoutUpdate(benchmark::State& state) {
    StartStandingStill();
    double d = 0;
    for (auto _ : state) {
        d = d > 19000 ? 0 : d + 20;
        model::distance = d;
        panel::UpdateDmeReadout();
    }
}
BENCHMARK(BM_DmeReadoutUpdate);

void BM_ObsReadoutUpdate(benchmark::State& state) {
    StartStandingStill();
    double c = 2;
    for (auto _ : state) {
        c = c >= 360 ? 2 : c + 2;
        model::obsCourse = c;
        panel::UpdateObsReadout();
    }
}
BENCHMARK(BM_ObsReadoutUpdate);

// 4. The whole VGA screen, a flight's first picture on it, in the window's pixel format.
void BM_VgaScreenToWindowPixels(benchmark::State& state) {
    StartStandingStill();
    std::vector<uint32_t> window(size_t(platform::ScreenWidth()) * platform::ScreenHeight());
    for (auto _ : state) {
        platform::video::ConvertScreen(window.data());
        benchmark::DoNotOptimize(window.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_VgaScreenToWindowPixels)->Unit(benchmark::kMicrosecond);

// 5. The whole program, headless and unpaced, over a long scripted flight.
void WholeFlight(benchmark::State& state, bool moving, const model::Wind& wind = {}) {
    constexpr uint64_t Passes = 20'000'000;
    std::string error;
    const std::string script = std::string("Enter ") + (moving ? "8*5 6 " : "") +
                               "wait:" + std::to_string(Passes) + " Esc";
    const std::vector<platform::ScriptItem> keys = *platform::ParseKeyScript(script, error);
    // The closing notice goes to the console; keep it out of the figures.
    std::fflush(stdout);
    const int console = dup(1);
    const int devNull = open("/dev/null", O_WRONLY);
    dup2(devNull, 1);
    shell::ChooseDrill(std::nullopt);
    shell::ChooseConditions({wind, false, std::nullopt, model::VorReceiver::Classic});
    for (auto _ : state) shell::RunProgram(Headless(keys));
    shell::ChooseConditions({});
    std::fflush(stdout);
    dup2(console, 1);
    close(devNull);
    close(console);
    state.counters["passes_per_s"] =
        benchmark::Counter(double(Passes) * state.iterations(), benchmark::Counter::kIsRate);
}
void BM_ProgramStandingStill(benchmark::State& state) {
    WholeFlight(state, false);
}
void BM_ProgramMovingAndTurning(benchmark::State& state) {
    WholeFlight(state, true);
}
void BM_ProgramMovingAndTurningInAWind(benchmark::State& state) {
    WholeFlight(state, true, {240, 15});
}
BENCHMARK(BM_ProgramStandingStill)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ProgramMovingAndTurning)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ProgramMovingAndTurningInAWind)->Unit(benchmark::kMillisecond)->Iterations(1);

// A hold's start drawn from its seed, seed after seed: its approach worked out until it calls
// for the entry drawn with 30 s to the station, which for a teardrop or a parallel entry takes
// thousands of tries.
void BM_HoldStartDrawn(benchmark::State& state) {
    uint64_t seed = 0;
    const model::DrillKind hold = *judging::DrillKindNamed("hold");
    for (auto _ : state) benchmark::DoNotOptimize(judging::DrillStartFor(hold, seed++));
}
BENCHMARK(BM_HoldStartDrawn)->Unit(benchmark::kMillisecond)->Iterations(2000);

// Keeps each benchmark's time per iteration so the figures can be set against each other.
class FigureReporter : public benchmark::ConsoleReporter {
  public:
    std::map<std::string, double> nanoseconds, passesPerSecond, counters;
    std::map<std::string, double> fastest; // repeated benchmarks by their own name
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && run.repetitions > 1) {
                const std::string name =
                    run.benchmark_name().substr(0, run.benchmark_name().find('/'));
                const double ns = run.GetAdjustedRealTime() * 1e9 /
                                  benchmark::GetTimeUnitMultiplier(run.time_unit);
                auto [it, fresh] = fastest.emplace(name, ns);
                if (!fresh) it->second = std::min(it->second, ns);
            }
            nanoseconds[run.benchmark_name()] =
                run.GetAdjustedRealTime() * 1e9 / benchmark::GetTimeUnitMultiplier(run.time_unit);
            if (auto it = run.counters.find("passes_per_s"); it != run.counters.end())
                passesPerSecond[run.benchmark_name()] = it->second;
            // Counters by the benchmark's own name, whatever its run options add to it.
            const std::string name = run.benchmark_name();
            for (const auto& [counter, value] : run.counters)
                counters[name.substr(0, name.find('/')) + "." + counter] = value;
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

void PrintFigures(FigureReporter& r) {
    auto ns = [&](const char* name) {
        auto it = r.nanoseconds.find(name);
        return it == r.nanoseconds.end() ? 0.0 : it->second;
    };
    auto rate = [&](const char* name) {
        auto it = r.passesPerSecond.find(name);
        return it == r.passesPerSecond.end() ? 0.0 : it->second;
    };
    const double calls = ns("BM_FourLibraryCalls");
    std::printf("\n| Figure | Measured | Goal |\n|---|---|---|\n");
    std::printf("| still pass / four library calls | %.2f (%.1f ns / %.1f ns) | <= 1.5 |\n",
                ns("BM_PassStandingStill") / calls, ns("BM_PassStandingStill"), calls);
    const double calm = r.fastest["BM_PassCalmHeldInPlace"],
                 windy = r.fastest["BM_PassInAWindHeldInPlace"];
    std::printf("| still pass in a wind / in calm air | %.3f (%.1f ns / %.1f ns) | <= 1.05 |\n",
                calm > 0 ? windy / calm : 0.0, windy, calm);
    const double with = r.counters["BM_PassWithAltitudeAgainstWithout.with_ns"],
                 without = r.counters["BM_PassWithAltitudeAgainstWithout.without_ns"];
    std::printf("| still pass with altitude / without | %.3f (%.1f ns / %.1f ns) | <= 1.05 |\n",
                without > 0 ? with / without : 0.0, with, without);
    std::printf("| pass with the heading changing | %.2f us | <= 10 us |\n",
                ns("BM_PassHeadingChanges") / 1000);
    const double hsi = r.fastest["BM_PassHeadingChangesHsiPanel"],
                 classic = r.fastest["BM_PassHeadingChangesClassicPanel"];
    std::printf("| the same, HSI panel / classic panel | %.2f (%.2f us / %.2f us) | <= 2 |\n",
                classic > 0 ? hsi / classic : 0.0, hsi / 1000, classic / 1000);
    std::printf("| ADF needle update | %.0f ns | |\n", ns("BM_AdfNeedleUpdate"));
    std::printf("| VOR needle and flag update | %.0f ns | |\n", ns("BM_VorNeedleAndFlagUpdate"));
    std::printf("| DME readout update | %.0f ns | |\n", ns("BM_DmeReadoutUpdate"));
    std::printf("| OBS readout update | %.0f ns | |\n", ns("BM_ObsReadoutUpdate"));
    std::printf("| VGA screen to window pixels | %.3f ms | <= 0.3 ms |\n",
                ns("BM_VgaScreenToWindowPixels") / 1e6);
    const double still = rate("BM_ProgramStandingStill/iterations:1");
    std::printf("| program standing still | %.2f M passes/s, %.2f x four calls | <= 1.5 x |\n",
                still / 1e6, still > 0 ? (1e9 / still) / calls : 0.0);
    std::printf("| program moving and turning | %.2f M passes/s | >= 1 M/s |\n",
                rate("BM_ProgramMovingAndTurning/iterations:1") / 1e6);
    std::printf("| program moving and turning in a wind | %.2f M passes/s | >= 1 M/s |\n",
                rate("BM_ProgramMovingAndTurningInAWind/iterations:1") / 1e6);
    std::printf("| a hold's start drawn from its seed | %.2f ms | |\n",
                ns("BM_HoldStartDrawn/iterations:2000") / 1e6);
    auto counter = [&](const char* name) { return r.counters[name]; };
    std::printf("| debrief: rows read and judged | %.2f M rows/s | >= 5 M/s |\n",
                counter("BM_DebriefReadAndJudge.rows_per_s") / 1e6);
    std::printf("| debrief: SVG of a 10 M pass flight | %.1f kB, %.1f MB memory at most | < 500 kB "
                "|\n",
                counter("BM_DebriefTenMillionPassFlight.svg_kB"),
                counter("BM_DebriefTenMillionPassFlight.debrief_max_rss_MB"));
    // The replay's runs: each to its first screen and out, or to the last screen (End) and out.
    const auto run = [&](const char* name) { return ns(name) / 1e9; };
    const double logStart = run("BM_ReplayHourLogStart/iterations:5/manual_time");
    const double linkStart = run("BM_ReplayHourLinkStart/iterations:5/manual_time");
    std::printf("| replay: one-hour log to its first screen | %.2f s, %.0f MB memory at most | "
                "<= 0.5 s |\n",
                logStart, counter("BM_ReplayHourLogStart.max_rss_MB"));
    std::printf("| replay: End on it, to the last screen | %.2f s more | <= 1 s |\n",
                run("BM_ReplayHourLogToEnd/iterations:5/manual_time") - logStart);
    std::printf("| replay: its link, flown again, to the first screen | %.2f s, %.0f MB memory at "
                "most | <= 0.5 s |\n",
                linkStart, counter("BM_ReplayHourLinkStart.max_rss_MB"));
    std::printf("| replay: End on it, to the last screen | %.2f s more | <= 1 s |\n",
                run("BM_ReplayHourLinkToEnd/iterations:5/manual_time") - linkStart);
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    PrintFigures(reporter);
    return 0;
}
