/*
 * Draws the title page and keeps a small aircraft turning on it until the pilot presses Enter or
 * Esc. RunTitleScreen relies on the graphics mode and adapter code that StartGraphics chose, and
 * sets the row scale before any text is placed. The first outline comes from real trigonometry,
 * the later ones from the tables filled in between. Both paths leave their points in one shared
 * array, from which the next frame erases them.
 */
#include "shell/title_screen.h"

#include "model/pixel_ratio.h"
#include "model/round.h"
#include "model/state.h"
#include "panel/layout.h"
#include "panel/shapes.h"
#include "panel/trig_tables.h"
#include "platform/input/keyboard.h"
#include "platform/math/trig.h"
#include "platform/screen/graphics.h"
#include "platform/system.h"
#include "shell/product_line.h"
#include "shell/scrambled_text.h"
#include "shell/start_graphics.h"

#include <cmath>

namespace shell {

namespace {

constexpr int OutlinePoints = 16;
constexpr double DegreesToRadians = 0.0174532925194;

// The points now on the screen; the copy below holds the frame before, so that it can be drawn
// again and vanish.
panel::ScreenPoint demoOutline[OutlinePoints];
panel::ScreenPoint demoPreviousOutline[OutlinePoints];

// Joins successive points with 15 lines. The last point is not joined to the first, so the outline
// closes only if the shape repeats its starting point.
void DrawOutline(const panel::ScreenPoint (&outline)[OutlinePoints]) {
    for (int i = 1; i < OutlinePoints; ++i)
        Line(outline[i - 1].x, outline[i - 1].y, outline[i].x, outline[i].y);
}

// Blue double frame around the whole page, the inner one 3 pixels inside.
void DrawPageFrame() {
    const int maxX = GetMaxX(), maxY = GetMaxY();
    SetColor(1);
    SetWriteMode(CopyPut);
    for (int inset : {0, 3}) {
        MoveTo(inset, inset);
        LineTo(maxX - inset, inset);
        LineTo(maxX - inset, maxY - inset);
        LineTo(inset, maxY - inset);
        LineTo(inset, inset);
    }
}

void DrawPageRows() {
    SetColor(14);
    ShowCentredRow(2, ProductLine);

    SetColor(7);
    ShowCentredRow(4, "The Vantorel has been designed to allow private aircraft");
    ShowCentredRow(5, "pilots to practice ADF and VOR intercepts using their PC. Designed to run");
    ShowCentredRow(6, "on either VGA, EGA or HERCULES display adapters, the program features very");
    ShowCentredRow(7, "accurate aircraft instrumentation which includes DI, DME, VOR and ADF.");

    SetColor(12);
    ShowCentredRow(9, "          forward                              8    ");
    ShowCentredRow(10, "left      straight      right              4   5   6");
    ShowCentredRow(11, "          reverse                              2    ");

    SetColor(9);
    ShowCentredRow(12, "            cut thrust                    SPACE BAR or '0'");

    SetColor(7);
    ShowCentredRow(15,
                   "If you find this program useful and wish to receive v1.4 and free software");
    ShowScrambledRow(16, TitleNoticeRow16);

    SetColor(15);
    uint8_t row = 18;
    for (std::string_view stored : TitleNoticeRows18To21) ShowScrambledRow(row++, stored);
}

// The first frame, before the tables exist: real cosine and sine, nose up.
void DrawFirstDemoFrame() {
    const int centreX = GetMaxX() / 6;
    for (int i = 0; i < OutlinePoints; ++i) {
        // Screen y grows downwards, so 270 degrees points up: shape angle 0 with radius 10 gives x
        // = centreX and y above demoSymbolY.
        const double a = (panel::AircraftShape[i].angle + 270) * DegreesToRadians;
        const double r = panel::AircraftShape[i].radius;
        demoOutline[i].x = centreX + static_cast<int32_t>(model::Round(platform::math::Cos(a) * r));
        demoOutline[i].y =
            demoSymbolY +
            static_cast<int32_t>(model::Round(platform::math::Sin(a) * model::aspectRatio * r));
    }
    DrawOutline(demoOutline);
}

} // namespace

void ShowCentredRow(uint8_t row, std::string_view text) {
    const int x = GetMaxX() / 2 - TextWidth(text) / 2;
    // Rows scale with the text height: at 8 pixels, row 25 lies at y = 400 with scale 2.0 and at
    // 300 with 1.5.
    const int y = static_cast<int>(model::Round(TextHeight(text) * row * textRowScale));
    OutTextXY(x, y, text);
}

void ShowScrambledRow(uint8_t row, std::string_view stored) {
    char shown[255];
    const size_t length = stored.size() < sizeof shown ? stored.size() : sizeof shown;
    // k counts from 1 because the unscrambling depends on the position. Text beyond 255 characters
    // is cut off.
    for (size_t k = 1; k <= length; ++k) shown[k - 1] = UnscrambledChar(k, stored[k - 1]);
    ShowCentredRow(row, std::string_view(shown, length));
}

void DrawDemoAircraft(int angle) {
    const int centreX = GetMaxX() / 6;
    for (int i = 0; i < OutlinePoints; ++i) {
        demoPreviousOutline[i] = demoOutline[i];
        // The sum is not wrapped at 360, so the tables must reach 359 plus the largest shape
        // angle.
        const int t = panel::AircraftShape[i].angle + angle;
        // Table values are scaled by 1024: an entry of 512 with radius 10 gives an offset of 5.
        const int r = panel::AircraftShape[i].radius;
        // The product is exact in integers; the scaling and rounding are done on reals.
        demoOutline[i].x =
            centreX +
            static_cast<int32_t>(model::Round(static_cast<double>(panel::CosTab[t] * r) / 1024));
        demoOutline[i].y =
            demoSymbolY +
            static_cast<int32_t>(model::Round(static_cast<double>(panel::SinTab[t] * r) / 1024));
    }
    // New frame first, then the old one again: in XOR mode that erases it.
    DrawOutline(demoOutline);
    DrawOutline(demoPreviousOutline);
}

void RunTitleScreen() {
    SetGraphMode(graphMode);
    textRowScale = panel::adapterCode == 'v' ? 2.0 : 1.5;

    DrawPageFrame();
    DrawPageRows();

    // XOR must be on before the first outline, or the next frame could not erase it.
    SetWriteMode(XorPut);
    SetColor(12);
    demoSymbolY = static_cast<int16_t>(model::Round(TextHeight("X") * 26 * textRowScale));
    model::ComputeAspectRatio();
    DrawFirstDemoFrame();
    // The pilot reads the page while the tables are built; the prompt says they are ready.
    panel::FillTrigTables();

    SetColor(10);
    ShowCentredRow(25, "Select [ENTER] to start, [ESC]-quit");

    // The prompt changed the colour; erasing needs the one the first outline was drawn in.
    SetColor(12);
    // Matches the 270 degrees of the first frame, so the turn starts without a jump.
    int angle = 270;
    uint8_t key = 0;
    do {
        Delay(10);
        DrawDemoAircraft(angle);
        angle = angle == 359 ? 0 : angle + 1;
        if (KeyPressed()) key = ReadKey();
    } while (key != 13 && key != 27);

    // Enter stores false here, which also clears an earlier request.
    model::quitRequested = key == 27;
}

} // namespace shell
