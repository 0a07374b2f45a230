#pragma once
// The drill's marks on the map (model/map_marks.h): the pilot's cross in yellow, and once a mark
// is made the aircraft where it stood beside the mark, with the mark's errors written at the foot
// of the map in the readouts' cyan. The pictures are XOR-drawn and erased as every moving one is,
// the text in a window of its own, cleared before it is written and after the pictures over it
// are taken off; all of it redrawn only when the marks change.

#include "model/map_marks.h"
#include "model/state.h"

#include <string>

namespace panel {

// The marks drawn again as the model has them now, the old ones taken off.
void RedrawMapMarks();

// Each pass, before the map symbol and the DI card: compares only, unless the marks changed. A
// flight whose aircraft is not standing still for the pilot to find has none.
inline void UpdateMapMarks() {
    if (!model::aircraftStill) [[likely]]
        return;
    RedrawMapMarks();
}
// In the first full draw, the static faces drawn: the marks afresh, none on the screen before.
void DrawMapMarksAfresh();

// The text written at the foot of the map for a revealed mark: "4.2 degrees, 0.03 DME off:
// pass"; empty for none.
std::string MapMarksText(const model::MapMarks& marks);

} // namespace panel
