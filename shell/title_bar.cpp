#include "shell/title_bar.h"

#include "model/round.h"
#include "panel/layout.h"
#include "platform/screen/graphics.h"
#include "shell/product_line.h"

#include <string_view>

namespace shell {

namespace {

constexpr std::string_view VgaTag = " [VGA 640x480] ESC-quit";
constexpr std::string_view EgaTag = " [EGA 640x350] ESC-quit";
constexpr std::string_view HerculesTag = " [HERCULES 720x348] ESC-quit";

// Drawn in 8-pixel characters from x = 0, the line must fit the screen width.
static_assert(ProductLine.size() + VgaTag.size() <= 80);
static_assert(ProductLine.size() + EgaTag.size() <= 80);
static_assert(ProductLine.size() + HerculesTag.size() <= 90);

std::string_view AdapterTag() {
    switch (panel::adapterCode) {
    case 'e': return EgaTag;
    case 'h': return HerculesTag;
    default: return VgaTag;
    }
}

} // namespace

void DrawTitleBar() {
    SetColor(2);
    // Product line and tag fit 80 characters (90 on Hercules), so one line from x = 0 holds
    // them; a fixed buffer keeps it off the heap.
    char titleBarText[255];
    size_t length = 0;
    for (std::string_view part : {ProductLine, AdapterTag()})
        for (char c : part)
            if (length < sizeof titleBarText) titleBarText[length++] = c;
    // Just below the map frame, in the band above the instruments.
    const int y = static_cast<int>(model::Round(GetMaxY() / 1.875 + 5));
    OutTextXY(0, y, std::string_view(titleBarText, length));
}

} // namespace shell
