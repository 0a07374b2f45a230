#include "shell/replay.h"

#include "flightlog/flight_link.h"
#include "judging/drill_kinds.h"
#include "judging/drill_text.h"
#include "model/pixel_ratio.h"
#include "model/state.h"
#include "panel/first_draw.h"
#include "panel/map_plot.h"
#include "panel/setup_panel.h"
#include "panel/shown_copies.h"
#include "panel/trig_tables.h"
#include "platform/console/console.h"
#include "platform/input/keyboard.h"
#include "platform/screen/graphics.h"
#include "platform/system.h"
#include "shell/drill_run.h"
#include "shell/flight_log.h"
#include "shell/notices.h"
#include "shell/program.h"
#include "shell/replay_tape.h"
#include "shell/start_graphics.h"
#include "shell/title_bar.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace shell {

namespace {

constexpr int SlowestSpeed = -3, FastestSpeed = 6; // 1/8x to 64x
constexpr int TwoCodes = 256;                      // a key without a character: 256 + scan code
constexpr int RightKey = TwoCodes + 77, HomeKey = TwoCodes + 71, EndKey = TwoCodes + 79;

struct Player {
    Player(const ReplayTape& t, int rate) : tape(t), clockRate(rate) {}

    const ReplayTape& tape;
    int clockRate;
    uint64_t pass = 0;
    size_t next = 1; // the stretch a later pass may begin
    int speed = 0;
    unsigned slowTicks = 0;
    bool stopped = false;
    std::string status;
    std::optional<judging::DrillProgress> progress; // as shown
};

// Where the drill stood at the pass on the screen, as the flight showed it then.
void ShowProgress(Player& p) {
    const auto progress = p.tape.ProgressAt(p.pass);
    if (!progress || progress == p.progress) return;
    p.progress = progress;
    ShowDrillProgress(*progress);
}

// The panel as the flight's first full draw left it, from the state of pass 0.
void StartAgain(Player& p) {
    p.tape.Restore(0);
    DrawPanelAfresh();
    panel::DrawMovingParts();
    p.pass = 0;
    p.next = 1;
    ShowProgress(p);
}

void StepPass(Player& p) {
    ++p.pass;
    if (p.next < p.tape.Stretches() && p.tape.FirstPassOf(p.next) == p.pass) {
        p.tape.Restore(p.next++);
        UpdatePanel();
    }
}

// The passes in between are drawn, not shown: the screen goes out at the next poll.
void GoToEnd(Player& p) {
    while (p.next < p.tape.Stretches()) {
        p.tape.Restore(p.next++);
        UpdatePanel();
    }
    p.pass = p.tape.LastPass();
}

// One keystroke; false for Esc.
bool TakeKey(Player& p, int code) {
    switch (code) {
    case 27: return false;
    case ' ': p.stopped = !p.stopped; break;
    case '+':
    case '=': p.speed = std::min(p.speed + 1, FastestSpeed); break;
    case '-': p.speed = std::max(p.speed - 1, SlowestSpeed); break;
    case RightKey:
        if (p.stopped && p.pass < p.tape.LastPass()) StepPass(p);
        break;
    case HomeKey: StartAgain(p); break;
    case EndKey: GoToEnd(p); break;
    default: break;
    }
    return true;
}

// One poll's worth of the flight: 2^speed passes, or below 1x one pass every 2^-speed polls.
void Advance(Player& p) {
    if (p.stopped || p.pass == p.tape.LastPass()) return;
    if (p.speed < 0) {
        if (++p.slowTicks < (1u << -p.speed)) return;
        p.slowTicks = 0;
        StepPass(p);
        return;
    }
    for (uint64_t n = 0; n < (uint64_t(1) << p.speed) && p.pass < p.tape.LastPass(); ++n)
        StepPass(p);
}

void ShowStatus(Player& p) {
    ShowProgress(p);
    std::string status = ReplayStatus(p.pass, p.tape.LastPass(), p.clockRate, p.speed, p.stopped);
    if (status == p.status) return;
    p.status = std::move(status);
    platform::SetStatus("replay", {p.status});
}

std::string Clock(uint64_t pass, int rate) {
    return judging::ClockText(pass / uint64_t(rate));
}

int Replay(const platform::Settings& settings, const flightlog::FlightLink* link, ReplayTape& tape,
           int clockRate) {
    platform::Initialise(settings);
    if (!StartGraphics()) {
        WriteUnsupportedNotice();
        CloseFlightLog();
        return FlightLogFailed() ? 2 : 0;
    }
    // What the title page would have set up for the panel: the mode, its aspect, the tables.
    // The aircraft is shown as flown, under the hood or not.
    SetGraphMode(graphMode);
    panel::mapSymbolHidden = false;
    model::ComputeAspectRatio();
    panel::FillTrigTables();
    if (link) FlyLinkTape(*link, tape);
    CloseFlightLog();

    platform::SetWindowTitle(judging::RunTitle(ChosenRun()));
    Player p(tape, clockRate);
    StartAgain(p);
    for (;;) {
        if (KeyPressed()) {
            int code = ReadKey();
            if (code == 0) code = TwoCodes + ReadKey();
            if (!TakeKey(p, code)) break;
        }
        Advance(p);
        ShowStatus(p);
        platform::PacePass();
    }

    CloseGraph();
    ClrScr();
    WriteClosingNotice();
    WriteDrillVerdict();
    return FlightLogFailed() || platform::ScreenshotFailed() || platform::DisplayLost() ? 2 : 0;
}

const char* AdapterName(int16_t driver) {
    return driver == EGA ? "ega" : driver == HercMono ? "hercules" : "vga";
}

} // namespace

std::string ReplayStatus(uint64_t pass, uint64_t lastPass, int clockRate, int speed, bool stopped) {
    const std::string times =
        speed < 0 ? "1/" + std::to_string(1 << -speed) : std::to_string(1 << speed);
    return "replay " + Clock(pass, clockRate) + " of " + Clock(lastPass, clockRate) + " \u00d7" +
           times + (stopped ? ", paused" : "");
}

int RunReplayOrExit(const CommandLine& line, platform::Settings settings,
                    platform::SettingErrors errors) {
    const auto fail = [&](const char* variable, const std::string& message) {
        errors.push_back({variable, message});
    };
    const std::string source = line.Value("VANTOREL_REPLAY");
    if (source.empty())
        fail("VANTOREL_REPLAY", "VANTOREL_REPLAY must name a flight log or hold a link, not \"\"");
    // A replay shows its flight's own drill, writes no link, and a log's replay no log.
    for (const char* variable :
         {"VANTOREL_DRILL", "VANTOREL_SEED", "VANTOREL_HOOD", "VANTOREL_LINK"})
        if (line.Value(variable))
            fail(variable,
                 std::string(variable) +
                     " does not go with a replay, which shows its flight as it was flown");
    // A link given itself, or in a file as --link writes it.
    std::string linkText = source, linkFile;
    bool isLink = flightlog::IsLink(source);
    if (!isLink && !source.empty()) {
        if (const auto text = flightlog::LinkInFile(source)) {
            linkText = *text;
            linkFile = source;
            isLink = true;
        }
    }
    if (!isLink && line.Value("VANTOREL_TRACE"))
        fail("VANTOREL_TRACE", "VANTOREL_TRACE goes with the replay of a link, whose flight it "
                               "logs; a log's replay has its log already");
    else if (isLink)
        ClaimFlightLog(line.Lookup(), errors);

    flightlog::FlightLink link;
    ReplayTape tape;
    std::string error;
    int flightRate = settings.passRate;
    const bool adapterGiven = line.Value("VANTOREL_ADAPTER") &&
                              std::none_of(errors.begin(), errors.end(), [](const auto& e) {
                                  return e.variable == "VANTOREL_ADAPTER";
                              });
    if (isLink && !flightlog::ReadLink(linkText, link, error)) {
        fail("VANTOREL_REPLAY", linkFile.empty() ? error : linkFile + ": " + error);
    } else if (isLink) {
        const int16_t driver = link.adapter == 'e' ? EGA : link.adapter == 'h' ? HercMono : VGA;
        if (adapterGiven && settings.adapter != driver)
            fail("VANTOREL_ADAPTER", std::string("VANTOREL_ADAPTER can't be set for this link: "
                                                 "its flight was flown on ") +
                                         AdapterName(driver) + ", where it replays");
        settings.adapter = driver;
        ChooseDrill(link.drill ? std::optional(judging::DrillStartFor(*link.drill, link.seed))
                               : std::nullopt,
                    link.passRate);
        ChooseConditions({link.wind, link.windHidden,
                          link.windHidden ? std::optional(link.seed) : std::nullopt, link.receiver,
                          link.panel, link.hood});
        flightRate = link.passRate;
    } else if (!source.empty() && (!ChooseDrillOfLog(source, flightRate, error) ||
                                   !ReadLogTape(source, tape, error))) {
        fail("VANTOREL_REPLAY", error);
    }
    line.ExitOnErrors(errors);
    platform::StartDisplayOrExit(settings);

    // At the pace it was flown, unless a pace is asked for; an unpaced flight at the default.
    if (!flightRate) flightRate = platform::DefaultPassRate;
    if (!line.Value("VANTOREL_PASS_RATE")) settings.passRate = flightRate;
    if (isLink) {
        BeginFlightLogOrExit();
        WriteDrillRecordOrExit(line.Value("VANTOREL_TRACE"));
    }
    // On the panel it was flown on (as its record tells), unless another is asked for: the
    // flight is the same on any.
    if (line.Value("VANTOREL_PANEL")) ChoosePanel(settings.panel);
    return Replay(settings, isLink ? &link : nullptr, tape, flightRate);
}

} // namespace shell
