#pragma once
// A whole program run in-process and headless: title page, Enter, then flight on a key
// script, one main-loop pass at a time, with checks on what every pass leaves behind.

#include "model/state.h"
#include "panel/layout.h"
#include "panel/map_plot.h"
#include "panel/shown_copies.h"
#include "platform/input/key_script.h"
#include "platform/screen/graphics.h"
#include "platform/system.h"
#include "shell/program.h"
#include "shell/start_graphics.h"
#include "shell/title_screen.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

struct Machine {
    int16_t driver;
    const char* name;
};

inline constexpr Machine Machines[] = {{9, "VGA"}, {3, "EGA"}, {7, "Hercules"}};

inline void PrintTo(const Machine& m, std::ostream* os) {
    *os << m.name;
}

inline std::string MachineName(const ::testing::TestParamInfo<Machine>& info) {
    return info.param.name;
}

// Through the title page with Enter into the first pass; the script follows the Enter.
inline void StartFlying(const Machine& m, const std::string& script) {
    testing_support::StartFlying(m.driver, script);
}

// What must hold after every pass however the aircraft is flown: a finite model, angles in
// their ranges, the map symbol plotted no further out than its limit.
inline ::testing::AssertionResult StateIsSound() {
    using namespace model;
    const double reals[] = {aircraftX, aircraftY,       stepX,     stepY,
                            heading,   turnRate,        speed,     distance,
                            radial,    relativeBearing, obsCourse, cdiDeflection};
    for (double v : reals)
        if (!std::isfinite(v)) return ::testing::AssertionFailure() << "a real is " << v;
    if (heading < 0 || heading > 360) return ::testing::AssertionFailure() << "heading " << heading;
    if (radial < 1 || radial >= 361) return ::testing::AssertionFailure() << "radial " << radial;
    if (relativeBearing < -180 || relativeBearing > 360)
        return ::testing::AssertionFailure() << "relative bearing " << relativeBearing;
    if (panel::shownHeading < 0 || panel::shownHeading > 360)
        return ::testing::AssertionFailure() << "shown heading " << panel::shownHeading;
    if (std::abs(panel::shownMapX) > panel::mapPlotLimit ||
        std::abs(panel::shownMapY) > panel::mapPlotLimit)
        return ::testing::AssertionFailure()
               << "plotted at " << panel::shownMapX << ", " << panel::shownMapY;
    return ::testing::AssertionSuccess();
}

// Passes until the script asks to quit or the count is reached; the state checked after
// each. Returns the passes run.
inline long long FlyChecked(long long passes) {
    long long n = 0;
    while (n < passes && !model::quitRequested) {
        shell::RunPass();
        ++n;
        if (!StateIsSound()) {
            ADD_FAILURE() << "after pass " << n << ": " << StateIsSound().message();
            break;
        }
    }
    return n;
}

// Light-red pixels in the map above the frame's bottom edge, where only the symbol has them.
inline int SymbolPixelsOnTheMap() {
    if (platform::ScreenIsMonochrome()) return -1; // one ink for everything: not telling
    const uint8_t ink = 12;
    int n = 0;
    for (int y = 0; y < panel::mapFrameBottomY; ++y)
        for (int x = 0; x < platform::ScreenWidth(); ++x) n += platform::PixelAt(x, y) == ink;
    return n;
}
