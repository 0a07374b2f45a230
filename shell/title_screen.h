#pragma once

#include <cstdint>
#include <string_view>

namespace shell {

inline double textRowScale = 2.0;
inline int16_t demoSymbolY = 0;

// The framed title page with the start prompt and the turning aircraft; computes the aspect
// ratio and the trig tables. Sets model::quitRequested when left with Esc.
void RunTitleScreen();

void ShowCentredRow(uint8_t row, std::string_view text);
void ShowScrambledRow(uint8_t row, std::string_view stored);
void DrawDemoAircraft(int angle);

} // namespace shell
