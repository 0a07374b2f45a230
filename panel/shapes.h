#pragma once
// The polar shapes of the panel's pictures, and the polar point rule they are drawn by.

#include <cstdint>

namespace panel {

struct PolarEntry {
    int16_t angle;  // whole degrees, clockwise from the shape's direction
    int16_t radius; // pixels (or shape units) before scaling
};

struct ScreenPoint {
    int32_t x, y;
};

inline constexpr PolarEntry AircraftShape[16] = {
    {0, 58},   {351, 30}, {306, 38}, {288, 32}, {321, 12}, {266, 8}, {253, 24}, {232, 29},
    {128, 29}, {107, 24}, {94, 8},   {39, 12},  {72, 32},  {54, 38}, {9, 30},   {0, 58}};

inline constexpr PolarEntry RunwayShape[7] = {{356, 80}, {4, 80}, {176, 80}, {184, 80},
                                              {356, 80}, {0, 75}, {180, 75}};

inline constexpr PolarEntry AdfNeedleShape[4] = {{0, 80}, {180, 70}, {7, 55}, {353, 55}};

inline constexpr PolarEntry VorNeedleShape[1] = {{180, 0}};

// The point at table angle t and radius r about (cx, cy), scaled by k: the integer product
// r * table entry is turned into a real, multiplied by k, divided by 1024 and rounded.
ScreenPoint PolarPoint(int cx, int cy, int t, int r, double k = 1.0);

} // namespace panel
