#pragma once
// The map symbol is XOR-drawn and flies over the whole screen, instruments included. Where a
// routine clears a window or writes text over it, those pixels no longer hold the symbol's
// XOR picture and its next erase would leave marks. So the symbol is lifted off (XOR-drawn
// once) before such drawing and put back after it, as the VOR needle is.

namespace panel {

// Lifts the symbol off when it reaches into the screen rectangle (corners included) and
// says whether it did; pass the answer to PutBackMapSymbol.
bool LiftMapSymbol(int x1, int y1, int x2, int y2);
// The same over a whole dial, its circle centred at (cx, cy).
bool LiftMapSymbolOverDial(int cx, int cy);
void PutBackMapSymbol(bool lifted);

// Whether symbolPoints is on the screen: the first full draw puts it there, clearing the
// screen for the static faces takes it off.
void MapSymbolDrawn();
void MapSymbolCleared();

// XOR-draws the outline through symbolPoints in the symbol's colour, keeping the current one.
void ToggleMapSymbol();

} // namespace panel
