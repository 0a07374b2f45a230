// Drill starts: drawn from a seed by a generator of our own, so the same seed gives the same
// start everywhere; always on the map, clear of the station and the edges, with a course that
// can be intercepted at a normal angle.
#include "judging/drill_kinds.h"
#include "model/dme_arc.h"
#include "model/drill.h"
#include "model/flight_step.h"
#include "model/holding_pattern.h"
#include "model/radio.h"
#include "model/seeded_random.h"
#include "model/state.h"
#include "platform/math/trig.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

using testing_support::Kind;

namespace {

using model::DrillKind;

constexpr uint64_t Seeds[] = {0, 1, 2, 3, 42, 1000, 999999, 18446744073709551615ull};

TEST(SeededRandom, FollowsTheSplitMix64Sequence) {
    // The published sequence from seed 0: any change of the generator changes every start.
    model::SeededRandom r{0};
    EXPECT_EQ(r.Next(), 0xE220A8397B1DCDAFull);
    EXPECT_EQ(r.Next(), 0x6E789E6AA1B965F4ull);
    EXPECT_EQ(r.Next(), 0x06C45D188009454Full);
}

TEST(DrillStart, IsOnTheSharedMapClearOfTheStationAndTheEdgesWithAFlyableCourse) {
    for (DrillKind kind : judging::EveryDrillKind()) {
        for (uint64_t seed : Seeds) {
            SCOPED_TRACE(std::string(judging::DrillName(kind)) + " seed " + std::to_string(seed));
            const model::DrillStart s = judging::DrillStartFor(kind, seed);
            // An approach starts on its own path, the full procedure over the station
            // (approach_procedure_test.cpp).
            const bool approach = kind == Kind("vor-approach") || kind == Kind("ndb-approach");
            if (!approach) {
                EXPECT_GE(s.x, model::CommonMap.left + model::SymbolMargin);
                EXPECT_LE(s.x, model::CommonMap.right - model::SymbolMargin);
                EXPECT_GE(s.y, model::CommonMap.top + model::SymbolMargin);
                EXPECT_LE(s.y, model::CommonMap.bottom - model::SymbolMargin);
                // An arc of 0.5 on the DME leaves less room inside it.
                EXPECT_GE(platform::math::Hypot(s.x, s.y), kind == Kind("dme-arc")
                                                               ? model::ArcStartClearance
                                                               : model::StartClearance);
            }
            // Standing still for the pilot to find, the aircraft flies no course.
            const bool still = judging::KindOf(kind).standsStill;
            EXPECT_EQ(s.course % 10, 0);
            EXPECT_GE(s.course, still ? 0 : 10);
            EXPECT_LE(s.course, still ? 0 : 360);
            EXPECT_EQ(s.heading, std::floor(s.heading));
            EXPECT_GE(s.heading, 0);
            EXPECT_LT(s.heading, 360);
            EXPECT_EQ(s.speed, still ? 0 : model::CruiseSpeed);
            EXPECT_EQ(s.obsCourse, judging::KindOf(kind).presetsObs ? s.course : 90);

            // A hold and an arc below, the rounds of orientation in orientation_start_test.cpp.
            if (kind == Kind("hold") || kind == Kind("dme-arc") || still || approach) continue;
            // The radial to fly, and the start's place against it.
            const bool outbound = kind == Kind("vor-outbound") || kind == Kind("station-passage");
            const int judged = outbound ? s.course : (s.course + 180) % 360;
            EXPECT_EQ(std::fmod(s.judgedRadial, 360), judged);
            const double from = model::BearingOf(s.x, s.y);
            const double off = std::fabs(model::AngleBetween(from, s.judgedRadial));
            if (kind == Kind("station-passage")) {
                const double turn = std::fabs(model::AngleBetween(s.course, from + 180));
                EXPECT_GE(turn, 30);
                EXPECT_LE(turn, 120);
            } else {
                EXPECT_GE(off, 20); // outside full scale: there is an intercept to fly
                EXPECT_LE(off, 60);
            }

            const model::DrillStart again = judging::DrillStartFor(kind, seed);
            EXPECT_EQ(again.x, s.x);
            EXPECT_EQ(again.y, s.y);
            EXPECT_EQ(again.heading, s.heading);
            EXPECT_EQ(again.course, s.course);
        }
    }
}

TEST(DrillStart, IsPinnedForAKnownSeedSoEveryMachineFliesTheSameDrill) {
    const struct {
        DrillKind kind;
        uint64_t seed;
        int course;
        double x, y, heading;
    } cases[] = {
        {Kind("vor-outbound"), 7, 50, 125, 0, 198},
        {Kind("vor-inbound"), 7, 240, 433, -76, 93},
        {Kind("adf-inbound"), 7, 240, 433, -76, 93},
        {Kind("station-passage"), 7, 350, 213, -14, 283},
        {Kind("hold"), 7, 250, 471, -62, 166},
        {Kind("dme-arc"), 7, 270, 26, -31, 220},
        {Kind("orientation"), 7, 0, -45, -71, 306},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(judging::DrillName(c.kind));
        const model::DrillStart s = judging::DrillStartFor(c.kind, c.seed);
        EXPECT_EQ(s.course, c.course);
        EXPECT_EQ(s.x, c.x);
        EXPECT_EQ(s.y, c.y);
        EXPECT_EQ(s.heading, c.heading);
    }
}

// A hold: its pattern on the map, its start on it too; homed to at one press of a turn key, the
// station comes 30 s or more after the start, and the heading there calls for one entry, 15
// degrees clear of a sector line; every entry, and both turns, right the more often, across 200
// seeds.
TEST(DrillStart, AHoldCallsForEveryEntryAcrossTheSeedsWithItsPatternOnTheMap) {
    int entries[3] = {}, right = 0;
    for (uint64_t seed = 0; seed < 200; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const model::DrillStart s = judging::DrillStartFor(Kind("hold"), seed);
        EXPECT_TRUE(s.turns == 1 || s.turns == -1);
        right += s.turns == 1;
        EXPECT_EQ(s.judgedRadial % 10, 0);
        EXPECT_EQ(s.course, (s.judgedRadial + 180 - 1) % 360 + 1);
        EXPECT_EQ(s.obsCourse, s.course);
        EXPECT_TRUE(model::RacetrackOnMap(s.judgedRadial, s.turns));
        EXPECT_GE(s.x, model::CommonMap.left + model::SymbolMargin);
        EXPECT_LE(s.x, model::CommonMap.right - model::SymbolMargin);
        EXPECT_GE(s.y, model::CommonMap.top + model::SymbolMargin);
        EXPECT_LE(s.y, model::CommonMap.bottom - model::SymbolMargin);
        EXPECT_GE(platform::math::Hypot(s.x, s.y), model::StartClearance);

        // Homed to: the ADF needle brought to the nose and kept there.
        model::InitSimulation();
        model::aspectRatio = 1.0; // VGA
        model::ApplyDrillStart(s);
        double least = 1e9, compass = 0;
        uint64_t pass = 0;
        for (uint64_t p = 1; p < 120 * 180 && (least > 40 || model::distance < least + 1); ++p) {
            model::FlightStep();
            if (model::distance < least) {
                least = model::distance;
                compass = std::fmod(model::heading + 180, 360);
                pass = p;
            }
            const double turn =
                model::AngleBetween(model::radial + 180, std::fmod(model::heading + 180, 360));
            model::turnRate = turn > 0.5 ? 0.1 : turn < -0.5 ? -0.1 : 0;
        }
        EXPECT_LT(least, 20);
        EXPECT_GE(double(pass) / 120, model::HoldStartSeconds);
        const unsigned due = model::EntriesDue(s.course, s.turns, compass, 14);
        ASSERT_TRUE(due == 1 || due == 2 || due == 4) << due << " at " << compass;
        ++entries[due == 1 ? 0 : due == 2 ? 1 : 2];
    }
    for (int n : entries) EXPECT_GT(n, 30);
    EXPECT_GT(right, 120);
    EXPECT_LT(right, 200);
}

// An arc: all of it on the map, 0.5 to 0.9 DME, 30 to 60 degrees long, either way round; the
// start outbound on its first radial, inside it, the OBS on its last radial's inbound course.
TEST(DrillStart, AnArcLiesOnTheMapAndStartsOutboundOnItsFirstRadial) {
    int clockwise = 0;
    for (uint64_t seed = 0; seed < 200; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const model::DrillStart s = judging::DrillStartFor(Kind("dme-arc"), seed);
        clockwise += s.turns == 1;
        EXPECT_GE(s.arcTenths, 5);
        EXPECT_LE(s.arcTenths, 9);
        const double span = model::ArcProgress(s.arcFrom, s.turns, s.judgedRadial);
        EXPECT_GE(span, 30);
        EXPECT_LE(span, 60);
        EXPECT_TRUE(model::ArcOnMap(s.arcTenths * 20, s.arcFrom, int(span), s.turns));
        EXPECT_EQ(s.course, (s.judgedRadial + 180 - 1) % 360 + 1);
        EXPECT_EQ(s.obsCourse, s.course);
        EXPECT_NEAR(model::AngleBetween(model::BearingOf(s.x, s.y), s.arcFrom), 0, 1);
        EXPECT_EQ(std::fmod(s.heading + 180, 360), s.arcFrom % 360);
        EXPECT_NEAR(platform::math::Hypot(s.x, s.y),
                    std::max(s.arcTenths * 20 - model::ArcStartInside, model::ArcStartClearance),
                    1);
        EXPECT_GE(s.x, model::CommonMap.left + model::SymbolMargin);
        EXPECT_LE(s.x, model::CommonMap.right - model::SymbolMargin);
        EXPECT_GE(s.y, model::CommonMap.top + model::SymbolMargin);
        EXPECT_LE(s.y, model::CommonMap.bottom - model::SymbolMargin);
    }
    EXPECT_GT(clockwise, 50);
    EXPECT_LT(clockwise, 150);
}

// The sector rule at its lines, for both turns: within 5 degrees of a line either entry.
TEST(HoldEntry, IsTheOneItsSectorCallsForAndEitherNearALine) {
    using model::EntryBit;
    using model::HoldEntry;
    const unsigned D = EntryBit(HoldEntry::Direct), T = EntryBit(HoldEntry::Teardrop),
                   P = EntryBit(HoldEntry::Parallel);
    // Inbound 360, outbound 180: headings at the fix against it.
    const struct {
        int turns;
        double heading;
        unsigned due;
    } cases[] = {
        {1, 360, D},     {1, 90, D},  {1, 150, T},      {1, 180, T | P}, {1, 176, T | P},
        {1, 174, T},     {1, 186, P}, {1, 225, P},      {1, 285, P | D}, {1, 296, D},
        {1, 110, T | D}, {1, 104, D}, {-1, 210, T},     {-1, 135, P},    {-1, 250, T | D},
        {-1, 70, D | P}, {-1, 0, D},  {-1, 180, T | P}, {-1, 270, D},
    };
    for (const auto& c : cases)
        EXPECT_EQ(model::EntriesDue(360, c.turns, c.heading), c.due)
            << "turns " << c.turns << " heading " << c.heading;
    // The same on any inbound course: on the 090 radial inbound 270.
    EXPECT_EQ(model::EntriesDue(270, 1, 135), P);
    EXPECT_EQ(model::EntriesDue(270, 1, 45), T);
}

TEST(DrillStart, DifferentSeedsGiveDifferentStarts) {
    int same = 0;
    const model::DrillStart first = judging::DrillStartFor(Kind("vor-outbound"), 0);
    for (uint64_t seed = 1; seed <= 50; ++seed) {
        const model::DrillStart s = judging::DrillStartFor(Kind("vor-outbound"), seed);
        same += s.x == first.x && s.y == first.y && s.heading == first.heading;
    }
    EXPECT_EQ(same, 0);
}

TEST(DrillStart, IsAppliedOverTheNormalStartAndLeavesTheRestAsItWas) {
    for (DrillKind kind : {Kind("vor-outbound"), Kind("adf-inbound")}) {
        model::InitSimulation();
        const model::DrillStart s = judging::DrillStartFor(kind, 5);
        model::ApplyDrillStart(s);
        EXPECT_EQ(model::aircraftX, s.x);
        EXPECT_EQ(model::aircraftY, s.y);
        EXPECT_EQ(model::heading, s.heading);
        EXPECT_EQ(model::speed, model::CruiseSpeed);
        EXPECT_EQ(model::obsCourse, judging::KindOf(kind).presetsObs ? s.course : 90);
        EXPECT_EQ(model::turnRate, 0);
        // The VOR as just out of the nearer window, pegged at full scale.
        const model::VorReading left =
            model::NearerWindowLeft(model::BearingOf(s.x, s.y), s.obsCourse);
        EXPECT_EQ(model::toFromFlag, left.toFromFlag);
        EXPECT_EQ(model::cdiDeflection, left.cdiDeflection);
    }
}

TEST(DrillKindNamed, TakesEachNameInAnyCaseAndNothingElse) {
    for (DrillKind kind : judging::EveryDrillKind()) {
        EXPECT_EQ(judging::DrillKindNamed(judging::DrillName(kind)), kind);
    }
    EXPECT_EQ(judging::DrillKindNamed("VOR-Outbound"), Kind("vor-outbound"));
    for (const char* bad : {"", "vor", "vor-outbound ", "vor_outbound", "adf-outbound"})
        EXPECT_FALSE(judging::DrillKindNamed(bad)) << bad;
}

} // namespace
