#include "shell/title_screen.h"
#include "model/state.h"
#include "platform/keyboard.h"
namespace shell {
void RunTitleScreen() {
    uint8_t key = 0;
    while (key != 13 && key != 27) key = ReadKey();
    model::quitRequested = key == 27;
}
void ShowCentredRow(uint8_t, std::string_view) {}
void ShowScrambledRow(uint8_t, std::string_view) {}
void DrawDemoAircraft(int) {}
} // namespace shell
