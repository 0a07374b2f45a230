/*
 * Starts three graphics modes in turn, headless, and checks the pixel ratio the model works out
 * while each is open.
 */
#include "model/pixel_ratio.h"
#include "model_fixture.h"
#include "platform/screen/graphics.h"
#include "platform/system.h"

using AspectTest = ModelTest;

TEST_F(AspectTest, IsThePixelWidthOverItsHeightInEachMode) {
    const struct {
        int16_t driver, mode;
        double aspect;
    } modes[] = {{VGA, VGAHi, 1.0}, {EGA, EGAHi, 0.775}, {HercMono, HercMonoHi, 0.75}};
    for (const auto& m : modes) {
        platform::Settings settings;
        settings.video = platform::Video::Headless;
        settings.adapter = m.driver;
        platform::Initialise(settings);
        RegisterBGIdriver(EgaVgaDriver);
        RegisterBGIdriver(HercDriver);
        int16_t driver = m.driver, mode = m.mode;
        InitGraph(driver, mode, "");
        // The fixture leaves 1.0 here, which is also the ratio expected for VGA; from zero, only
        // the call below can supply it.
        model::aspectRatio = 0;
        model::ComputeAspectRatio();
        CloseGraph();
        EXPECT_EQ(model::aspectRatio, m.aspect) << "driver " << m.driver;
    }
}
