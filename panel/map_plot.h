#pragma once

#include <cstdint>

namespace panel {

struct SymbolPoint {
    int16_t x, y;
};

inline SymbolPoint symbolPoints[16], previousSymbolPoints[16];

void UpdateMapAndDi();

} // namespace panel
