#pragma once
// The PC keyboard as a program polls it: a buffer of keystrokes, each one character code or,
// for a key without a character, a 0 followed by the key's scan code.

#include <cstdint>

bool KeyPressed(); // a code is waiting; never waits
uint8_t ReadKey(); // the next code; waits for a key when none is waiting

namespace platform {

// Used by the back ends: a keystroke typed by the user.
void TypeKey(uint8_t character, uint8_t scanCode = 0);
// The window was closed or the process was asked to stop: behaves as Esc typed ahead of
// every waiting key, and as Esc again whenever the program reads with nothing waiting.
void RequestClose();
bool CloseRequested();

// The Pause key, as the PC's keyboard handled it: the program stops at its next keyboard poll
// (no pass runs, the screen stands, the display stays alive and the title says "paused") until
// the next key is typed, which ends the pause and is swallowed; Pause again ends it too. A
// close request or a stop signal ends it as well, and then closes. A key script goes on with
// its pauses and shots meanwhile.
void PressPause();
// Pauses unless paused already (the window minimised, the page hidden).
void HoldPause();
bool Paused();

} // namespace platform
