#pragma once
// A headless screen in one of the three modes with the panel set up and its moving parts
// drawn, as at the start of a flight; and helpers to look at the screen.

#include "model/flight_step.h"
#include "model/pixel_ratio.h"
#include "model/radio.h"
#include "model/round.h"
#include "model/state.h"
#include "panel/adf_needle.h"
#include "panel/first_draw.h"
#include "panel/layout.h"
#include "panel/map_plot.h"
#include "panel/readouts.h"
#include "panel/setup_panel.h"
#include "panel/shown_copies.h"
#include "panel/trig_tables.h"
#include "panel/vor_display.h"
#include "platform/math/trig.h"
#include "platform/screen/font8x8.h"
#include "platform/screen/graphics.h"
#include "platform/system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

struct Adapter {
    int16_t driver, mode;
    char code;
    const char* name;
};

inline constexpr Adapter Vga{9, 2, 'v', "VGA"}, Ega{3, 1, 'e', "EGA"}, Herc{7, 0, 'h', "Hercules"};
inline constexpr Adapter Adapters[] = {Vga, Ega, Herc};

inline void PrintTo(const Adapter& a, std::ostream* os) {
    *os << a.name;
}

inline std::string AdapterName(const ::testing::TestParamInfo<Adapter>& info) {
    return info.param.name;
}

// Enters the mode and computes the aspect ratio and the tables; draws nothing.
inline void EnterMode(const Adapter& a) {
    platform::Settings s;
    s.video = platform::Video::Headless;
    s.adapter = a.driver;
    platform::Initialise(s);
    int16_t d = a.driver, m = a.mode;
    InitGraph(d, m, "");
    panel::adapterCode = a.code;
    model::ComputeAspectRatio();
    panel::FillTrigTables();
}

// Start values, static faces; the moving parts only when asked.
inline void StartPanel(const Adapter& a, bool drawInstruments = true) {
    EnterMode(a);
    model::InitSimulation();
    panel::ResetShownCopies();
    panel::SetUpPanel();
    if (drawInstruments) panel::DrawInitialInstruments();
}

// The panel's part of a main-loop pass, with the model's navigation computations.
inline void PanelUpdates() {
    panel::UpdateAdfNeedle();
    panel::UpdateVorDisplay();
    panel::UpdateMapAndDi();
    panel::UpdateDmeReadout();
    panel::UpdateObsReadout();
}

inline void FullPass() {
    model::FlightStep();
    model::ComputeRelativeBearing();
    model::ComputeVorIndication();
    PanelUpdates();
}

inline std::vector<uint8_t> Screen() {
    const uint8_t* p = platform::ScreenPixels();
    return {p, p + platform::ScreenWidth() * platform::ScreenHeight()};
}

// The pixel a colour is drawn with in the current mode.
inline uint8_t Ink(int colour) {
    return platform::ScreenIsMonochrome() ? uint8_t(colour != 0) : uint8_t(colour & 15);
}

// Pixels that differ between two screens, outside the rectangle given (corners included).
inline int DiffersOutside(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int x1 = 1,
                          int y1 = 1, int x2 = 0, int y2 = 0) {
    const int w = platform::ScreenWidth();
    int n = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        const int x = int(i % w), y = int(i / w);
        if (x >= x1 && x <= x2 && y >= y1 && y <= y2) continue;
        n += a[i] != b[i];
    }
    return n;
}

// Glyph pixels of text at (x, y) that are not in the colour's ink; a column to skip where
// another picture is known to cross the text.
inline int TextMisses(int x, int y, std::string_view text, int colour, int skipX = -1) {
    int misses = 0;
    for (size_t i = 0; i < text.size(); ++i)
        for (int row = 0; row < 8; ++row)
            for (int col = 0; col < 8; ++col) {
                const int px = x + 8 * int(i) + col;
                if (px == skipX) continue;
                const bool set = platform::Font8x8[uint8_t(text[i])][row] & (0x80 >> col);
                if (set && platform::PixelAt(px, y + row) != Ink(colour)) ++misses;
            }
    return misses;
}

struct PlacedText {
    int x, y;
    std::string_view text;
};

// Whether a rectangle, widened to take in the texts, holds exactly the texts in their
// colour on black and nothing else.
inline bool RegionHoldsOnly(int x1, int y1, int x2, int y2, std::initializer_list<PlacedText> texts,
                            int colour) {
    for (const PlacedText& t : texts) {
        x1 = std::min(x1, t.x), y1 = std::min(y1, t.y);
        x2 = std::max(x2, t.x + 8 * int(t.text.size()) - 1), y2 = std::max(y2, t.y + 7);
    }
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) {
            bool set = false;
            for (const PlacedText& t : texts) {
                const int i = (x - t.x) / 8, col = (x - t.x) % 8, row = y - t.y;
                if (x >= t.x && row >= 0 && row < 8 && i < int(t.text.size()))
                    set = set || (platform::Font8x8[uint8_t(t.text[i])][row] & (0x80 >> col));
            }
            if (platform::PixelAt(x, y) != (set ? Ink(colour) : 0)) return false;
        }
    return true;
}

inline bool WindowHoldsOnly(int x1, int y1, int x2, int y2, int textX, int textY,
                            std::string_view text, int colour) {
    return RegionHoldsOnly(x1, y1, x2, y2, {{textX, textY, text}}, colour);
}

class PanelTest : public ::testing::TestWithParam<Adapter> {
  protected:
    void SetUp() override { StartPanel(GetParam()); }
};

// A whole-degree deflection, searched from 1521 upward, whose needle passes through the
// rectangle (absolute screen coordinates).
inline int DeflectionCrossing(int x1, int y1, int x2, int y2) {
    const panel::ScreenPoint p = panel::VorNeedlePivot();
    for (int n = 1521; n <= 1719; ++n) {
        const panel::ScreenPoint e = panel::VorNeedleEndFor(n);
        int inside = 0;
        for (int k = 0; k <= 200; ++k) {
            const double x = p.x + (e.x - p.x) * k / 200.0, y = p.y + (e.y - p.y) * k / 200.0;
            inside += x > x1 + 1 && x < x2 - 1 && y > y1 + 1 && y < y2 - 1;
        }
        if (inside >= 3) return n;
    }
    return 0;
}

// A point about an instrument's centre, worked out with real sines and cosines: `along` pixels
// out in the screen direction `towards` (degrees clockwise from straight up) and `left`
// pixels to the left of that direction, vertical offsets squeezed by the aspect ratio.
struct Place {
    double x, y;
};
inline Place Around(int cx, int cy, double towards, double along, double left = 0) {
    const double a = towards * 3.14159265358979 / 180;
    using platform::math::Cos, platform::math::Sin;
    return {cx + along * Sin(a) - left * Cos(a),
            cy - (along * Cos(a) + left * Sin(a)) * model::aspectRatio};
}

// Whether a pixel within `by` of the spot shows the colour.
inline bool InkNear(Place s, int colour, int by = 1) {
    const int x = int(std::lround(s.x)), y = int(std::lround(s.y));
    for (int dy = -by; dy <= by; ++dy)
        for (int dx = -by; dx <= by; ++dx)
            if (platform::PixelAt(x + dx, y + dy) == Ink(colour)) return true;
    return false;
}

// Pixels of any colour but black within `by` of the spot.
inline int LitNear(Place s, int by) {
    const int x = int(std::lround(s.x)), y = int(std::lround(s.y));
    int n = 0;
    for (int dy = -by; dy <= by; ++dy)
        for (int dx = -by; dx <= by; ++dx) n += platform::PixelAt(x + dx, y + dy) != 0;
    return n;
}

// Whether the text stands whole, in the colour, with its top-left corner within a pixel of
// (x, y).
inline bool TextNear(double x, double y, std::string_view text, int colour) {
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (TextMisses(int(std::lround(x)) + dx, int(std::lround(y)) + dy, text, colour) == 0)
                return true;
    return false;
}

// A card label's text for a compass value, as the DI's card writes it.
inline std::string CardText(int value) {
    switch (value % 360) {
    case 0: return "N";
    case 90: return "E";
    case 180: return "S";
    case 270: return "W";
    default: return std::to_string(value % 360 / 10);
    }
}

// Whether the card label for the compass value stands where a card about (cx, cy) reading
// `di` under its lubber line puts it: centred on 0.78 of the instrument's radius, in white.
inline bool CardLabelShown(int cx, int cy, int di, int value) {
    const std::string text = CardText(value);
    const Place at = Around(cx, cy, value - di, 0.78 * panel::dialRadius);
    return TextNear(at.x + 2 - 5 * double(text.size()), at.y - 3, text, 15);
}

// The screen heading for a DI reading.
inline double HeadingForDi(int di) {
    return std::fmod(di + 180, 360);
}
