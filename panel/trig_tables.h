#pragma once
// Whole-degree cosine and sine tables, scaled by 1024, for angles -1080 to 1080. SinTab
// carries the pixel aspect correction. Table angle 0 points right, 90 down, 270 up.

#include <cstdint>

namespace panel {

struct TrigTable {
    static constexpr int First = -1080, Last = 1080;
    int32_t entries[Last - First + 1] = {};

    int32_t operator[](int angle) const {
        if (angle < First || angle > Last) [[unlikely]]
            IndexOutOfRange(angle);
        return entries[angle - First];
    }
    int32_t& at(int angle) { return entries[angle - First]; }
    [[noreturn]] static void IndexOutOfRange(int angle);
};

inline TrigTable CosTab, SinTab;

// Fills both tables; needs model::aspectRatio.
void FillTrigTables();

} // namespace panel
