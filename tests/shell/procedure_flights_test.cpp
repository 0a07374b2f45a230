// A hold at the station and a DME arc flown through the program by a test pilot: each entry
// flown right and wrong, a hold on the wrong side, legs too long and too short, a hold in a
// wind, and the faults students fly: a turn short of the station, one inbound leg off among
// good ones, a direct entry turned the wrong way; an arc within its band, one drifting out of
// it, one overshot on the turn onto it, one flown just outside it. Each verdict's figures, and
// the debrief's table beside it, are checked against figures worked out here from the flight
// log.
#include "judging/drill_kinds.h"
#include "judging/drill_text.h"
#include "judging/drill_verdict.h"
#include "judging/hold_kind.h"
#include "model/dme_arc.h"
#include "model/drill.h"
#include "model/flight_step.h"
#include "model/holding_pattern.h"
#include "model/state.h"
#include "model/wind.h"
#include "platform/math/trig.h"
#include "platform/system.h"
#include "shell/drill_run.h"
#include "shell/program.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

using testing_support::Kind;

namespace {

using judging::Criterion;
using model::DrillKind;
using model::HoldEntry;

constexpr double DegreesPerRadian = 57.29577951308232;

double Compass() {
    return std::fmod(model::heading + 180, 360);
}

// Writes down the keys of a pilot who flies the model alone, one key at most a pass, as a key
// script for the program to fly: each pass it asks for a turn rate, 0.1 degree a pass either
// way or none.
class KeyWriter {
  public:
    // Turns toward a compass heading, the short way, or the way given (+1 right, -1 left) while
    // more than 3 degrees from it.
    void Steer(double wanted, int way = 0) {
        const double turn = model::AngleBetween(wanted, Compass());
        double rate = turn > 0.5 ? 0.1 : turn < -0.5 ? -0.1 : 0;
        if (way && std::fabs(turn) > 3) rate = 0.1 * way;
        Rate(rate);
    }
    void Rate(double rate) {
        char key = 0;
        if (rate > model::turnRate + 0.05) key = '6';
        if (rate < model::turnRate - 0.05) key = '4';
        if (rate == 0 && model::turnRate != 0) key = '5';
        if (key) {
            if (idle_) script_ += "wait:" + std::to_string(idle_) + " ";
            idle_ = 0;
            script_ += std::string(1, key) + " ";
            model::turnRate = key == '5' ? 0 : model::turnRate + (key == '6' ? 0.1 : -0.1);
        } else {
            ++idle_;
        }
        model::FlightStep();
    }
    std::string Script() {
        if (idle_) script_ += "wait:" + std::to_string(idle_) + " ";
        return script_ + "Esc";
    }

  private:
    std::string script_;
    unsigned long long idle_ = 0;
};

void StartModel(const model::DrillStart& s, const model::Wind& wind) {
    model::InitSimulation();
    model::aspectRatio = 1.0; // VGA
    model::ApplyDrillStart(s);
    model::SetWind(wind);
    model::FlightStep(); // the first full draw's step
}

// Toward a radial inbound (course = its reciprocal), at most 45 degrees off the course.
double InboundHeading(int course, int radial) {
    const double error = model::AngleBetween(model::radial, radial);
    const double across =
        std::max(model::distance, 150.0) * platform::math::Sin(error / DegreesPerRadian);
    return course + std::clamp(3 * across, -45.0, 45.0);
}

// The fix crossed: the ADF needle from the nose half to the tail half, close in.
struct FixWatch {
    bool ahead = false, armed = true;
    bool Crossed() {
        const bool now = std::fabs(std::remainder(model::radial - model::heading, 360.0)) < 90;
        const bool crossed = armed && ahead && !now && model::distance <= 40;
        ahead = now;
        if (model::distance > 80) armed = true;
        if (crossed) armed = false;
        return crossed;
    }
};

struct HoldPlan {
    std::optional<HoldEntry> entry = {}; // flown whatever is due; none: the one due
    double outboundSeconds = 60;         // the first circuit's outbound leg
    bool adjust = true;   // each next one by what the last inbound leg missed 1:00 by
    int fixTurn = 1;      // a direct entry's turn at the fix: 1 the holding way, -1 the other
    bool reverse = false; // the circuits turned the other way
    int circuits = 2;
    model::Wind wind = {};
    double turnsAt = 0; // map units out: the station taken for crossed there (0: over it)
    // One circuit's inbound leg (1 the first) flown offBy degrees off the holding radial from
    // offFrom passes after wings level, for offFor passes.
    int offLeg = 0;
    double offBy = 0;
    unsigned long long offFrom = 0, offFor = 0;
};

// Flies the hold as taught: home to the station, the entry its heading calls for, then the
// circuits, each outbound leg with one and a half times the wind correction (the drift of the two
// half turns made up for) and timed from wings level
// abeam the fix (the first one shortened or lengthened for the wind told with the task), each
// inbound leg steered onto the holding radial.
std::string FlyHold(const model::DrillStart& s, const HoldPlan& plan, HoldEntry* flown = nullptr) {
    StartModel(s, plan.wind);
    KeyWriter keys;
    FixWatch fix;
    const int turns = s.turns, course = s.course, radial = s.judgedRadial;
    const double outbound = course + 180;
    const double wca = model::CorrectionAngle(plan.wind, outbound, model::CruiseSpeed);
    const double outHeading = outbound + model::OutboundCorrection * (std::isnan(wca) ? 0 : wca);
    const double tas = model::CruiseSpeed / model::MapUnitsAPassPerKnot;
    const double headwind =
        plan.wind.knots * platform::math::Cos((plan.wind.from - course) / DegreesPerRadian);
    double legSeconds = plan.outboundSeconds * (tas - headwind) / (tas + headwind);
    enum class Stage { Home, Out, Back, Inbound, Done } stage = Stage::Home;
    HoldEntry entry = HoldEntry::Direct;
    int crossings = 0, way = 0;
    double target = 0;
    unsigned long long timing = 0, inboundFrom = 0, after = 0;
    for (unsigned long long pass = 1; pass < 200000 && after < 240; ++pass) {
        bool crossed = fix.Crossed();
        if (!crossings && plan.turnsAt > 0 && model::distance <= plan.turnsAt) {
            crossed = true; // a turn made short of the station, the needle swinging with it
            fix.armed = false;
        }
        if (crossed) {
            ++crossings;
            if (crossings == 1) {
                const unsigned due =
                    model::EntriesDue(course, turns, judging::DiReading(model::heading), 0);
                entry = plan.entry                                   ? *plan.entry
                        : due & model::EntryBit(HoldEntry::Direct)   ? HoldEntry::Direct
                        : due & model::EntryBit(HoldEntry::Teardrop) ? HoldEntry::Teardrop
                                                                     : HoldEntry::Parallel;
                if (flown) *flown = entry;
                // A teardrop's or a parallel entry's leg makes up for its own drift alone.
                const double out = entry == HoldEntry::Direct
                                       ? outHeading
                                       : outbound + (std::isnan(wca) ? 0 : wca);
                target = entry == HoldEntry::Teardrop ? out - 30 * turns : out;
                way = entry == HoldEntry::Direct ? turns * plan.fixTurn : 0;
            } else {
                if (crossings > 2 && inboundFrom && plan.adjust)
                    legSeconds =
                        std::clamp(legSeconds + 60 - double(pass - inboundFrom) / 120, 10.0, 120.0);
                target = outHeading;
                way = plan.reverse ? -turns : turns;
            }
            stage = crossings >= 2 + plan.circuits ? Stage::Done : Stage::Out;
            timing = inboundFrom = 0;
        }
        const model::HoldOffset at =
            model::OffsetInHold(radial, turns, model::aircraftX, model::aircraftY);
        switch (stage) {
        case Stage::Home:
            if (model::distance > 30)
                keys.Steer(model::radial + 180);
            else
                keys.Rate(0);
            break;
        case Stage::Out: {
            keys.Steer(target, way);
            const bool level =
                model::turnRate == 0 && std::fabs(model::AngleBetween(target, Compass())) < 1;
            // A direct entry and a circuit time the leg from abeam the fix.
            const bool abeam = (crossings == 1 && entry != HoldEntry::Direct) || at.along >= 0;
            if (!timing && level && abeam) timing = pass;
            const double seconds = crossings == 1 ? 60 : legSeconds;
            if (timing && double(pass - timing) >= seconds * 120) {
                stage = Stage::Back;
                way = crossings == 1 && entry == HoldEntry::Parallel ? -turns
                      : crossings > 1 && plan.reverse                ? -turns
                                                                     : turns;
                target =
                    crossings == 1 && entry == HoldEntry::Parallel ? course - 45 * turns : course;
            }
            break;
        }
        case Stage::Back:
            keys.Steer(target, way);
            if (std::fabs(model::AngleBetween(target, Compass())) < (target == course ? 30 : 3))
                stage = Stage::Inbound;
            break;
        case Stage::Inbound: {
            const bool off = crossings == plan.offLeg + 1 && inboundFrom &&
                             pass >= inboundFrom + plan.offFrom &&
                             pass < inboundFrom + plan.offFrom + plan.offFor;
            if (model::distance > 30)
                keys.Steer(InboundHeading(course, radial + (off ? plan.offBy : 0)));
            else
                keys.Rate(0);
            if (!inboundFrom && model::turnRate == 0) inboundFrom = pass;
            break;
        }
        case Stage::Done:
            keys.Steer(outHeading, plan.reverse ? -turns : turns);
            ++after;
            break;
        }
    }
    return keys.Script();
}

struct ArcPlan {
    double lead = model::HoldTurnRadius; // map units inside the arc the turn onto it starts
    // From 20 degrees along it: this far off the arc's heading, away from the station, for so
    // many passes.
    double driftOut = 0;
    unsigned long long driftFor = 0;
    model::Wind wind = {};
    double outBy = 0; // map units outside the arc it is flown, from 15 degrees along it
};

// Flies the arc as taught: outbound on its first radial, the turn onto it led, then chords
// about it (a few degrees of heading at a time, toward the station when outside it), the turn
// onto the last radial led by the turn's radius, and that radial inbound.
std::string FlyArc(const model::DrillStart& s, const ArcPlan& plan) {
    StartModel(s, plan.wind);
    KeyWriter keys;
    const int turns = s.turns;
    const double radius = s.arcTenths * model::MapUnitsPerDmeTenth;
    const double span = model::ArcProgress(s.arcFrom, turns, s.judgedRadial);
    const double lead = model::HoldTurnRadius / radius * DegreesPerRadian;
    enum class Stage { Out, Join, Arc, Final } stage = Stage::Out;
    bool correcting = false, turnedIn = false;
    unsigned long long drifted = 0;
    for (unsigned long long pass = 1; pass < 100000; ++pass) {
        const double along = model::ArcProgress(s.arcFrom, turns, model::radial);
        const double tangent = model::radial + 90 * turns;
        switch (stage) {
        case Stage::Out: {
            const double error = model::AngleBetween(model::radial, s.arcFrom);
            const double across =
                std::max(model::distance, 150.0) * platform::math::Sin(error / DegreesPerRadian);
            keys.Steer(s.arcFrom - std::clamp(3 * across, -45.0, 45.0));
            if (model::distance >= radius - plan.lead) stage = Stage::Join;
            break;
        }
        case Stage::Join:
            keys.Steer(tangent, turns);
            if (std::fabs(model::AngleBetween(tangent, Compass())) < 5) stage = Stage::Arc;
            break;
        case Stage::Arc: {
            const double wca = model::CorrectionAngle(plan.wind, tangent, model::CruiseSpeed);
            const double flown = radius + (along >= 15 ? plan.outBy : 0);
            double wanted = tangent + (std::isnan(wca) ? 0 : wca) +
                            turns * std::clamp(1.5 * (model::distance - flown), -30.0, 30.0);
            if (along >= 20 && drifted < plan.driftFor) {
                wanted = tangent - turns * plan.driftOut;
                ++drifted;
            }
            // Chords: a turn once a few degrees off, then straight again.
            const double off = std::fabs(model::AngleBetween(wanted, Compass()));
            correcting = off > 3 || (correcting && off > 0.5);
            if (correcting)
                keys.Steer(wanted);
            else
                keys.Rate(0);
            if (along >= span - lead) stage = Stage::Final;
            break;
        }
        case Stage::Final: {
            // The turn onto the radial, then the radial tracked with the wind's correction.
            const double wca = model::CorrectionAngle(plan.wind, s.course, model::CruiseSpeed);
            const double correction = std::isnan(wca) ? 0 : wca;
            turnedIn = turnedIn ||
                       std::fabs(model::AngleBetween(s.course + correction, Compass())) <= 30 ||
                       model::distance <= radius - 2 * model::HoldTurnRadius;
            if (!turnedIn)
                keys.Steer(s.course + correction, turns);
            else
                keys.Steer(InboundHeading(s.course, s.judgedRadial) + correction);
            if (model::distance < 30) return keys.Script();
            break;
        }
        }
    }
    return keys.Script();
}

// A flight flown by the program from its script: the verdict's lines and the log's rows.
struct Row {
    uint64_t pass;
    double x, y, heading, turnRate, distance, radial;
};
struct Flown {
    std::vector<std::string> verdict; // from the headline after the closing notice to the end
    std::vector<Row> rows;            // from pass 1, as the drill is judged
    std::vector<std::string> debriefed;
};

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

Flown FlyProgram(DrillKind kind, uint64_t seed, const std::string& script,
                 const model::Wind& wind) {
    const std::string dir = testing_support::TempDir(), log = dir + "/log.csv";
    Flown f;
    f.verdict = testing_support::FlyDrillProgram(kind, seed, script,
                                                 wind.Calm() ? "" : judging::WindText(wind), log);
    for (const std::vector<std::string>& c : testing_support::LogFields(log)) {
        Row r{std::stoull(c[0]), std::stod(c[2]), std::stod(c[3]), std::stod(c[4]),
              std::stod(c[6]),   std::stod(c[7]), std::stod(c[8])};
        if (r.pass > 0) f.rows.push_back(r);
    }
    const auto debriefed = testing_support::RunBinary(VANTOREL_DEBRIEF_BINARY, {}, {log});
    EXPECT_EQ(debriefed.exitCode, 0) << debriefed.err;
    f.debriefed = Lines(debriefed.out);
    for (const char* name : {"/log.csv", "/log.csv.drill"}) std::remove((dir + name).c_str());
    std::remove(dir.c_str());
    return f;
}

// A criterion's line in the verdict, by the start of its label; its result and its figure.
struct Line {
    bool passed = false;
    std::string figure;
};
Line Criterion(const Flown& f, const std::string& label) {
    for (const std::string& l : f.verdict)
        if (l.compare(8, label.size(), label) == 0)
            return {l.compare(2, 4, "pass") == 0, l.size() > 48 ? l.substr(48) : ""};
    ADD_FAILURE() << "no criterion " << label;
    return {};
}

// "1:43" as seconds.
double Seconds(const std::string& time) {
    return std::stoi(time) * 60 + std::stoi(time.substr(time.find(':') + 1));
}

// The share of the time within 8.25 degrees of a radial beyond 0.2 on the DME, once within it,
// over stretches of rows, and the seconds it is of.
struct Share {
    uint64_t counted = 0, within = 0;
    void Take(double radial, int judged, double distance, bool& captured) {
        if (distance <= 40) return;
        const bool in = std::fabs(model::AngleBetween(radial, judged)) <= 8.25;
        captured = captured || in;
        counted += captured;
        within += captured && in;
    }
    // "100.0% of 1:43" against it.
    void Check(const std::string& figure) const {
        ASSERT_GT(counted, 0u) << figure;
        EXPECT_NEAR(std::stod(figure) / 100, double(within) / double(counted), 0.002) << figure;
        EXPECT_NEAR(Seconds(figure.substr(figure.find(" of ") + 4)), double(counted) / 120, 1.5)
            << figure;
    }
};

// What the log shows of a hold, worked out its own way: the fix crossed where the DME is least
// in a visit within 0.2 of the station, when that is within 0.1 or the aircraft flies straight
// there, and again only after it has been out beyond 0.4; a turn as a stretch of passes with a
// turn rate, wings level inbound as the end of the last turn before a crossing.
struct HoldLog {
    std::vector<size_t> crossings; // row indices
    std::vector<int> turns;        // after the entry, the big turns' ways: +1 right, -1 left
    std::vector<double> legs;      // inbound legs of the circuits, seconds
    std::vector<std::pair<size_t, size_t>> inbound; // their rows, wings level to the crossing
    double stray = 0; // map units across the inbound course off the holding side
    int diAtPassage = 0;
};
HoldLog ReadHold(const Flown& f, const model::DrillStart& s, bool directEntry) {
    HoldLog h;
    bool out = true;
    constexpr size_t None = ~size_t(0);
    size_t least = None; // the closest row of the visit under way
    for (size_t i = 0; i <= f.rows.size(); ++i) {
        const bool in = i < f.rows.size() && f.rows[i].distance <= 40;
        if (i < f.rows.size() && f.rows[i].distance > 80) out = true;
        if (in && out && (least == None || f.rows[i].distance < f.rows[least].distance)) least = i;
        if (in || least == None) continue;
        if (f.rows[least].distance <= 20 || f.rows[least].turnRate == 0) {
            h.crossings.push_back(least);
            out = false;
        }
        least = None;
    }
    if (h.crossings.empty()) return h;
    h.diAtPassage = judging::DiReading(f.rows[h.crossings[0]].heading);
    if (h.crossings.size() < 2) return h;
    double turned = 0;
    size_t levelAt = 0;
    size_t next = 2; // the crossing that ends the circuit under way
    size_t from = h.crossings[1], turnsFrom = from;
    if (directEntry) {
        // A direct entry is judged as a circuit from the station on: its turn from there until
        // within 45 degrees of the outbound course, if it was not already, then its turn back.
        from = turnsFrom = h.crossings[0];
        double fixTurn = 0;
        for (;
             std::fabs(model::AngleBetween(f.rows[turnsFrom].heading + 180, s.course + 180)) >= 45;
             ++turnsFrom)
            fixTurn += f.rows[turnsFrom].turnRate;
        if (fixTurn != 0) h.turns.push_back(fixTurn > 0 ? 1 : -1);
    }
    for (size_t i = from; i < f.rows.size(); ++i) {
        const Row& r = f.rows[i];
        const model::HoldOffset at = model::OffsetInHold(s.judgedRadial, s.turns, r.x, r.y);
        h.stray = std::max(h.stray, -at.across);
        if (i < turnsFrom) continue;
        if (r.turnRate != 0) {
            turned += r.turnRate;
        } else if (turned != 0) {
            if (std::fabs(turned) > 90) {
                h.turns.push_back(turned > 0 ? 1 : -1);
                levelAt = i;
            }
            turned = 0;
        }
        if (next < h.crossings.size() && i == h.crossings[next]) {
            h.legs.push_back(double(f.rows[i].pass - f.rows[levelAt].pass) / 120);
            h.inbound.push_back({levelAt, i});
            ++next;
        }
    }
    return h;
}

struct HoldCase {
    const char* name;
    uint64_t seed;
    HoldPlan plan;
    std::vector<std::string> failed; // labels of the criteria it fails, by their start
    const char* judgedAs = nullptr;  // the entry the verdict tells (null: the one flown)
};

void PrintTo(const HoldCase& c, std::ostream* out) {
    *out << c.name;
}

const HoldCase HoldCases[] = {
    {"DirectRightTurns", 3, {}, {}},
    {"DirectLeftTurns", 0, {}, {}},
    {"Teardrop", 1, {}, {}},
    {"Parallel", 2, {}, {}},
    // Its turn back inbound carries it across onto the non-holding side.
    {"DirectWhereTeardropIsDue", 1, {.entry = HoldEntry::Direct}, {"entry", "non-holding"}},
    {"TeardropWhereParallelIsDue", 2, {.entry = HoldEntry::Teardrop}, {"entry"}},
    {"OnTheWrongSide", 3, {.reverse = true}, {"turns", "non-holding"}},
    // Turned at the station the other way, onto the non-holding side, then round the holding
    // way: judged as the first circuit it is.
    {"DirectEntryTurnedTheWrongWay",
     3,
     {.fixTurn = -1},
     {"entry", "turns", "non-holding"},
     "none of the three"},
    {"LegsTooLong", 3, {.outboundSeconds = 80, .adjust = false}, {"inbound legs"}},
    {"LegsTooShort", 3, {.outboundSeconds = 40, .adjust = false}, {"inbound legs"}},
    {"OneCircuit", 3, {.circuits = 1}, {"at least"}},
    {"InAWind", 3, {.wind = {200, 15}}, {}},
    // Turned outbound 0.22 on the DME short of the station, the entry flown from there: over
    // the station only as it comes back, too late, where the entry is judged; the circuit flown
    // as the entry leaves one after it.
    {"TurnedShortOfTheStation", 3, {.turnsAt = 45}, {"over the station", "at least"}},
    // Three inbound legs, the second off the radial for 12 s of its minute (79% on course):
    // over the three legs together the share would pass (93%).
    {"OneInboundLegOffCourse",
     3,
     {.circuits = 3, .offLeg = 2, .offBy = -16, .offFrom = 8 * 120, .offFor = 12 * 120},
     {"inbound course"}},
    {"TeardropInAWind", 1, {.wind = {20, 15}}, {}},
};

class ScriptedHold : public ::testing::TestWithParam<HoldCase> {};

TEST_P(ScriptedHold, GetsTheVerdictItsFlyingEarnsWithTheLogsFigures) {
    const HoldCase& c = GetParam();
    const model::DrillStart s = judging::DrillStartFor(Kind("hold"), c.seed);
    HoldEntry flown = HoldEntry::Direct;
    const Flown f = FlyProgram(Kind("hold"), c.seed, FlyHold(s, c.plan, &flown), c.plan.wind);
    ASSERT_GE(f.verdict.size(), 9u);
    testing_support::ExpectVerdict(f.verdict, f.debriefed, c.failed);

    const HoldLog h = ReadHold(f, s, flown == HoldEntry::Direct);
    ASSERT_GE(h.crossings.size(), 2u);
    const size_t circuits = h.crossings.size() - 2;
    const std::string over = Criterion(f, "over the station").figure.substr(6);
    EXPECT_NEAR(std::stoi(over) * 60 + std::stoi(over.substr(over.find(':') + 1)),
                double(f.rows[h.crossings[0]].pass) / 120, 1.5);
    char di[8];
    std::snprintf(di, sizeof di, "%03d", h.diAtPassage);
    EXPECT_EQ(Criterion(f, "entry").figure,
              std::string(c.judgedAs ? c.judgedAs : model::HoldEntryName(flown)) + "; DI " + di +
                  " calls for " +
                  judging::HoldEntriesText(model::EntriesDue(s.course, s.turns, h.diAtPassage)));
    EXPECT_EQ(Criterion(f, "at least").figure,
              std::to_string(circuits) + (circuits == 1 ? " circuit" : " circuits"));
    const int right = int(std::count(h.turns.begin(), h.turns.end(), s.turns));
    EXPECT_EQ(Criterion(f, "turns").figure, std::to_string(right) + " of " +
                                                std::to_string(h.turns.size()) +
                                                (s.turns > 0 ? " right" : " left"));
    const std::string stray = Criterion(f, "non-holding").figure;
    EXPECT_NEAR(std::stod(stray), h.stray, 1) << stray;
    ASSERT_EQ(h.legs.size(), circuits);
    const auto [shortest, longest] = std::minmax_element(h.legs.begin(), h.legs.end());
    const std::string legs = Criterion(f, "inbound legs").figure;
    const double first = std::stoi(legs) * 60 + std::stoi(legs.substr(legs.find(':') + 1));
    EXPECT_NEAR(first, *shortest, 1.5) << legs;
    if (legs.size() > 4) {
        const std::string to = legs.substr(legs.find(" to ") + 4);
        EXPECT_NEAR(std::stoi(to) * 60 + std::stoi(to.substr(to.find(':') + 1)), *longest, 1.5)
            << legs;
    }
    // The inbound course, each leg from wings level: "each leg 100.0%, 72.4%"; and the
    // debrief lists the same legs, "      2   49621   6:53.5   0:59.9     72.4 %", in place of
    // intercepts of the course.
    std::string shares = Criterion(f, "inbound course").figure;
    ASSERT_EQ(shares.rfind("each leg ", 0), 0u) << shares;
    shares.erase(0, 9);
    const auto listed = std::find(f.debriefed.begin(), f.debriefed.end(),
                                  "circuit    pass     time      leg  on course");
    ASSERT_NE(listed, f.debriefed.end());
    ASSERT_GE(size_t(f.debriefed.end() - listed), h.inbound.size() + 1);
    for (const std::string& l : f.debriefed) EXPECT_EQ(l.find("Intercepts"), std::string::npos);
    for (size_t n = 0; n < h.inbound.size(); ++n) {
        const auto [from, to] = h.inbound[n];
        Share leg;
        bool captured = false;
        for (size_t i = from; i <= to; ++i)
            leg.Take(f.rows[i].radial, s.judgedRadial, f.rows[i].distance, captured);
        const double share = leg.counted ? double(leg.within) / double(leg.counted) : 0;
        EXPECT_NEAR(std::stod(shares) / 100, share, 0.002) << shares;
        std::istringstream row(listed[long(n) + 1]);
        int circuit = 0;
        std::string pass, time, minutes;
        double percent = 0;
        row >> circuit >> pass >> time >> minutes >> percent;
        EXPECT_EQ(circuit, int(n) + 1);
        EXPECT_NEAR(std::stod(minutes) * 60 + std::stod(minutes.substr(minutes.find(':') + 1)),
                    h.legs[n], 0.2)
            << listed[long(n) + 1];
        EXPECT_NEAR(percent, std::stod(shares), 0.05);
        shares.erase(0, std::min(shares.size(), shares.find(", ") + 2));
    }
}

INSTANTIATE_TEST_SUITE_P(Flights, ScriptedHold, ::testing::ValuesIn(HoldCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct ArcCase {
    const char* name;
    uint64_t seed;
    ArcPlan plan;
    std::vector<std::string> failed;
};

void PrintTo(const ArcCase& c, std::ostream* out) {
    *out << c.name;
}

const ArcCase ArcCases[] = {
    {"WithinTheBand", 0, {}, {}},
    {"AnticlockwiseWithinTheBand", 2, {}, {}},
    {"DriftingOutOfTheBand", 12, {.driftOut = 30, .driftFor = 12 * 120}, {"DME"}},
    // Carried out of the band for a while as well.
    {"TurnOntoItNotLed", 0, {.lead = 0}, {"onto the arc", "DME"}},
    // 0.13 out, where the DME's readout, 0.6, is within a tenth of the arc's 0.5.
    {"FlownOutsideTheBand", 12, {.outBy = 26}, {"DME"}},
    {"InAWind", 0, {.wind = {270, 20}}, {}},
};

class ScriptedArc : public ::testing::TestWithParam<ArcCase> {};

TEST_P(ScriptedArc, GetsTheVerdictItsFlyingEarnsWithTheLogsFigures) {
    const ArcCase& c = GetParam();
    const model::DrillStart s = judging::DrillStartFor(Kind("dme-arc"), c.seed);
    const Flown f = FlyProgram(Kind("dme-arc"), c.seed, FlyArc(s, c.plan), c.plan.wind);
    ASSERT_GE(f.verdict.size(), 7u);
    testing_support::ExpectVerdict(f.verdict, f.debriefed, c.failed);

    const double radius = s.arcTenths * 20.0,
                 span = model::ArcProgress(s.arcFrom, s.turns, s.judgedRadial);
    double past = 0, overshoot = 0, onAlong = 360;
    uint64_t inBand = 0, onArc = 0, onPass = 0;
    bool on = false, ended = false, captured = false;
    Share final;
    for (const Row& r : f.rows) {
        const double along = model::ArcProgress(s.arcFrom, s.turns, r.radial);
        const bool band = std::fabs(r.distance - radius) <= 20;
        // Past it until 10 degrees along it from where it came onto it.
        if (along < onAlong + 10) past = std::max(past, r.distance - radius);
        // On it once within the band heading round the station, until the last radial's needle
        // comes off full scale.
        on = on || (band &&
                    std::fabs(model::AngleBetween(r.heading + 180, r.radial + 90 * s.turns)) <= 45);
        if (on && !onPass) {
            onPass = r.pass;
            onAlong = along;
        }
        ended = ended || (on && along >= span - 11);
        if (on && !ended) {
            ++onArc;
            inBand += band;
        }
        if (ended && r.distance > 40)
            overshoot =
                std::max(overshoot, s.turns * model::AngleBetween(r.radial, s.judgedRadial));
        if (ended) final.Take(r.radial, s.judgedRadial, r.distance, captured);
    }
    EXPECT_NEAR(Seconds(Criterion(f, "on the arc").figure.substr(6)), double(onPass) / 120, 1.5);
    EXPECT_NEAR(std::stod(Criterion(f, "onto the arc").figure), past / 200, 0.006);
    EXPECT_NEAR(std::stod(Criterion(f, "DME").figure) / 100, double(inBand) / double(onArc), 0.001);
    char radial[8];
    std::snprintf(radial, sizeof radial, "%03d", s.judgedRadial);
    EXPECT_NEAR(std::stod(Criterion(f, radial).figure), overshoot, 0.06);
    final.Check(Criterion(f, radial + std::string(" radial within")).figure);

    // The debrief lists the arc and its last radial with the verdict's figures, and no
    // intercept, which the verdict does not judge.
    std::string joined, last;
    for (const std::string& l : f.debriefed) {
        EXPECT_EQ(l.find("ntercept"), std::string::npos) << l;
        if (l.rfind("   on it at pass ", 0) == 0) joined = l;
        if (l.rfind("   the " + std::string(radial) + " radial from pass ", 0) == 0) last = l;
    }
    ASSERT_FALSE(joined.empty());
    ASSERT_FALSE(last.empty());
    EXPECT_EQ(std::stoull(joined.substr(17)), onPass);
    const auto share = [](const std::string& l, const char* after) {
        return std::stod(l.substr(l.find(after) + std::strlen(after)));
    };
    EXPECT_NEAR(share(joined, "in the band "), std::stod(Criterion(f, "DME").figure), 0.05);
    EXPECT_NEAR(share(last, "on course "),
                std::stod(Criterion(f, radial + std::string(" radial within")).figure), 0.05);
}

INSTANTIATE_TEST_SUITE_P(Flights, ScriptedArc, ::testing::ValuesIn(ArcCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Where a hold and an arc stand beside the screen, pass by pass: the stages in order, the
// entry due and the leg being timed, and "complete" exactly when Esc keeps the verdict's pass.
TEST(ProcedureProgress, SaysWhereTheFlightStandsAndCompleteOnceEscKeepsThePass) {
    const struct {
        DrillKind kind;
        uint64_t seed;
        std::vector<std::string> stages; // each stage's first line, to its first figure
    } flights[] = {
        {Kind("hold"), 1, {"not yet over the station", "entry due: teardrop (DI", "circuit"}},
        {Kind("dme-arc"),
         0,
         {"not yet on the arc", "on the arc,", "the last radial inbound", "in the band"}},
    };
    for (const auto& f : flights) {
        SCOPED_TRACE(judging::DrillName(f.kind));
        const model::DrillStart s = judging::DrillStartFor(f.kind, f.seed);
        const std::string script = f.kind == Kind("hold") ? FlyHold(s, {}) : FlyArc(s, {});
        shell::ChooseDrill(s);
        testing_support::StartFlying(9, script);
        std::vector<std::string> stages, seen;
        bool complete = false;
        for (unsigned long long pass = 1; !model::quitRequested && !complete; ++pass) {
            shell::RunPass();
            const bool passedBefore = shell::DrillVerdictSoFar().passed;
            shell::JudgePass(pass);
            const std::vector<std::string>& lines = platform::StatusLines();
            const std::string stage =
                lines.at(0).substr(0, lines[0].find_first_of("0123456789") - 1);
            if (stages.empty() || stages.back() != stage) stages.push_back(stage);
            for (const std::string& l : lines) seen.push_back(l);
            complete = lines.back() == "drill complete: Esc ends it";
            if (complete) {
                EXPECT_FALSE(passedBefore) << "complete only at pass " << pass;
                EXPECT_TRUE(shell::DrillVerdictSoFar().passed) << "complete at pass " << pass;
            }
        }
        EXPECT_TRUE(complete);
        EXPECT_EQ(stages, f.stages);
        if (f.kind == Kind("hold")) {
            // The outbound leg timed as it is flown, the inbound leg's time told after it.
            for (const char* line :
                 {"circuit 1 of 2: outbound 0:59", "circuit 2 of 2: inbound 0:30",
                  "last inbound leg 0:59", "entry flown: teardrop, back to the fix"})
                EXPECT_NE(std::find(seen.begin(), seen.end(), line), seen.end()) << line;
        }
    }
    shell::ChooseDrill(std::nullopt);
}

// Every start is flyable: the test pilot, flying each as taught, passes the first 200 holds
// and arcs, the program flying its keys and judging them as it goes; and each hold leaves 30 s
// before the station to read the task and work out the entry.
TEST(ProcedureSeeds, EveryStartOfTheFirst200PassesFlownAsTaught) {
    for (const DrillKind kind : {Kind("hold"), Kind("dme-arc")})
        for (uint64_t seed = 0; seed < 200; ++seed) {
            SCOPED_TRACE(std::string(judging::DrillName(kind)) + " seed " + std::to_string(seed));
            const model::DrillStart s = judging::DrillStartFor(kind, seed);
            const std::string script = kind == Kind("hold") ? FlyHold(s, {}) : FlyArc(s, {});
            shell::ChooseDrill(s);
            testing_support::StartFlying(9, script);
            for (unsigned long long pass = 1; !model::quitRequested; ++pass) {
                shell::RunPass();
                shell::JudgePass(pass);
            }
            const judging::DrillVerdict v = shell::DrillVerdictSoFar();
            // A hold's first passage, seconds from the start.
            if (const auto* over = v.Result(&judging::criteria::OverStation)) {
                EXPECT_GE(over->figure, model::HoldStartSeconds);
            }
            std::string lines;
            for (const std::string& l : judging::VerdictLines(v)) lines += l + "\n";
            EXPECT_TRUE(v.passed) << lines;
        }
    shell::ChooseDrill(std::nullopt);
}

} // namespace
