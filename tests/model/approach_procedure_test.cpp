// The approaches' numbers and starts, drawn from a seed: always an approach (its descent from the
// FAF at 500 ft/min reaching the MDA 15 s or more before the MAP at the cruise), on the map with
// its procedure turn, its vectors heading onto the final course outside the FAF; and the faults
// in numbers that make no approach.
#include "model/approach_path.h"
#include "model/approach_procedure.h"
#include "model/drill.h"
#include "platform/math/trig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

namespace {

using model::Approach;
using model::ApproachEntry;

// Across the final course, map units, positive to the right of the outbound course.
double Across(const Approach& a, double x, double y) {
    const model::MapPoint right = model::PointOnRadial(model::FinalRadial(a) + 90, 1);
    return x * right.x + y * right.y;
}
double Along(const Approach& a, double x, double y) {
    const model::MapPoint out = model::PointOnRadial(model::FinalRadial(a), 1);
    return x * out.x + y * out.y;
}

TEST(ApproachDrawing, EveryApproachDescendsToTheMdaWithTimeToSpareAndStartsAsItsEntrySays) {
    std::set<std::string> seen;
    for (uint64_t seed = 0; seed < 2000; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const model::DrawnApproach d = model::DrawApproach(seed);
        const Approach& a = d.approach;
        ASSERT_EQ(model::ApproachFault(a), "");
        ASSERT_TRUE(model::ApproachOnMap(d));
        // 86 knots, 4.8 map units a second: at 500 ft/min from the FAF, at the MDA 15 s or more
        // before the MAP; 300 ft to descend at least.
        const double toMap = a.fafTenths * 20 / 4.8;
        EXPECT_LE((a.fafAltitude - a.mda) / 500.0 * 60, toMap - 15);
        EXPECT_GE(a.fafAltitude - a.mda, 300);
        EXPECT_GE(a.missedAltitude, a.fafAltitude);
        const double along = Along(a, d.x, d.y), across = Across(a, d.x, d.y);
        if (a.entry == ApproachEntry::Vectors) {
            // Outside the FAF, off the final course by 4 degrees at least, heading 30 or 45
            // degrees toward it.
            EXPECT_GT(along, a.fafTenths * 20 + 80);
            EXPECT_GE(std::fabs(platform::math::Atan2(across, along)) * model::DegreesPerRadian, 4);
            const double toward = across > 0 ? 1 : -1;
            const int off = d.compass - a.finalCourse;
            EXPECT_TRUE(off == 30 * toward || off == 45 * toward) << d.compass;
            seen.insert("vectors " + std::to_string(off));
        } else {
            // Over the station, outbound on the final course's radial.
            EXPECT_LT(platform::math::Hypot(d.x, d.y), 20);
            EXPECT_EQ(d.compass, model::FinalRadial(a));
            EXPECT_EQ(a.initialAltitude, a.fafAltitude + 500);
            seen.insert("turn " + std::to_string(a.turnSide) + " course " +
                        std::to_string(a.finalCourse));
        }
        seen.insert("faf " + std::to_string(a.fafTenths));
    }
    // Both entries, from either side and at either angle, every FAF distance.
    for (const char* s : {"vectors 30", "vectors -30", "vectors 45", "vectors -45",
                          "turn -1 course 270", "turn 1 course 260", "faf 13", "faf 19"})
        EXPECT_TRUE(seen.count(s)) << s;
}

// Any change to the drawing changes the approach a seed gives, in every record and link made.
TEST(ApproachDrawing, GivesTheSameNumbersForASeedEverywhere) {
    const model::DrawnApproach d = model::DrawApproach(2);
    EXPECT_EQ(d.approach,
              (Approach{260, 13, 1300, 1000, 1400, ApproachEntry::FullProcedure, 1800, 18, 1}));
    EXPECT_EQ(d.x, 8);
    EXPECT_EQ(d.y, -1);
}

// The procedure turn lies on its side of the final course and brings the aircraft back onto it
// 0.3 on the DME or more outside the FAF; vectors join it outside the FAF; the missed approach
// goes on along the course across the map's west edge.
TEST(ApproachPath, ComesOntoTheFinalCourseOutsideTheFafAndGoesOnPastTheStation) {
    for (uint64_t seed = 0; seed < 200; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const model::DrawnApproach d = model::DrawApproach(seed);
        const Approach& a = d.approach;
        const auto path = model::NominalPath(a, d.x, d.y, d.compass);
        double joined = 0;
        for (const model::PathPoint& p : path) {
            const double across = Across(a, p.x, p.y);
            if (p.leg == model::PathLeg::Reversal) {
                EXPECT_GT(across * a.turnSide, -0.5);
            }
            if (p.leg == model::PathLeg::Final) {
                EXPECT_NEAR(across, 0, 0.5);
                joined = std::max(joined, Along(a, p.x, p.y));
            }
        }
        EXPECT_GT(joined, a.fafTenths * 20 + (a.entry == ApproachEntry::Vectors ? 60 : 40));
        EXPECT_LT(path.back().x, model::CommonMap.left);
        EXPECT_NEAR(Across(a, path.back().x, path.back().y), 0, 0.5);
    }
}

TEST(ApproachFault, TellsWhyNumbersMakeNoApproach) {
    const Approach vectors = model::DrawApproach(0).approach,
                   full = model::DrawApproach(2).approach;
    ASSERT_EQ(vectors.entry, ApproachEntry::Vectors);
    const struct {
        const char* name;
        Approach approach;
        const char* fault; // its start
    } cases[] = {
        {"course",
         [&] {
             Approach a = vectors;
             a.finalCourse = 250;
             return a;
         }(),
         "its final course"},
        {"faf",
         [&] {
             Approach a = vectors;
             a.fafTenths = 20;
             return a;
         }(),
         "its FAF is"},
        {"fafAltitude",
         [&] {
             Approach a = vectors;
             a.fafAltitude += 50;
             return a;
         }(),
         "its FAF altitude"},
        {"mdaAbove",
         [&] {
             Approach a = vectors;
             a.mda = a.fafAltitude + 100;
             return a;
         }(),
         "its MDA"},
        {"mdaTooLow",
         [&] {
             Approach a = vectors;
             a.mda = a.fafAltitude - 700;
             return a;
         }(),
         "its MDA"},
        {"mdaStep",
         [&] {
             Approach a = vectors;
             a.mda -= 10;
             return a;
         }(),
         "its MDA"},
        {"missedBelow",
         [&] {
             Approach a = vectors;
             a.missedAltitude = a.mda;
             return a;
         }(),
         "its missed approach"},
        {"vectorsTurn",
         [&] {
             Approach a = vectors;
             a.turnSide = 1;
             return a;
         }(),
         "its vectors"},
        {"initial",
         [&] {
             Approach a = full;
             a.initialAltitude += 100;
             return a;
         }(),
         "its initial altitude"},
        {"turnNear",
         [&] {
             Approach a = full;
             a.turnTenths = a.fafTenths;
             return a;
         }(),
         "its procedure turn is not"},
        {"side",
         [&] {
             Approach a = full;
             a.turnSide = 0;
             return a;
         }(),
         "its procedure turn is on neither"},
    };
    EXPECT_EQ(model::ApproachFault(vectors), "");
    EXPECT_EQ(model::ApproachFault(full), "");
    for (const auto& c : cases)
        EXPECT_EQ(model::ApproachFault(c.approach).rfind(c.fault, 0), 0u)
            << c.name << ": " << model::ApproachFault(c.approach);
}

} // namespace
