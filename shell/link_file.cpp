/*
 * Gathers a flight's keys, placings and marks in memory and writes them as one line when the file
 * is closed. The file is claimed with the settings, emptied once the run is sure to start, and
 * closed by CloseLinkFile; while linkFd is below zero the steps after the claim return at once.
 * LinkPass reads what the pass left behind in the model, the instructor's hand and the drill, so
 * it has to run after that pass and before the next.
 */
#include "shell/link_file.h"

#include "flightlog/flight_link.h"
#include "model/state.h"
#include "panel/layout.h"
#include "platform/write_all.h"
#include "shell/claimed_file.h"
#include "shell/drill_run.h"
#include "shell/instructor_hand.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace shell {

namespace {

static_assert(flightlog::LinkMaxPassRate == platform::MaxPassRate);

int linkFd = -1;
std::string linkPath;
bool linkFailed = false;
// Set at pass 0: a run that quits on the title page leaves it false, and its file stays empty.
bool flown = false;
std::vector<flightlog::LinkedKey> keys;
std::vector<flightlog::LinkedPlacement> placements;
std::vector<model::PointerMark> marks;

void Fail(int error) {
    linkFailed = true;
    std::fprintf(stderr, "vantorel: writing the link %s failed: %s\n", linkPath.c_str(),
                 std::strerror(error));
}

} // namespace

void ClaimLinkFile(const platform::EnvLookup& env, platform::SettingErrors& errors) {
    const char* path = env("VANTOREL_LINK");
    if (!path) return;
    if (!*path) {
        errors.push_back({"VANTOREL_LINK", "VANTOREL_LINK must be a file path, not \"\""});
    } else if ((linkFd = ClaimFile(path)) < 0) {
        errors.push_back({"VANTOREL_LINK", std::string("can't open the link file ") + path + ": " +
                                               std::strerror(errno)});
    } else {
        linkPath = path;
    }
}

void BeginLinkFileOrExit() {
    if (linkFd < 0 || BeginClaimedFile(linkFd)) return;
    std::fprintf(stderr, "vantorel: can't write the link file %s: %s\n", linkPath.c_str(),
                 std::strerror(errno));
    std::exit(2);
}

void LinkPass(unsigned long long pass) {
    if (linkFd < 0) return;
    if (pass == 0) {
        flown = true;
        // A flight starts with empty lists, and pass 0 itself adds nothing to them.
        keys.clear();
        placements.clear();
        marks.clear();
        return;
    }
    if (model::keyRead >= 0) keys.push_back({pass, uint8_t(model::keyRead)});
    // A placing or a mark lasts one pass, so it is copied here with the others of its pass.
    if (const auto& placed = PlacedThisPass()) placements.push_back({pass, *placed});
    if (const auto& mark = MarkedThisPass()) marks.push_back(*mark);
}

void CloseLinkFile(const platform::Settings& settings) {
    if (linkFd < 0) return;
    if (flown) {
        flightlog::FlightLink link;
        link.adapter = panel::adapterCode;
        const judging::DrillRecord& run = ChosenRun();
        if (run.drill) link.drill = run.drill->kind;
        link.seed = run.seed.value_or(0);
        link.wind = run.wind;
        link.windHidden = run.windHidden;
        link.receiver = run.receiver;
        link.panel = run.panel;
        link.passRate = settings.passRate;
        link.hood = run.hood;
        // The lists are moved out, not copied: they are spent once the link is made.
        link.keys = std::move(keys);
        link.placements = std::move(placements);
        link.marks = std::move(marks);
        const std::string text = flightlog::LinkFragment(link) + "\n";
        if (!platform::WriteAll(linkFd, text.data(), text.size())) Fail(errno);
    }
    // An interrupted close is not taken as a failure, and after a failed write a failing close is
    // not reported again.
    if (close(linkFd) != 0 && errno != EINTR && !linkFailed) Fail(errno);
    linkFd = -1;
}

bool LinkFileFailed() {
    return linkFailed;
}

// Settled only after CloseLinkFile, where the text is written and a failure can first show.
std::string LinkFileWritten() {
    return flown && !linkFailed ? linkPath : std::string();
}

} // namespace shell
