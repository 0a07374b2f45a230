// The DI card: labels, ticks and lubber line, and how turning it keeps the face intact.
#include "panel_fixture.h"

#include "panel/di_card.h"
#include "panel/dial_faces.h"

namespace {

// Label i stands for 30 * i degrees on the card.
const char* const LabelTexts[] = {"N", "3", "6", "E", "12", "15", "S", "21", "24", "W", "30", "33"};

// What one screen should show: the top left corner of each label's text and the first and last row
// of the lubber line.
struct CardCase {
    Adapter adapter;
    struct {
        int x, y;
    } labels[12]; // at heading 270, for labels 0, 30, ... 330
    int lubberTop, lubberBottom;
};

const CardCase CardCases[] = {
    {Vga,
     {{31, 376},
      {41, 339},
      {68, 312},
      {105, 302},
      {137, 312},
      {164, 339},
      {179, 376},
      {164, 413},
      {137, 440},
      {105, 450},
      {63, 440},
      {36, 413}},
     284,
     316},
    {Ega,
     {{36, 273},
      {46, 246},
      {71, 227},
      {105, 220},
      {134, 227},
      {159, 246},
      {174, 273},
      {159, 300},
      {134, 319},
      {105, 326},
      {66, 319},
      {41, 300}},
     208,
     229},
    {Herc,
     {{46, 272},
      {56, 245},
      {82, 226},
      {117, 219},
      {147, 226},
      {173, 245},
      {188, 272},
      {173, 299},
      {147, 318},
      {117, 325},
      {77, 318},
      {51, 299}},
     207,
     230},
};

// GoogleTest calls this to print the case in its messages instead of dumping its bytes.
void PrintTo(const CardCase& c, std::ostream* os) {
    *os << c.adapter.name;
}

// Takes the expected positions as its parameter and starts the panel afresh for that adapter, so
// each test begins with the card at heading 270.
class CardTest : public ::testing::TestWithParam<CardCase> {
  protected:
    void SetUp() override { StartPanel(GetParam().adapter); }
};

// Turns the card to a heading as the map plot does.
void TurnCardTo(double heading) {
    // The draw calls take no heading, so model::heading is set first; shownHeading follows, in
    // whole degrees, once the card has been drawn.
    model::heading = heading;
    panel::DrawDiLabels();
    panel::DrawDiTicks();
    panel::shownHeading = model::Round(heading);
}

TEST_P(CardTest, LabelsAndLubberLineAtTheStartHeading) {
    const CardCase& c = GetParam();
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(TextMisses(c.labels[i].x, c.labels[i].y, LabelTexts[i], 15, panel::diCentreX), 0)
            << LabelTexts[i];
    const int x = panel::diCentreX;
    // On the Vga screen rows 284 to 316 run through the E at the top, whose text starts at row
    // 302, so the line has to lie over the label.
    for (int y = c.lubberTop; y <= c.lubberBottom; ++y)
        EXPECT_EQ(platform::PixelAt(x, y), Ink(12)) << y;
    if (!platform::ScreenIsMonochrome()) {
        EXPECT_EQ(platform::PixelAt(x, c.lubberTop - 1), Ink(15));
    }
    EXPECT_EQ(GetColor(), 12); // the first draw ends with the map symbol
}

TEST_P(CardTest, TurnByTenDegreesMovesEveryLabelAndNoTick) {
    const std::vector<uint8_t> before = Screen();
    // A turn of ten degrees brings the tick ring onto itself, so only label cells may change.
    TurnCardTo(280);

    // Each label stands at its place for 280; nothing changed outside the label cells.
    std::vector<bool> cell(before.size());
    const int w = platform::ScreenWidth();
    int moved = 0;
    for (int i = 0; i < 12; ++i) {
        const std::string text = LabelTexts[i];
        // Labels leave their cells for 270 and fill those for 280, so both sets may differ.
        for (int h : {270, 280}) {
            // At heading 270 N gets 450 - 270 = 180, the left side, and E gets 270, the top, since
            // y grows downwards.
            const panel::ScreenPoint d =
                panel::PolarPoint(0, 0, 30 * i + 450 - h, panel::dialRadius, 0.78);
            // For N at 270 on the Vga screen this is 108 + 2 - 74 - 5 = 31, as in the table.
            const int x = panel::diCentreX + 2 + d.x - 5 * int(text.size());
            const int y = panel::diCentreY + d.y - 3;
            if (h == 280) {
                EXPECT_EQ(TextMisses(x, y, text, 15, panel::diCentreX), 0) << text;
                // Counts a label that differs in either coordinate from its place at 270.
                moved += x != GetParam().labels[i].x || y != GetParam().labels[i].y;
            }
            for (int r = 0; r < 8; ++r)
                for (int col = 0; col < 8 * int(text.size()); ++col)
                    cell[(y + r) * w + x + col] = 1;
        }
    }
    EXPECT_EQ(moved, 12);
    const std::vector<uint8_t> after = Screen();
    int changedElsewhere = 0;
    for (size_t i = 0; i < before.size(); ++i)
        changedElsewhere += !cell[i] && before[i] != after[i];
    EXPECT_EQ(changedElsewhere, 0);
}

TEST_P(CardTest, TurningAwayAndBackLeavesTheFaceAsItWas) {
    const std::vector<uint8_t> start = Screen();
    for (double h : {273.0, 276.4, 191.0, 5.0}) TurnCardTo(h);
    // The ring on the screen is the phase of the card's heading, 5 -> phase 5.
    for (const panel::TickSegment& s : panel::DiTickTable[5])
        if (s.x2 != panel::diCentreX) {
            // Ticks ending in the centre column are passed over, because the lubber line is drawn
            // there.
            EXPECT_EQ(platform::PixelAt(s.x2, s.y2), Ink(15));
        }
    TurnCardTo(270);
    EXPECT_EQ(DiffersOutside(start, Screen()), 0);
}

TEST_P(CardTest, HeadingsZeroAnd360ShowTheSamePicture) {
    TurnCardTo(0);
    const std::vector<uint8_t> atZero = Screen();
    // Turning away first makes 360 draw the card from another position, not on top of the picture
    // it is compared with.
    TurnCardTo(90);
    TurnCardTo(360);
    EXPECT_EQ(DiffersOutside(atZero, Screen()), 0);
    // "S" at the top.
    const panel::ScreenPoint d = panel::PolarPoint(0, 0, 180 + 450 - 360, panel::dialRadius, 0.78);
    // 180 + 450 - 360 = 270 points straight up, hence no sideways offset.
    EXPECT_EQ(d.x, 0);
    EXPECT_EQ(
        TextMisses(panel::diCentreX + 2 - 5, panel::diCentreY + d.y - 3, "S", 15, panel::diCentreX),
        0);
}

TEST_P(CardTest, LabelsStayWholeThroughLargeTurns) {
    // A turn of 30 puts each label on a neighbour's old place; 25 and 335 next to it.
    for (double step : {30.0, -30.0, 25.0, -25.0}) {
        // Clearing one label's old place must not cut into a neighbour already drawn at its new
        // one.
        TurnCardTo(270 + step);
        for (int i = 0; i < 12; ++i) {
            const std::string text = LabelTexts[i];
            const panel::ScreenPoint d =
                panel::PolarPoint(0, 0, 30 * i + 450 - int(270 + step), panel::dialRadius, 0.78);
            EXPECT_EQ(TextMisses(panel::diCentreX + 2 + d.x - 5 * int(text.size()),
                                 panel::diCentreY + d.y - 3, text, 15, panel::diCentreX),
                      0)
                << text << " after a turn of " << step;
        }
        // Back to 270, so that the next step is again a turn of exactly its own size.
        TurnCardTo(270);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, CardTest, ::testing::ValuesIn(CardCases),
                         [](const auto& info) { return std::string(info.param.adapter.name); });

} // namespace
