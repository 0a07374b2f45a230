/*
 * Starts graphics headless on each adapter in turn and checks the answer, the driver and mode
 * globals, the panel's adapter code and the screen size. VGA, EGA and Hercules must enter a mode;
 * for the others the call must return false with graphics inactive.
 */
#include "shell/start_graphics.h"

#include "panel/layout.h"
#include "platform/screen/graphics.h"
#include "platform/system.h"

#include <gtest/gtest.h>

TEST(StartGraphics, EntersTheModeOfEachSupportedAdapterAndRefusesTheRest) {
    const struct {
        int16_t detected;
        bool supported;
        int16_t mode;
        char code;
        int width, height;
    } cases[] = {
        {VGA, true, 2, 'v', 640, 480},      {EGA, true, 1, 'e', 640, 350},
        {HercMono, true, 0, 'h', 720, 348}, {CGA, false, 0, 0, 0, 0},
        {MCGA, false, 0, 0, 0, 0},          {EGA64, false, 0, 0, 0, 0},
        {IBM8514, false, 0, 0, 0, 0},       {NoGraphicsAdapter, false, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.detected);
        platform::Settings settings;
        settings.video = platform::Video::Headless;
        settings.adapter = c.detected;
        platform::Initialise(settings);
        // A value that no case expects from a start, so a code left by the case before can't pass
        // for a fresh one.
        panel::adapterCode = '?';

        EXPECT_EQ(shell::StartGraphics(), c.supported);
        EXPECT_EQ(shell::graphDriver, c.detected);
        EXPECT_EQ(platform::GraphicsActive(), c.supported);
        if (c.supported) {
            EXPECT_EQ(shell::graphMode, c.mode);
            EXPECT_EQ(panel::adapterCode, c.code);
            EXPECT_EQ(platform::ScreenWidth(), c.width);
            EXPECT_EQ(platform::ScreenHeight(), c.height);
        } else {
            EXPECT_EQ(panel::adapterCode, '?'); // left alone
        }
        // Runs after a refusal too, so each case starts with graphics closed.
        CloseGraph();
    }
}
