// Random flights on every panel leave nothing behind: put back at the start, the screen is the
// one the first pass showed, whatever was turned, flown over and rewritten meanwhile.

#include "flight_fixture.h"
#include "model/drill.h"
#include "panel/panel_fixture.h"
#include "panel/readouts.h"
#include "shell/drill_run.h"

#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace {

struct Case {
    Machine machine;
    platform::PanelChoice panel;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.machine.name << " " << platform::PanelName(c.panel);
}

std::vector<Case> Cases() {
    std::vector<Case> cases;
    for (const Machine& m : Machines)
        for (const platform::PanelChoice p :
             {platform::PanelChoice{}, {true, false}, {false, true}, {true, true}})
            cases.push_back({m, p});
    return cases;
}

// Turns, thrust either way, the OBS both ways and waits, drawn from a seed.
std::string RandomFlight(uint32_t seed) {
    std::mt19937 random(seed);
    const char* const keys[] = {"8", "2", "4", "6", "5", "0", "+", "-", "+*20", "-*20"};
    std::string script = "8*2 ";
    for (int i = 0; i < 60; ++i) {
        script += keys[random() % std::size(keys)];
        script += " wait:" + std::to_string(random() % 300) + " ";
    }
    return script + "Esc";
}

class PanelLeftovers : public ::testing::TestWithParam<Case> {
  protected:
    void TearDown() override {
        shell::ChooseDrill(std::nullopt);
        panel::displays = {};
    }
};

TEST_P(PanelLeftovers, RandomFlightsBackAtTheStartShowTheStartScreen) {
    const Case& c = GetParam();
    for (uint32_t seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(seed);
        shell::ChooseDrill(std::nullopt);
        shell::ChooseConditions({{}, false, std::nullopt, model::VorReceiver::Classic, c.panel});
        StartFlying(c.machine, RandomFlight(seed));
        // From the normal start, or over the middle and the right-hand instrument, where the
        // map symbol flies across the cards as they turn and the windows as they are rewritten.
        using panel::mapCentreX, panel::mapCentreY;
        const double starts[][2] = {
            {50, 0},
            {panel::vorCentreX - mapCentreX - 20.0, panel::vorCentreY - mapCentreY + 10.0},
            {panel::adfCentreX - mapCentreX - 20.0, panel::adfCentreY - mapCentreY + 10.0}};
        const auto [startX, startY] = starts[seed % 3];
        // The OBS on the radial there, so that the needle follows the aircraft back to it:
        // outside both windows the classic receiver holds what it last showed.
        const double startObs = std::max(2.0, 2 * std::round(model::BearingOf(startX, startY) / 2));
        model::aircraftX = startX;
        model::aircraftY = startY;
        model::obsCourse = startObs;
        FlyChecked(1);
        const std::vector<uint8_t> start = Screen();
        FlyChecked(100000);
        ASSERT_TRUE(model::quitRequested);

        // Put back where the first pass left it, the OBS first: its window is rewritten under
        // the pictures as they stand, which then move back across it.
        model::speed = model::turnRate = 0;
        model::obsCourse = startObs;
        shell::StepModel();
        shell::UpdatePanel();
        model::aircraftX = startX;
        model::aircraftY = startY;
        model::heading = 270;
        shell::StepModel();
        shell::UpdatePanel();
        // On Hercules the DME's window clips the DI's bottom label, or not, by which was drawn
        // last: the classic panel's own, never a leftover.
        const panel::ScreenRect dme = {panel::diCentreX - 20, panel::diCentreY + 30,
                                       panel::diCentreX + 20, panel::diCentreY + 50};
        if (c.machine.driver == HercMono)
            EXPECT_EQ(DiffersOutside(start, Screen(), dme.x1, dme.y1, dme.x2, dme.y2), 0);
        else
            EXPECT_EQ(DiffersOutside(start, Screen()), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Panels, PanelLeftovers, ::testing::ValuesIn(Cases()),
                         [](const auto& info) {
                             std::string name = std::string(info.param.machine.name) + "_" +
                                                std::string(platform::PanelName(info.param.panel));
                             for (char& ch : name)
                                 if (ch == ',') ch = '_';
                             return name;
                         });

} // namespace
