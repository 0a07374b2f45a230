// Approaches flown by a test pilot of ours as they are taught: onto the final course from the
// vectors or round the procedure turn, level at the FAF altitude, from the FAF a descent worked
// out from the groundspeed to the MDA, level there to the MAP, the missed approach climbed on
// its course and levelled at its altitude. Through the program, each kind from each entry,
// calm and in a wind, and the faults students fly (down early, below the MDA, off the final
// course, the missed approach late, not flown or flown off its course, on into the ground):
// each verdict against the log, the debrief telling the same and drawing the profile. Across 200
// seeds, on every adapter's pixel ratio, every approach flown right passes.
#include "judging/approach_kind.h"
#include "judging/drill_kinds.h"
#include "judging/drill_text.h"
#include "judging/drill_verdict.h"
#include "model/altitude.h"
#include "model/approach_procedure.h"
#include "model/drill.h"
#include "model/flight_step.h"
#include "model/pilot_keys.h"
#include "model/state.h"
#include "model/wind.h"
#include "platform/math/trig.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

using testing_support::Kind;

namespace {

constexpr double DegreesPerRadian = 57.29577951308232;
constexpr double PassRate = 120;

double Compass() {
    return std::fmod(model::heading + 180, 360);
}

// What the pilot does otherwise than as taught.
struct Plan {
    model::Wind wind = {};
    double earlyBy = 0;      // map units outside the FAF the descent begins
    double belowMda = 0;     // feet: levelled this far below the MDA
    double finalOff = 0;     // degrees: held off the final course from the FAF ...
    double finalOffFor = 0;  // ... for this many seconds
    double missedAfter = 0;  // seconds from the MAP to the climb
    bool noMissed = false;   // level on past the MAP
    double missedOff = 0;    // degrees: the missed approach flown off its course
    bool neverLevel = false; // on down past the MDA into the ground
};

// Flies the model alone, one key at most a pass, as the program will fly the keys written
// down; a judge beside it when given one.
class Pilot {
  public:
    Pilot(const model::DrillStart& s, const Plan& plan, double aspectRatio)
        : s_(s), a_(s.approach), plan_(plan) {
        model::InitSimulation();
        model::aspectRatio = aspectRatio;
        model::ApplyDrillStart(s);
        model::SetWind(plan.wind);
        model::FlightStep(); // the first full draw's step
        const double wca = model::CorrectionAngle(plan.wind, a_.finalCourse, model::CruiseSpeed);
        correction_ = std::isnan(wca) ? 0 : wca;
        stage_ = a_.entry == model::ApproachEntry::FullProcedure ? Stage::Outbound : Stage::Final;
    }

    // Flies on to the end, the judge taking each pass; the key script.
    std::string Fly(judging::DrillJudge* judge = nullptr) {
        for (uint64_t pass = 1; !done_ && pass < 20 * 60 * uint64_t(PassRate); ++pass) {
            Press(Decide());
            model::FlightStep();
            if (judge)
                judge->Take({pass, model::heading, model::distance, model::radial, model::speed,
                             model::aircraftX, model::aircraftY, model::altitude,
                             model::verticalSpeed});
            ++passes_;
        }
        if (idle_) script_ += "wait:" + std::to_string(idle_) + " ";
        return script_ + "Esc";
    }

  private:
    enum class Stage { Outbound, Leg, Reversal, Final, Missed };

    // Map units along the final course's radial, out from the station.
    double Along() const {
        const model::MapPoint u = model::PointOnRadial(model::FinalRadial(a_), 1);
        return model::aircraftX * u.x + model::aircraftY * u.y;
    }
    double Seconds(uint64_t from) const { return double(passes_ - from) / PassRate; }

    // The heading to turn to and the way, and the vertical speed wanted; the key for them.
    char Decide() {
        const int radial = model::FinalRadial(a_);
        const double error = model::AngleBetween(model::radial, radial);
        const double across =
            std::max(model::distance, 150.0) * platform::math::Sin(error / DegreesPerRadian);
        double wanted = a_.finalCourse + correction_;
        int way = 0;
        switch (stage_) {
        case Stage::Outbound:
            wanted = radial - std::clamp(3 * across, -45.0, 45.0);
            if (model::distance >= a_.turnTenths * 20.0) stage_ = Stage::Leg;
            break;
        case Stage::Leg:
            wanted = radial + 45 * a_.turnSide;
            if (!legFrom && std::fabs(model::AngleBetween(wanted, Compass())) < 1)
                legFrom = passes_;
            if (legFrom && Seconds(legFrom) >= model::TurnLegSeconds) stage_ = Stage::Reversal;
            break;
        case Stage::Reversal:
            wanted = a_.finalCourse + 45 * a_.turnSide;
            way = -a_.turnSide;
            if (std::fabs(model::AngleBetween(wanted, Compass())) < 3) stage_ = Stage::Final;
            break;
        case Stage::Final:
            // Close in the needle swings: the heading held.
            if (model::distance > 40)
                wanted = a_.finalCourse + correction_ + std::clamp(3 * across, -45.0, 45.0);
            if (fafFrom && Seconds(fafFrom) < plan_.finalOffFor)
                wanted = a_.finalCourse + correction_ + plan_.finalOff;
            if (Along() <= 0) {
                stage_ = Stage::Missed;
                mapFrom = passes_;
            }
            break;
        case Stage::Missed: wanted = a_.finalCourse + correction_ + plan_.missedOff; break;
        }

        // The altitude: the FAF's until the FAF, the descent from it, the MDA, the climb.
        const double closing = lastDistance_ - model::distance;
        lastDistance_ = model::distance;
        double vs = HoldAt(a_.fafAltitude);
        if (stage_ == Stage::Final && !fafFrom &&
            model::distance <= model::FafDistance(a_) + plan_.earlyBy && closing > 0) {
            fafFrom = passes_;
            // Down to the MDA 30 s before the MAP at this groundspeed, 500 ft/min at least.
            const double seconds = std::max(10.0, model::distance / closing / PassRate - 30);
            descent_ = std::clamp(std::ceil((model::altitude - a_.mda) / seconds * 60 / 100) * 100,
                                  500.0, 1500.0);
        }
        if (fafFrom) {
            const double mda = a_.mda - plan_.belowMda;
            vs = atMda_ || (!plan_.neverLevel && model::altitude <= mda + 5) ? HoldAt(mda)
                                                                             : -descent_;
            atMda_ = atMda_ || vs != -descent_;
        }
        if (stage_ == Stage::Missed) {
            const bool climbing = !plan_.noMissed && Seconds(mapFrom) >= plan_.missedAfter;
            if (climbing)
                vs = levelFrom || model::altitude >= a_.missedAltitude - 5
                         ? HoldAt(a_.missedAltitude)
                         : 1000;
            if (climbing && !levelFrom && vs != 1000) levelFrom = passes_;
            done_ =
                (levelFrom && Seconds(levelFrom) >= 20) || (!climbing && Seconds(mapFrom) >= 30);
        }
        if (model::groundReached) done_ = true;

        // A vertical key first, then a turn key.
        if (vs == 0 && model::verticalSpeed != 0) return '7';
        if (model::verticalSpeed < vs - 50) return '9';
        if (model::verticalSpeed > vs + 50) return '3';
        const double turn = model::AngleBetween(wanted, Compass());
        double rate = turn > 0.5 ? 0.1 : turn < -0.5 ? -0.1 : 0;
        if (way && std::fabs(turn) > 3) rate = 0.1 * way;
        if (rate > model::turnRate + 0.05) return '6';
        if (rate < model::turnRate - 0.05) return '4';
        if (rate == 0 && model::turnRate != 0) return '5';
        return 0;
    }

    // Level within 5 ft of an altitude, or 1000 ft/min toward it.
    static double HoldAt(double feet) {
        if (std::fabs(model::altitude - feet) <= 5) return 0;
        return model::altitude > feet ? -1000 : 1000;
    }

    void Press(char key) {
        if (!key) {
            ++idle_;
            return;
        }
        if (idle_) script_ += "wait:" + std::to_string(idle_) + " ";
        idle_ = 0;
        script_ += std::string(1, key) + " ";
        model::ApplyPilotKey(uint8_t(key));
    }

    model::DrillStart s_;
    model::Approach a_;
    Plan plan_;
    Stage stage_;
    double correction_ = 0, descent_ = 0, lastDistance_ = 1e9;
    uint64_t passes_ = 0, legFrom = 0, fafFrom = 0, mapFrom = 0, levelFrom = 0;
    bool atMda_ = false, done_ = false;
    std::string script_;
    unsigned long long idle_ = 0;
};

// The first seed from `from` whose approach begins from this entry.
uint64_t SeedOf(model::ApproachEntry entry, uint64_t from = 0) {
    while (model::DrawApproach(from).approach.entry != entry) ++from;
    return from;
}

// A flight flown by the program from its script: the verdict's lines, the log's rows (pass,
// x, y, altitude, vertical speed) and the debrief's lines.
struct Row {
    uint64_t pass;
    double x, y, altitude, verticalSpeed;
};
struct Flown {
    std::vector<std::string> verdict;
    std::vector<Row> rows;
    std::vector<std::string> debriefed;
};

Flown FlyProgram(model::DrillKind kind, uint64_t seed, const std::string& script,
                 const model::Wind& wind) {
    const std::string dir = testing_support::TempDir(), log = dir + "/log.csv";
    Flown f;
    f.verdict = testing_support::FlyDrillProgram(kind, seed, script,
                                                 wind.Calm() ? "" : judging::WindText(wind), log);
    for (const std::vector<std::string>& c : testing_support::LogFields(log)) {
        const Row r{std::stoull(c[0]), std::stod(c[2]), std::stod(c[3]), std::stod(c[c.size() - 2]),
                    std::stod(c.back())};
        if (r.pass > 0) f.rows.push_back(r);
    }
    const auto debriefed =
        testing_support::RunBinary(VANTOREL_DEBRIEF_BINARY, {}, {log, "-o", dir + "/d.svg"});
    EXPECT_EQ(debriefed.exitCode, 0) << debriefed.err;
    f.debriefed = testing_support::Lines(debriefed.out);
    // The picture's profile, with the FAF and the MAP marked under the flight.
    const std::string svg = testing_support::ReadFile(dir + "/d.svg");
    EXPECT_NE(svg.find("Profile: altitude"), std::string::npos);
    EXPECT_NE(svg.find(">MAP</text>"), std::string::npos);
    for (const char* name : {"/log.csv", "/log.csv.drill", "/d.svg"})
        std::remove((dir + name).c_str());
    std::remove(dir.c_str());
    return f;
}

// A criterion's line in the verdict, by the start of its label.
std::string CriterionLine(const Flown& f, const std::string& label) {
    for (const std::string& l : f.verdict)
        if (l.compare(8, label.size(), label) == 0) return l;
    ADD_FAILURE() << "no criterion " << label;
    return {};
}

struct ApproachCase {
    const char* name;
    const char* kind;
    model::ApproachEntry entry;
    Plan plan;
    // The criteria failed, by the start of their label; every other passes.
    std::vector<std::string> failed;
};

void PrintTo(const ApproachCase& c, std::ostream* out) {
    *out << c.name;
}

using Entry = model::ApproachEntry;
const model::Wind Crosswind = {200, 15}, Headwind = {270, 20};

const ApproachCase ApproachCases[] = {
    {"VorFromVectors", "vor-approach", Entry::Vectors, {}, {}},
    {"VorFullProcedure", "vor-approach", Entry::FullProcedure, {}, {}},
    {"NdbFromVectors", "ndb-approach", Entry::Vectors, {}, {}},
    {"NdbFullProcedureInACrosswind", "ndb-approach", Entry::FullProcedure, {.wind = Crosswind}, {}},
    {"VorFromVectorsInAHeadwind", "vor-approach", Entry::Vectors, {.wind = Headwind}, {}},
    {"DownBeforeTheFaf",
     "vor-approach",
     Entry::Vectors,
     {.earlyBy = 120},
     {"FAF altitude", "not below"}},
    {"BelowTheMda", "vor-approach", Entry::FullProcedure, {.belowMda = 40}, {"MDA"}},
    {"OffTheFinalCourse",
     "vor-approach",
     Entry::Vectors,
     {.finalOff = 30, .finalOffFor = 20},
     {"from the FAF: within", "from the FAF: never"}},
    {"NdbOffTheFinalBearing",
     "ndb-approach",
     Entry::Vectors,
     {.finalOff = 30, .finalOffFor = 20},
     {"from the FAF: within", "from the FAF: never"}},
    {"MissedApproachLate",
     "vor-approach",
     Entry::Vectors,
     {.missedAfter = 8},
     {"missed approach within"}},
    {"NoMissedApproach",
     "ndb-approach",
     Entry::Vectors,
     {.noMissed = true},
     {"missed approach within", "missed approach course", "level at"}},
    {"MissedApproachOffItsCourse",
     "vor-approach",
     Entry::FullProcedure,
     {.missedOff = 30},
     {"missed approach course"}},
    {"IntoTheGround",
     "vor-approach",
     Entry::Vectors,
     {.noMissed = true, .neverLevel = true},
     {"MDA", "missed approach within", "missed approach course", "level at"}},
};

class ScriptedApproach : public ::testing::TestWithParam<ApproachCase> {};

TEST_P(ScriptedApproach, GetsTheVerdictItsFlyingEarnsWithTheLogsFigures) {
    const ApproachCase& c = GetParam();
    const model::DrillKind kind = Kind(c.kind);
    const uint64_t seed = SeedOf(c.entry, 3);
    const model::DrillStart s = judging::DrillStartFor(kind, seed);
    const std::string script = Pilot(s, c.plan, 1.0).Fly();
    const Flown f = FlyProgram(kind, seed, script, c.plan.wind);
    testing_support::ExpectVerdict(f.verdict, f.debriefed, c.failed);

    // From the log: the lowest altitude from the FAF on, as the MDA's figure tells it, and the
    // ground where it was reached, as the verdict tells it.
    const model::Approach& a = s.approach;
    double lowest = 1e9;
    bool ground = false, crossed = false;
    for (const Row& r : f.rows) {
        crossed = crossed || platform::math::Hypot(r.x, r.y) <= model::FafDistance(a) - 20;
        if (crossed) lowest = std::min(lowest, r.altitude);
        ground = ground || r.altitude == 0;
    }
    EXPECT_EQ(ground, c.plan.neverLevel);
    char figure[32];
    std::snprintf(figure, sizeof figure, "%.0f ft", std::round(lowest));
    const std::string mda = CriterionLine(f, "MDA");
    EXPECT_NE(mda.find(figure, 48), std::string::npos) << mda;
    const bool told = std::any_of(f.verdict.begin(), f.verdict.end(), [](const std::string& l) {
        return l.find("flew into the ground") != std::string::npos;
    });
    EXPECT_EQ(told, ground);
}

INSTANTIATE_TEST_SUITE_P(Flights, ScriptedApproach, ::testing::ValuesIn(ApproachCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Every approach the drawing gives is flown right by the pilot and passes, on each adapter's
// pixel ratio (VGA's square pixels, EGA's and Hercules' taller ones).
TEST(ApproachSweep, EverySeedFlownAsTaughtPassesOnEveryAdapter) {
    for (const char* name : {"vor-approach", "ndb-approach"})
        for (const double ratio : {1.0, 0.775, 0.75})
            for (uint64_t seed = 0; seed < 200; ++seed) {
                const model::DrillStart s = judging::DrillStartFor(Kind(name), seed);
                judging::DrillJudge judge(s, PassRate);
                Pilot(s, {}, ratio).Fly(&judge);
                const judging::DrillVerdict v = judge.Verdict();
                if (v.passed) continue;
                std::string failed;
                for (const judging::CriterionResult& r : v.results)
                    if (!r.passed) failed += " " + std::string(r.criterion->name) + ": " + r.told;
                ADD_FAILURE() << name << " seed " << seed << " ratio " << ratio << failed;
            }
}

} // namespace
