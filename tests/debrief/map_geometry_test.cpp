// The debrief's map against the trainer's own panel, laid out and drawn in each mode.

#include "debrief/map_geometry.h"
#include "panel/panel_fixture.h"

#include <gtest/gtest.h>

#include <span>

namespace {

class DebriefMap : public testing::TestWithParam<Adapter> {};

TEST_P(DebriefMap, IsTheMapThePanelDraws) {
    const Adapter& a = GetParam();
    StartPanel(a, false);
    const debrief::MapGeometry g = debrief::GeometryFor(a.code);
    EXPECT_EQ(g.maxX, GetMaxX());
    EXPECT_EQ(g.maxY, GetMaxY());
    EXPECT_EQ(g.aspectRatio, model::aspectRatio);
    EXPECT_EQ(g.mapCentreX, panel::mapCentreX);
    EXPECT_EQ(g.mapCentreY, panel::mapCentreY);
    EXPECT_EQ(g.frameBottomY, panel::mapFrameBottomY);
    // Every corner of the runway's outline is lit in its grey (the centre line is dashed, so
    // its ends may fall in a gap).
    for (const debrief::MapGeometry::Point& p : std::span(g.runway, 5))
        EXPECT_EQ(platform::ScreenPixels()[p.y * platform::ScreenWidth() + p.x], Ink(7))
            << p.x << "," << p.y;
}

INSTANTIATE_TEST_SUITE_P(Adapters, DebriefMap, testing::ValuesIn(Adapters), AdapterName);

} // namespace
