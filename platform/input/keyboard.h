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

} // namespace platform
