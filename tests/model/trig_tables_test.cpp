/*
 * Checks the panel's integer sine and cosine tables, which hold the functions times 1024 for whole
 * degrees from -1080 to 1080. The sine entries are also scaled by the screen's aspect, the cosine
 * entries are not. The tables are shared and filled from model::aspectRatio, so each test fills
 * them before it reads.
 */
#include "model/state.h"
#include "panel/trig_tables.h"

#include <gtest/gtest.h>

using panel::CosTab;
using panel::SinTab;

namespace {

void FillFor(double aspect) {
    model::aspectRatio = aspect;
    panel::FillTrigTables();
}

} // namespace

TEST(TrigTables, SampleEntriesForEachAspect) {
    struct Row {
        int angle, cos, sinVga, sinEga, sinHercules;
    };
    // The sine of 30 degrees gives 0.5 * 1024 = 512; at aspect 0.775 that is 396.8, stored as 397,
    // and at 0.75 it is 384.
    const Row rows[] = {
        {0, 1024, 0, 0, 0},          {30, 887, 512, 397, 384},    {45, 724, 724, 561, 543},
        {60, 512, 887, 687, 665},    {90, 0, 1024, 794, 768},     {180, -1024, 0, 0, 0},
        {270, 0, -1024, -794, -768}, {359, 1024, -18, -14, -13},  {-1080, 1024, 0, 0, 0},
        {1080, 1024, 0, 0, 0},       {-90, 0, -1024, -794, -768}, {1050, 887, -512, -397, -384},
    };
    const struct {
        double aspect;
        int Row::*sin;
    } aspects[] = {{1.0, &Row::sinVga}, {0.775, &Row::sinEga}, {0.75, &Row::sinHercules}};
    for (const auto& a : aspects) {
        FillFor(a.aspect);
        for (const Row& r : rows) {
            EXPECT_EQ(CosTab[r.angle], r.cos) << "angle " << r.angle << " aspect " << a.aspect;
            EXPECT_EQ(SinTab[r.angle], r.*a.sin) << "angle " << r.angle << " aspect " << a.aspect;
        }
    }
}

TEST(TrigTables, SymmetricAndPeriodicOverTheWholeRange) {
    for (const double aspect : {1.0, 0.775, 0.75}) {
        FillFor(aspect);
        for (int a = panel::TrigTable::First; a <= panel::TrigTable::Last; ++a) {
            ASSERT_EQ(CosTab[a], CosTab[-a]) << "angle " << a << " aspect " << aspect;
            ASSERT_EQ(SinTab[a], -SinTab[-a]) << "angle " << a << " aspect " << aspect;
            // Beyond Last there is no entry to compare with, and reading one would end the
            // program.
            if (a + 360 <= panel::TrigTable::Last) {
                ASSERT_EQ(CosTab[a], CosTab[a + 360]) << "angle " << a << " aspect " << aspect;
                ASSERT_EQ(SinTab[a], SinTab[a + 360]) << "angle " << a << " aspect " << aspect;
            }
        }
    }
}

TEST(TrigTables, OnSquarePixelsTheSineIsTheCosineOfTheComplement) {
    FillFor(1.0);
    // Starts at -990, where 90 - a is 1080, the last entry.
    for (int a = 90 + panel::TrigTable::First; a <= panel::TrigTable::Last; ++a)
        ASSERT_EQ(SinTab[a], CosTab[90 - a]) << "angle " << a;
}

TEST(TrigTablesDeathTest, AnAngleOutsideTheTablesStopsTheProgram) {
    FillFor(1.0);
    // 1081 and -1081 are the first angles past either end.
    EXPECT_DEATH(CosTab[1081], "trig table index 1081 out of range");
    EXPECT_DEATH(SinTab[-1081], "trig table index -1081 out of range");
}
