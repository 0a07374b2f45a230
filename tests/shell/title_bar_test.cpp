/*
 * Draws the title bar's text by hand, copies the screen, then enters the mode afresh and has
 * DrawTitleBar draw it, and compares the two pixel for pixel. The bar takes its tag and row from
 * panel::adapterCode, which therefore has to be set before the call.
 */
#include "shell/title_bar.h"

#include "panel/layout.h"
#include "platform/screen/graphics.h"
#include "platform/system.h"
#include "shell/product_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

void EnterMode(int16_t driver, int16_t mode) {
    platform::Settings settings;
    settings.video = platform::Video::Headless;
    settings.adapter = driver;
    platform::Initialise(settings);
    InitGraph(driver, mode, "");
}

// A copy, one byte a pixel, so that it outlives the next EnterMode.
std::vector<uint8_t> Screen() {
    const uint8_t* p = platform::ScreenPixels();
    return {p, p + platform::ScreenWidth() * platform::ScreenHeight()};
}

} // namespace

TEST(TitleBar, ProductLineAndAdapterTagInGreenFromTheLeftEdge) {
    const struct {
        int16_t driver, mode;
        char code;
        int y;
        const char* tag;
        size_t columns; // characters across the screen
    } cases[] = {
        {VGA, VGAHi, 'v', 260, " [VGA 640x480] ESC-quit", 80},
        {EGA, EGAHi, 'e', 191, " [EGA 640x350] ESC-quit", 80},
        {HercMono, HercMonoHi, 'h', 190, " [HERCULES 720x348] ESC-quit", 90},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const std::string text = std::string(shell::ProductLine) + c.tag;
        EXPECT_LE(text.size(), c.columns);

        EnterMode(c.driver, c.mode);
        SetColor(2);
        OutTextXY(0, c.y, text);
        const std::vector<uint8_t> expected = Screen();

        EnterMode(c.driver, c.mode);
        // Not the expected colour 2: the bar has to choose its green itself.
        SetColor(7);
        panel::adapterCode = c.code;
        shell::DrawTitleBar();
        EXPECT_TRUE(Screen() == expected);
        CloseGraph();
    }
}
