#include "shell/replay_tape.h"

#include "flightlog/repositions.h"
#include "judging/drill_record.h"
#include "model/altitude.h"
#include "model/pilot_keys.h"
#include "model/state.h"
#include "shell/drill_run.h"
#include "shell/flight_log.h"
#include "shell/instructor_hand.h"
#include "shell/program.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <iterator>

namespace shell {

void ReplayTape::Add(uint64_t pass) {
    const panel::ValuesToShow shown = panel::ValuesToShowNow();
    // Pass 0 is the first full draw and pass 1 the first update after it, which draws what
    // that left to it: both are kept whatever they show.
    const bool marked = model::aircraftStill;
    if (pass <= 1 || !(shown == lastShown_) ||
        (marked && (marks_.empty() || !(model::mapMarks == marks_.back())))) {
        stretches_.push_back({pass, model::aircraftX, model::aircraftY, model::heading,
                              model::relativeBearing, model::cdiDeflection, model::distance,
                              model::obsCourse, model::toFromFlag});
        if (model::altitudeFlown)
            altitudes_.push_back({model::altitude, model::verticalSpeed, model::clockSeconds});
        if (marked) marks_.push_back(model::mapMarks);
    }
    lastShown_ = shown;
    last_ = pass;
    if (const auto now = DrillProgressSoFar();
        now && (progress_.empty() || progress_.back().second != *now))
        progress_.emplace_back(pass, *now);
}

void ReplayTape::Clear() {
    stretches_.clear();
    altitudes_.clear();
    marks_.clear();
    progress_.clear();
    last_ = 0;
}

std::optional<judging::DrillProgress> ReplayTape::ProgressAt(uint64_t pass) const {
    const auto after =
        std::upper_bound(progress_.begin(), progress_.end(), pass,
                         [](uint64_t p, const auto& change) { return p < change.first; });
    if (after == progress_.begin()) return std::nullopt;
    return std::prev(after)->second;
}

void ReplayTape::Restore(size_t stretch) const {
    const State& s = stretches_[stretch];
    model::aircraftX = s.aircraftX;
    model::aircraftY = s.aircraftY;
    model::heading = s.heading;
    model::relativeBearing = s.relativeBearing;
    model::cdiDeflection = s.cdiDeflection;
    model::distance = s.distance;
    model::obsCourse = s.obsCourse;
    model::toFromFlag = s.toFromFlag;
    if (stretch < marks_.size()) model::mapMarks = marks_[stretch];
    if (stretch < altitudes_.size()) {
        model::altitude = altitudes_[stretch].altitude;
        model::verticalSpeed = altitudes_[stretch].verticalSpeed;
        model::clockSeconds = altitudes_[stretch].clockSeconds;
    }
}

namespace {

std::string Number(double v) {
    char text[32];
    return std::string(text, std::to_chars(text, text + sizeof text, v).ptr);
}

// A row the panel can draw: the two angles it forms table angles from within the range a
// flight keeps them in (the reader has refused numbers that are not finite). Otherwise a
// reason, naming the column.
std::string Unreplayable(const flightlog::LogRow& r) {
    using namespace flightlog;
    const auto column = [](Column c) { return "column \"" + std::string(ColumnNames[c]) + "\": "; };
    if (r.heading < 0 || r.heading > 360)
        return column(Heading) + Number(r.heading) +
               " is outside 0 to 360, where a flight keeps it";
    if (r.relativeBearing < -180 || r.relativeBearing > 360)
        return column(RelativeBearing) + Number(r.relativeBearing) +
               " is outside -180 to 360, where a flight keeps it";
    return {};
}

void RestoreRow(const flightlog::LogRow& r) {
    model::aircraftX = r.aircraftX;
    model::aircraftY = r.aircraftY;
    model::heading = r.heading;
    model::speed = r.speed;
    model::turnRate = r.turnRate;
    model::distance = r.distance;
    model::radial = r.radial;
    model::relativeBearing = r.relativeBearing;
    model::obsCourse = r.obsCourse;
    model::toFromFlag = r.toFromFlag;
    model::cdiDeflection = r.cdiDeflection;
    model::keyRead = r.key;
    if (r.altitudeLogged) model::RestoreAltitude(r.altitude, r.verticalSpeed);
}

} // namespace

LogToTape::LogToTape(std::string name, ReplayTape& tape) : name_(std::move(name)), tape_(tape) {
    tape_.Clear();
    StartModel(); // the judge begins, the wind is known; the rows bring the start
}

void LogToTape::Take(const flightlog::LogRow& r) {
    if (!error_.empty()) return;
    const std::string reason = Unreplayable(r);
    if (!reason.empty()) {
        // Row n is on line n + 2, after the header.
        error_ = name_ + ":" + std::to_string(r.pass + 2) + ": " + reason;
        return;
    }
    // The drill's marks as it showed them, and its own rounds' places, which are no placing.
    const bool drillPlaced = TakeDrillsHand();
    RestoreRow(r);
    if (r.pass > 0 && flightlog::Repositioned(last_, r) && !drillPlaced) EndGrading();
    if (r.pass > 0) {
        TakeReplayedMarks(r.pass);
        JudgePass(r.pass);
    }
    tape_.Add(r.pass);
    last_ = r;
}

bool ReadLogTape(const std::string& path, ReplayTape& tape, std::string& error) {
    LogToTape rows(path == "-" ? "standard input" : path, tape);
    const bool read = flightlog::ReadLogFile(
        path, [&](const flightlog::LogRow& r) { rows.Take(r); }, error);
    // Rows come in order up to the first fault of the file: a bad row comes before it.
    if (!rows.error().empty()) error = rows.error();
    return read && rows.error().empty();
}

bool ChooseDrillOfLog(const std::string& logPath, int& passRate, std::string& error) {
    std::optional<judging::DrillRecord> record;
    if (logPath == "-" || !judging::ReadRecordBeside(logPath, record, error)) return logPath == "-";
    if (!record) return true;
    ChooseDrill(record->drill, record->passRate);
    ChooseConditions({record->wind, record->windHidden, record->seed, record->receiver,
                      record->panel, record->hood});
    ReplayMarks(record->marks);
    passRate = record->passRate;
    return true;
}

void FlyLinkTape(const flightlog::FlightLink& link, ReplayTape& tape) {
    tape.Clear();
    ReplayMarks(link.marks);
    StartModel();
    StepModel(); // the first full draw's flight step
    LogPass(0);
    tape.Add(0);
    size_t next = 0, placing = 0;
    for (uint64_t pass = 1; pass <= link.keys.back().pass; ++pass) {
        if (link.keys[next].pass == pass)
            model::ApplyPilotKey(link.keys[next++].code);
        else
            model::keyRead = -1;
        const bool placed =
            placing < link.placements.size() && link.placements[placing].pass == pass;
        PlaceAircraft(placed ? std::optional(link.placements[placing++].placement) : std::nullopt);
        TakeReplayedMarks(pass);
        TakeDrillsHand();
        StepModel();
        LogPass(pass);
        JudgePass(pass);
        tape.Add(pass);
    }
}

} // namespace shell
