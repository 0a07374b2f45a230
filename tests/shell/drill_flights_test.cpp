// Drills flown through the program: the random start on each adapter, the first picture, and
// scripted flights that pass or fail each criterion of the verdict.
#include "judging/drill_kinds.h"
#include "judging/drill_text.h"
#include "judging/intercept_kinds.h"
#include "model/altitude.h"
#include "model/drill.h"
#include "model/flight_step.h"
#include "model/radio.h"
#include "model/state.h"
#include "model/wind.h"
#include "panel/first_draw.h"
#include "panel/layout.h"
#include "panel/map_plot.h"
#include "panel/setup_panel.h"
#include "panel/shown_copies.h"
#include "platform/math/trig.h"
#include "platform/screen/graphics.h"
#include "platform/system.h"
#include "shell/drill_run.h"
#include "shell/program.h"
#include "shell/start_graphics.h"
#include "shell/title_bar.h"
#include "shell/title_screen.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

using testing_support::Kind;

namespace {

using judging::Criterion;
namespace criteria = judging::criteria;
using model::DrillKind;
using testing_support::Lines;

// Whether a drill's course is flown away from the station.
bool Outbound(DrillKind kind) {
    return kind == Kind("vor-outbound") || kind == Kind("station-passage");
}

struct Machine {
    int16_t driver;
    const char* name;
};
constexpr Machine Machines[] = {{9, "VGA"}, {3, "EGA"}, {7, "Hercules"}};

void FlyToTheEnd() {
    for (unsigned long long pass = 1; !model::quitRequested; ++pass) {
        shell::RunPass();
        shell::JudgePass(pass);
    }
}

std::vector<uint8_t> Screen() {
    using namespace platform;
    return {ScreenPixels(), ScreenPixels() + ScreenWidth() * ScreenHeight()};
}

class DrillFlight : public ::testing::Test {
  protected:
    void TearDown() override { shell::ChooseDrill(std::nullopt); }
};

TEST_F(DrillFlight, StartsAtTheSamePlaceOnEveryAdapterWithTheWholeSymbolOnTheMap) {
    for (DrillKind kind : judging::EveryDrillKind()) {
        for (uint64_t seed : {0ull, 7ull, 31337ull}) {
            const model::DrillStart start = judging::DrillStartFor(kind, seed);
            shell::ChooseDrill(start);
            for (const Machine& m : Machines) {
                SCOPED_TRACE(std::string(judging::DrillName(kind)) + " " + std::to_string(seed) +
                             " " + m.name);
                testing_support::StartFlying(m.driver, "Esc");
                // The first full draw has flown one step from the start.
                EXPECT_EQ(model::aircraftX - model::stepX, start.x);
                EXPECT_EQ(model::aircraftY - model::stepY, start.y);
                EXPECT_EQ(model::speed, start.speed);
                EXPECT_EQ(model::obsCourse, start.obsCourse);
                for (const panel::SymbolPoint& p : panel::symbolPoints) {
                    EXPECT_GT(p.x, 0);
                    EXPECT_LT(p.x, GetMaxX());
                    EXPECT_GT(p.y, 0);
                    EXPECT_LT(p.y, panel::mapFrameBottomY);
                }
            }
        }
    }
}

// The first picture of a drill is the picture of a plain flight started in that state: the
// drill is applied before anything is drawn from the state.
TEST_F(DrillFlight, FirstPictureIsThePanelAFreshRunDrawsForThatState) {
    for (DrillKind kind : judging::EveryDrillKind()) {
        for (const Machine& m : {Machines[0], Machines[1]}) {
            SCOPED_TRACE(std::string(judging::DrillName(kind)) + " " + m.name);
            const model::DrillStart start = judging::DrillStartFor(kind, 11);
            shell::ChooseDrill(start);
            testing_support::StartFlying(m.driver, "Esc");
            shell::RunPass();
            const std::vector<uint8_t> drilled = Screen();

            shell::ChooseDrill(std::nullopt);
            std::string error;
            platform::Settings s;
            s.video = platform::Video::Headless;
            s.adapter = m.driver;
            s.keys = *platform::ParseKeyScript("Enter Esc", error);
            platform::Initialise(s);
            ASSERT_TRUE(shell::StartGraphics());
            shell::RunTitleScreen();
            model::InitSimulation();
            model::aircraftX = start.x;
            model::aircraftY = start.y;
            model::heading = start.heading;
            model::speed = start.speed;
            model::obsCourse = start.obsCourse;
            const model::VorReading left =
                model::NearerWindowLeft(model::BearingOf(start.x, start.y), start.obsCourse);
            model::toFromFlag = left.toFromFlag;
            model::cdiDeflection = left.cdiDeflection;
            // Standing still for the pilot to find, the aircraft is not on the map; the cross
            // is, on the station.
            const bool still = judging::KindOf(kind).standsStill;
            panel::mapSymbolHidden = model::aircraftStill = still;
            model::mapMarks = {.cross = still};
            if (start.altitude > 0) model::StartAltitude(start.altitude);
            panel::ResetShownCopies();
            panel::SetUpPanel();
            shell::DrawTitleBar();
            panel::DrawInitialInstruments();
            shell::RunPass();
            EXPECT_TRUE(Screen() == drilled);
            panel::mapSymbolHidden = false;
        }
    }
}

TEST_F(DrillFlight, TheTaskAndSeedStandInTheWindowTitle) {
    shell::ChooseDrill(judging::DrillStartFor(Kind("vor-outbound"), 7));
    testing_support::StartFlying(9, "Esc");
    shell::AnnounceDrill();
    EXPECT_EQ(platform::WindowTitle(), "Vantorel: intercept the 050 radial outbound (seed 7)");
    shell::ChooseDrill(std::nullopt);
    testing_support::StartFlying(9, "Esc");
    EXPECT_EQ(platform::WindowTitle(), "Vantorel");
}

TEST_F(DrillFlight, AGivenWindAndTheStandardReceiverStandInTheTitleAHiddenWindDoesNot) {
    using model::VorReceiver;
    const std::optional<model::DrillStart> drill = judging::DrillStartFor(Kind("vor-outbound"), 7);
    const struct {
        std::optional<model::DrillStart> drill;
        shell::FlightConditions conditions;
        std::string title;
    } cases[] = {
        {drill,
         {{240, 15}, false, std::nullopt, VorReceiver::Classic},
         "Vantorel: intercept the 050 radial outbound; wind 240/15 (seed 7)"},
        {drill,
         {model::RandomWind(7), true, 7, VorReceiver::Standard},
         "Vantorel: intercept the 050 radial outbound; wind hidden, standard VOR receiver "
         "(seed 7)"},
        {std::nullopt,
         {{5, 8}, false, std::nullopt, VorReceiver::Classic},
         "Vantorel: wind 005/08"},
        {std::nullopt,
         {model::RandomWind(9), true, 9, VorReceiver::Classic},
         "Vantorel: wind hidden (seed 9)"},
        {std::nullopt,
         {{}, false, std::nullopt, VorReceiver::Standard},
         "Vantorel: standard VOR receiver"},
    };
    for (const auto& c : cases) {
        shell::ChooseDrill(c.drill);
        shell::ChooseConditions(c.conditions);
        testing_support::StartFlying(9, "Esc");
        shell::AnnounceDrill();
        EXPECT_EQ(platform::WindowTitle(), c.title);
    }
}

// A test pilot: flies the model alone from the drill's start, one key at most a pass, and
// writes the keys down as a key script for the program to fly. It steers for the drill's
// radial, at most at its intercept angle, heading more gently for it the closer it is.
struct Plan {
    double interceptAngle = 45;            // degrees off the course while closing in
    double overshootBy = -1;               // that heading held until this far past the course
    unsigned long long onAfterStation = 0; // passes flown straight on from over the station
    unsigned long long circle = 0;         // passes spent circling at the start
    // Once established (on the course for 15 s): the radial flown this far off it, to the side
    // the aircraft came from, for heldFor passes (0: to the end).
    double heldOff = 0;
    unsigned long long heldFor = 0;
    double heldSteer = 45; // degrees off the course at most, moving to the held radial
    unsigned long long passes = 20000;
    // The wind flown in; once established, the heading held that far right of the course
    // instead of steering for it (NaN: steers).
    model::Wind wind = {};
    double holdCorrection = NAN;
};

std::string FlyPlan(const model::DrillStart& s, const Plan& plan) {
    model::InitSimulation();
    model::aspectRatio = 1.0; // VGA
    model::ApplyDrillStart(s);
    model::SetWind(plan.wind);
    model::FlightStep(); // the first full draw's step
    const bool outbound = Outbound(s.kind);
    const double side = model::AngleBetween(model::radial, s.judgedRadial) > 0 ? 1 : -1;
    bool overStation = s.kind != Kind("station-passage"), reached = false;
    unsigned long long onCourse = 0, idle = 0, sinceStation = 0;
    std::string script;
    for (unsigned long long pass = 1; pass <= plan.passes; ++pass) {
        overStation = overStation || model::distance <= 20;
        const bool held =
            onCourse > 15 * 120 && (!plan.heldFor || onCourse < 15 * 120 + plan.heldFor);
        const double target = s.judgedRadial + (held ? side * plan.heldOff : 0);
        const double error = model::AngleBetween(model::radial, target);
        // Map units off the radial, but never fewer than 150 out: close in, the pilot flies
        // the needle rather than the map.
        const double across =
            std::max(model::distance, 150.0) * platform::math::Sin(error / 57.29577951308232);
        reached = reached || (plan.overshootBy >= 0 && -side * error >= plan.overshootBy);
        if (overStation) ++sinceStation;
        if (overStation && (onCourse || std::fabs(error) < 1)) ++onCourse;
        const double most = held ? plan.heldSteer : plan.interceptAngle;
        double steer = std::clamp(3 * across, -most, most);
        if (plan.overshootBy >= 0 && !reached) steer = side * plan.interceptAngle;
        double wanted = overStation ? s.course + (outbound ? -steer : steer) : model::radial + 180;
        if (!std::isnan(plan.holdCorrection) && onCourse > 15 * 120)
            wanted = s.course + plan.holdCorrection;
        const double turn = model::AngleBetween(wanted, model::heading + 180);
        double rate = turn > 0.5 ? 0.1 : turn < -0.5 ? -0.1 : 0;
        if (pass <= plan.circle) rate = 0.1;
        if (s.kind == Kind("station-passage") && sinceStation &&
            sinceStation <= plan.onAfterStation)
            rate = 0;
        char key = 0;
        if (rate > model::turnRate + 0.05) key = '6';
        if (rate < model::turnRate - 0.05) key = '4';
        if (rate == 0 && model::turnRate != 0) key = '5';
        if (key) {
            if (idle) script += "wait:" + std::to_string(idle) + " ";
            idle = 0;
            script += std::string(1, key) + " ";
            model::turnRate = key == '5' ? 0 : model::turnRate + (key == '6' ? 0.1 : -0.1);
        } else {
            ++idle;
        }
        model::FlightStep();
    }
    if (idle) script += "wait:" + std::to_string(idle) + " ";
    return script + "Esc";
}

judging::DrillVerdict Fly(const model::DrillStart& s, const Plan& plan) {
    shell::ChooseDrill(s);
    shell::ChooseConditions({plan.wind, false, std::nullopt, model::VorReceiver::Classic});
    testing_support::StartFlying(9, FlyPlan(s, plan));
    FlyToTheEnd();
    return shell::DrillVerdictSoFar();
}

struct Case {
    const char* name;
    DrillKind kind;
    uint64_t seed;
    Plan plan;
    bool passes[judging::InterceptCriterionCount]; // established, angle, overshoot, on course
    const Criterion* figureOf;                     // the figure that shows why, and its range
    double low, high;
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

const Case Cases[] = {
    // Flown well: every kind passes.
    {"Outbound45", Kind("vor-outbound"), 1, {}, {1, 1, 1, 1}, &criteria::InterceptAngle, 45, 45},
    {"Inbound45", Kind("vor-inbound"), 2, {}, {1, 1, 1, 1}, &criteria::OnCourse, 1, 1},
    {"Adf45", Kind("adf-inbound"), 3, {}, {1, 1, 1, 1}, &criteria::Established, 40, 70},
    {"PassageOutOfTheStation",
     Kind("station-passage"),
     1,
     {},
     {1, 1, 1, 1},
     &criteria::OnCourse,
     0.99,
     1},
    {"PassageThenIntercept",
     Kind("station-passage"),
     1,
     {.onAfterStation = 20 * 120, .passes = 30000},
     {1, 1, 1, 1},
     &criteria::InterceptAngle,
     45,
     45},
    {"SwingWithinTolerance",
     Kind("vor-outbound"),
     2,
     {.interceptAngle = 60, .overshootBy = 5},
     {1, 1, 1, 1},
     &criteria::Overshoot,
     5,
     8.25},
    // In a crosswind, steering for the radial holds the correction it needs.
    {"Outbound45InACrosswind",
     Kind("vor-outbound"),
     1,
     {.wind = {200, 15}},
     {1, 1, 1, 1},
     &criteria::OnCourse,
     0.95,
     1},
    {"Adf45InAHeadwind",
     Kind("adf-inbound"),
     3,
     {.wind = {250, 25}},
     {1, 1, 1, 1},
     &criteria::OnCourse,
     0.95,
     1},
    // Each criterion failed.
    {"ShallowIntercept",
     Kind("vor-outbound"),
     2,
     {.interceptAngle = 12},
     {1, 0, 1, 1},
     &criteria::InterceptAngle,
     12,
     12},
    {"SteepIntercept",
     Kind("vor-outbound"),
     2,
     {.interceptAngle = 110},
     {1, 0, 1, 1},
     &criteria::InterceptAngle,
     91,
     110},
    {"Overshoot",
     Kind("vor-outbound"),
     2,
     {.interceptAngle = 60, .overshootBy = 10},
     {1, 1, 0, 1},
     &criteria::Overshoot,
     10,
     13},
    // Swung past full scale on the far side and back: the angle is the one it came in at.
    {"OvershootPastFullScale",
     Kind("vor-outbound"),
     2,
     {.interceptAngle = 60, .overshootBy = 14},
     {1, 1, 0, 1},
     &criteria::InterceptAngle,
     60,
     60},
    {"CirclesPastTheTimeLimit",
     Kind("vor-outbound"),
     2,
     {.circle = 200 * 120, .passes = 40000},
     {0, 1, 1, 1},
     &criteria::Established,
     200,
     260},
    {"WandersOffTheRadial",
     Kind("vor-outbound"),
     2,
     {.heldOff = 20, .heldFor = 40 * 120},
     {1, 1, 1, 0},
     &criteria::OnCourse,
     0.5,
     0.9},
    {"QuitsBeforeEstablished",
     Kind("vor-outbound"),
     1,
     {.passes = 600},
     {0, 0, 0, 0},
     &criteria::OnCourse,
     0,
     0},
    // The ADF's tolerance for a bearing is wider than three quarters of the needle's scale.
    {"SwingOfNineOnTheVor",
     Kind("vor-inbound"),
     2,
     {.interceptAngle = 60, .overshootBy = 6.5},
     {1, 1, 0, 1},
     &criteria::Overshoot,
     8.25,
     10},
    {"SwingOfNineOnTheAdf",
     Kind("adf-inbound"),
     2,
     {.interceptAngle = 60, .overshootBy = 6.5},
     {1, 1, 1, 1},
     &criteria::Overshoot,
     8.25,
     10},
    {"HeldEightAndAHalfOffOnTheVor",
     Kind("vor-inbound"),
     1,
     {.heldOff = 8.5, .heldSteer = 10},
     {1, 1, 1, 0},
     &criteria::OnCourse,
     0.5,
     0.9},
    {"HeldEightAndAHalfOffOnTheAdf",
     Kind("adf-inbound"),
     1,
     {.heldOff = 8.5, .heldSteer = 10},
     {1, 1, 1, 1},
     &criteria::OnCourse,
     0.9,
     1},
};

class ScriptedDrill : public ::testing::TestWithParam<Case> {
  protected:
    void TearDown() override { shell::ChooseDrill(std::nullopt); }
};

TEST_P(ScriptedDrill, GetsTheVerdictItsFlyingEarns) {
    const Case& c = GetParam();

    const judging::DrillVerdict v = Fly(judging::DrillStartFor(c.kind, c.seed), c.plan);
    bool all = true;
    for (int i = 0; i < judging::InterceptCriterionCount; ++i) {
        EXPECT_EQ(v.results[i].passed, c.passes[i]) << "criterion " << i;
        all = all && c.passes[i];
    }
    EXPECT_EQ(v.passed, all);
    const judging::CriterionResult& r = *v.Result(c.figureOf);
    EXPECT_GE(r.figure, c.low);
    EXPECT_LE(r.figure, c.high);
}

INSTANTIATE_TEST_SUITE_P(Flights, ScriptedDrill, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.name); });

// Where the drill stands beside the screen, pass by pass from the first screen: the stages come
// in order (the station only for the station passage), and "complete" comes exactly when Esc
// keeps the verdict the flight has earned; Esc a pass before it fails for too short a track. A
// flight that circles past the time limit is told it failed.
TEST_F(DrillFlight, ItsProgressSaysCompleteOnceEscKeepsThePass) {
    const auto last = [] {
        const std::vector<std::string>& lines = platform::StatusLines();
        return lines.empty() ? std::string() : lines.back();
    };
    const struct {
        DrillKind kind;
        uint64_t seed;
        std::vector<std::string> stages; // the first words of each stage's first line
    } flights[] = {
        {Kind("vor-outbound"), 1, {"not established", "establishing", "established after"}},
        {Kind("vor-inbound"), 2, {"not established", "establishing", "established after"}},
        {Kind("adf-inbound"), 3, {"not established", "establishing", "established after"}},
        {Kind("station-passage"),
         1,
         {"not yet over the station", "not established", "establishing", "established after"}},
    };
    for (const auto& f : flights) {
        SCOPED_TRACE(judging::DrillName(f.kind));
        shell::ChooseDrill(judging::DrillStartFor(f.kind, f.seed));
        testing_support::StartFlying(9, FlyPlan(judging::DrillStartFor(f.kind, f.seed), {}));
        std::vector<std::string> stages;
        // From the first screen on, before the first pass.
        const auto takeStage = [&] {
            const std::string first = platform::StatusLines().at(0);
            const std::string stage = first.substr(0, first.find_first_of("0123456789") - 1);
            if (stages.empty() || stages.back() != stage) stages.push_back(stage);
        };
        takeStage();
        bool complete = false;
        for (unsigned long long pass = 1; !model::quitRequested && !complete; ++pass) {
            shell::RunPass();
            const bool passedBefore = shell::DrillVerdictSoFar().passed;
            shell::JudgePass(pass);
            takeStage();
            complete = last() == "drill complete: Esc ends it";
            if (complete) {
                EXPECT_FALSE(passedBefore) << "complete only at pass " << pass;
                EXPECT_TRUE(shell::DrillVerdictSoFar().passed) << "complete at pass " << pass;
            }
        }
        EXPECT_TRUE(complete);
        EXPECT_EQ(stages, f.stages);
    }

    const model::DrillStart start = judging::DrillStartFor(Kind("vor-outbound"), 1);
    shell::ChooseDrill(start);
    testing_support::StartFlying(9, FlyPlan(start, {.circle = 200 * 120, .passes = 200 * 120}));
    FlyToTheEnd();
    EXPECT_EQ(platform::StatusLines(), (std::vector<std::string>{"not established within 3:00",
                                                                 "drill failed: Esc ends it"}));
    // The verdict takes its place.
    testing::internal::CaptureStdout();
    shell::WriteDrillVerdict();
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(platform::StatusLines().empty());
}

// Out on the 090 radial in a 20-knot north wind, once established: heading 090 drifts off the
// radial, the wind triangle's correction (13.4 degrees left, at 86 knots) stays on it.
TEST_F(DrillFlight, InACrosswindTheCorrectionOfTheWindTriangleHoldsTheRadial) {
    const model::DrillStart start{Kind("vor-outbound"), 0, 90, 120, -90, 315, 0.04, 90, 90};
    const model::Wind north{360, 20};
    const double needed = model::CorrectionAngle(north, 90, 0.04);
    ASSERT_NEAR(needed, -13.38, 0.01);
    const auto drifting = Fly(start, {.passes = 40000, .wind = north, .holdCorrection = 0});
    const auto corrected =
        Fly(start, {.passes = 40000, .wind = north, .holdCorrection = std::round(needed)});
    for (const auto& v : {drifting, corrected}) {
        EXPECT_TRUE(v.Result(&criteria::Established)->passed);
        EXPECT_TRUE(v.Result(&criteria::InterceptAngle)->passed);
        EXPECT_EQ(v.wind.from, 360);
        EXPECT_NEAR(v.correctionNeeded, needed, 1e-9); // flown at the cruising speed
    }
    EXPECT_FALSE(drifting.passed);
    EXPECT_FALSE(drifting.Result(&criteria::OnCourse)->passed);
    EXPECT_LT(drifting.Result(&criteria::OnCourse)->figure, 0.9);
    EXPECT_NEAR(drifting.correctionHeld, 0, 1.5);
    EXPECT_TRUE(corrected.passed);
    EXPECT_GE(corrected.Result(&criteria::OnCourse)->figure, 0.99);
    EXPECT_NEAR(corrected.correctionHeld, -13, 0.5);
}

TEST_F(DrillFlight, OutOfTheStationOntoTheCourseIsNoInterceptToJudge) {
    const auto v = Fly(judging::DrillStartFor(Kind("station-passage"), 1), {});
    EXPECT_FALSE(v.Result(&criteria::InterceptAngle)->judged);
    // Without a passage, the way onto the course is always an intercept.
    const auto outbound = Fly(judging::DrillStartFor(Kind("vor-outbound"), 1), {});
    EXPECT_TRUE(outbound.Result(&criteria::InterceptAngle)->judged);
}

} // namespace

namespace {

// The built program: the task before graphics mode, the verdict after the closing notice, the
// drill's record beside the log.
TEST(DrillProgram, ShowsTheTaskFirstAndTheVerdictLastAndRecordsTheDrillBesideTheLog) {
    const model::DrillStart start = judging::DrillStartFor(Kind("vor-outbound"), 1);
    const std::string dir = testing_support::TempDir();
    const auto r = testing_support::RunProgram({}, {"--video=headless", "--drill=vor-outbound",
                                                    "--seed=1", "--trace=" + dir + "/log.csv",
                                                    "--keys=Enter " + FlyPlan(start, {})});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err, "");
    const std::vector<std::string> lines = Lines(r.out);
    ASSERT_GE(lines.size(), 9u);
    const std::string headline = "Drill vor-outbound, seed 1: intercept the 110 radial outbound";
    EXPECT_EQ(lines.front(), headline);
    const std::vector<std::string> verdict(lines.end() - 7, lines.end());
    EXPECT_EQ(verdict, (std::vector<std::string>{
                           headline,
                           "  pass  established within 3:00                 after 0:32",
                           "  pass  intercept angle 20 to 90 degrees        45 degrees",
                           "  pass  overshoot at most 8.25 degrees          0.0 degrees",
                           "  pass  within 8.25 degrees 90% of the time     100.0% of 2:13",
                           "  note  reversals, not graded                   none",
                           "Verdict: pass",
                       }));
    // The notice stands between them as in any run.
    EXPECT_EQ(lines[1], "Vantorel v1.3a - ADF and VOR intercept trainer");

    EXPECT_EQ(
        testing_support::ReadFile(dir + "/log.csv.drill"),
        "drill,seed,passRate,course,aircraftX,aircraftY,heading,speed,obsCourse,wind,windFrom,"
        "windKnots,vor,panel,task\n"
        "vor-outbound,1,120,110,102,-15,177,0.04,110,calm,,,classic,classic,"
        "\"intercept the 110 radial outbound\"\n");
    // The log itself is as without a drill: the same header.
    const std::string log = testing_support::ReadFile(dir + "/log.csv");
    EXPECT_EQ(log.substr(0, log.find('\n')),
              "pass,key,aircraftX,aircraftY,heading,speed,turnRate,distance,radial,"
              "relativeBearing,obsCourse,toFromFlag,cdiDeflection");

    // The debrief finds the record and gives the same verdict, in its table and its picture.
    const std::string command = std::string(VANTOREL_DEBRIEF_BINARY) + " " + dir + "/log.csv -o " +
                                dir + "/debrief.svg >" + dir + "/table.txt";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::vector<std::string> table = Lines(testing_support::ReadFile(dir + "/table.txt"));
    ASSERT_GE(table.size(), 7u);
    EXPECT_EQ(std::vector<std::string>(table.end() - 7, table.end()), verdict);
    const std::string svg = testing_support::ReadFile(dir + "/debrief.svg");
    EXPECT_NE(svg.find(">Verdict: pass</text>"), std::string::npos);
    EXPECT_NE(svg.find(">" + headline + "</text>"), std::string::npos);
    // Its times are the record's: another pass rate would say other times than the verdict.
    const auto other = testing_support::RunBinary(VANTOREL_DEBRIEF_BINARY, {},
                                                  {dir + "/log.csv", "--pass-rate=60"});
    EXPECT_EQ(other.exitCode, 2);
    EXPECT_EQ(other.err, "vantorel-debrief: " + dir +
                             "/log.csv.drill: the drill was flown at 120 passes a second, not "
                             "--pass-rate 60\n");
    for (const char* name : {"/log.csv", "/log.csv.drill", "/debrief.svg", "/table.txt"})
        std::remove((dir + name).c_str());
    std::remove(dir.c_str());
}

TEST(DrillProgram, DrawsAndShowsASeedWhenNoneIsGivenAndGivesNoVerdictWithoutAFlight) {
    const std::string dir = testing_support::TempDir();
    const auto r = testing_support::RunProgram(
        {"VANTOREL_DRILL=adf-inbound", "VANTOREL_KEYS=Esc", "VANTOREL_TRACE=" + dir + "/log.csv"});
    EXPECT_EQ(r.exitCode, 0);
    const std::vector<std::string> lines = Lines(r.out);
    ASSERT_FALSE(lines.empty());
    const std::string prefix = "Drill adf-inbound, seed ";
    ASSERT_EQ(lines.front().substr(0, prefix.size()), prefix);
    const std::string seed =
        lines.front().substr(prefix.size(), lines.front().find(':') - prefix.size());
    EXPECT_EQ(r.out.find("Verdict"), std::string::npos);
    // The record holds the seed shown, so the drill can be flown again.
    const std::string record = testing_support::ReadFile(dir + "/log.csv.drill");
    EXPECT_NE(record.find("\nadf-inbound," + seed + ",120,"), std::string::npos) << record;
    for (const char* name : {"/log.csv", "/log.csv.drill"}) std::remove((dir + name).c_str());
    std::remove(dir.c_str());
}

TEST(DrillProgram, WithoutADrillWritesNoRecordAndNoTaskAndTakesAwayAnOldRecord) {
    const std::string dir = testing_support::TempDir();
    const auto drilled = testing_support::RunProgram(
        {"VANTOREL_KEYS=Esc", "VANTOREL_DRILL=vor-inbound", "VANTOREL_TRACE=" + dir + "/log.csv"});
    ASSERT_EQ(drilled.exitCode, 0);
    ASSERT_NE(testing_support::ReadFile(dir + "/log.csv.drill"), "");
    const auto r = testing_support::RunProgram(
        {"VANTOREL_KEYS=Enter Esc", "VANTOREL_TRACE=" + dir + "/log.csv"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out.find("Drill"), std::string::npos);
    // The old record described the log this run replaced.
    EXPECT_EQ(testing_support::ReadFile(dir + "/log.csv.drill"), "");
    std::remove((dir + "/log.csv").c_str());
    std::remove(dir.c_str());
}

} // namespace

namespace {

std::vector<Case> PassedCases() {
    std::vector<Case> passed;
    for (const Case& c : Cases)
        if (std::all_of(std::begin(c.passes), std::end(c.passes), [](bool p) { return p; }))
            passed.push_back(c);
    return passed;
}

// A criterion's figure, as the verdict line shows it after its label.
std::string FigureOf(const std::string& line) {
    return line.substr(8 + 40);
}

// The debrief of every passed drill flown here: the intercept the verdict is on stands in the
// table with the verdict's figures, and a station passage is found from the flight itself, the
// OBS left where the drill left it.
class DebriefedDrill : public ::testing::TestWithParam<Case> {};

TEST_P(DebriefedDrill, SaysWhatTheVerdictSays) {
    const Case& c = GetParam();
    const model::DrillStart start = judging::DrillStartFor(c.kind, c.seed);
    const std::string dir = testing_support::TempDir(), log = dir + "/log.csv";
    std::vector<std::string> args = {"--drill=" + std::string(judging::DrillName(c.kind)),
                                     "--seed=" + std::to_string(c.seed), "--trace=" + log,
                                     "--keys=Enter " + FlyPlan(start, c.plan)};
    if (!c.plan.wind.Calm())
        args.push_back("--wind=" + std::to_string(int(c.plan.wind.from)) + "/" +
                       std::to_string(int(c.plan.wind.knots)));
    const auto flown = testing_support::RunProgram({}, args);
    ASSERT_EQ(flown.exitCode, 0) << flown.err;
    // The verdict: from its headline after the closing notice (the task stands before the
    // flight too) to the end.
    const std::vector<std::string> lines = Lines(flown.out);
    const auto headline =
        std::find_if(lines.rbegin(), lines.rend(),
                     [](const std::string& l) { return l.rfind("Drill ", 0) == 0; })
            .base() -
        1;
    ASSERT_GE(lines.end() - headline, 6);
    const std::vector<std::string> verdict(headline, lines.end());
    ASSERT_EQ(verdict.back(), "Verdict: pass");

    const auto debriefed = testing_support::RunBinary(VANTOREL_DEBRIEF_BINARY, {}, {log});
    ASSERT_EQ(debriefed.exitCode, 0) << debriefed.err;
    const std::vector<std::string> table = Lines(debriefed.out);
    ASSERT_GE(table.size(), verdict.size());
    EXPECT_EQ(std::vector<std::string>(table.end() - verdict.size(), table.end()), verdict);

    // The verdict's figures: "after 0:32", "45 degrees" (or out of the station), "0.0 degrees".
    const std::string established = FigureOf(verdict[1]), angle = FigureOf(verdict[2]),
                      overshoot = FigureOf(verdict[3]);
    const bool outbound = Outbound(c.kind);
    int rows = 0;
    uint64_t establishedPass = 0;
    for (const std::string& line : table) {
        EXPECT_EQ(line.rfind("No intercept", 0), std::string::npos) << line;
        std::istringstream row(line);
        int course = 0, di = 0, degrees = 0;
        std::string flag, time, deg, toEstablished, s, swing;
        uint64_t pass = 0;
        if (!(row >> course >> flag >> pass >> time >> di >> degrees >> deg >> toEstablished >> s >>
              swing) ||
            deg != "deg")
            continue;
        const std::string seconds = judging::SecondsAsTime(double(pass) / 120);
        if (course != start.course || "after " + seconds != established) continue;
        ++rows;
        establishedPass = pass;
        EXPECT_EQ(flag, outbound ? "FROM" : "TO") << line;
        if (angle != "out of the station onto the course") {
            EXPECT_EQ(std::to_string(degrees) + " degrees", angle) << line;
        }
        EXPECT_EQ(swing + " degrees", overshoot) << line;
    }
    EXPECT_EQ(rows, 1) << debriefed.out;

    if (c.kind == Kind("station-passage")) {
        const auto heading = std::find(table.begin(), table.end(),
                                       "Station passages (closest approach, ADF needle through "
                                       "abeam)");
        ASSERT_NE(heading, table.end()) << debriefed.out;
        uint64_t passage = 0;
        ASSERT_EQ(std::sscanf(heading[1].c_str(), "   pass %" SCNu64, &passage), 1) << heading[1];
        EXPECT_LT(passage, establishedPass);
        EXPECT_EQ(start.obsCourse, 90) << "the drill leaves the OBS to the pilot";
    }
    for (const char* name : {"/log.csv", "/log.csv.drill"}) std::remove((dir + name).c_str());
    std::remove(dir.c_str());
}

INSTANTIATE_TEST_SUITE_P(PassedFlights, DebriefedDrill, ::testing::ValuesIn(PassedCases()),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
