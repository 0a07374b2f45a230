#pragma once
// A hold's or a DME arc's figure on the debrief's map, drawn under the track: the racetrack
// with the lines that part its entry sectors, or the arc's circle with its band and its two
// radials; and over the track, where the drill judged the entry or found the aircraft on the
// arc. Drawn in the trainer's screen pixels, where the model flies and the judges measure.

#include "judging/drill_verdict.h"
#include "model/drill.h"

#include <cstdio>
#include <string>
#include <vector>

namespace debrief {

// Where the map's screen pixels land in the picture: x' = ox + s x, y' = oy + s / aspect y.
struct MapPlacement {
    double ox, oy, s, aspect;
    int centreX, centreY;            // the station, in screen pixels
    double left, top, width, height; // the view the map is shown in, in the picture's units
    double X(double mapX) const { return ox + s * (centreX + mapX); }
    double Y(double mapY) const { return oy + s / aspect * (centreY + mapY); }
};

// A point the drill judged at, in screen pixels from the station, and what it says there.
struct JudgedMark {
    double x, y;
    std::string label;
};

// The marks of a hold's or an arc's verdict: the first crossing of the fix, where the entry was
// judged; the turn onto the arc and the arc's end. None for the other drills.
std::vector<JudgedMark> ProcedureMarks(const judging::DrillVerdict& verdict);

// The figure, under the track; nothing for a drill that is neither.
void WriteProcedureFigure(std::FILE* out, const model::DrillStart& start, const MapPlacement& at);

// A sample of the figure for the legend at x, y; nothing for the other drills.
void WriteProcedureLegend(std::FILE* out, const model::DrillStart& start, double x, double y);

// The marks, over the track.
void WriteJudgedMarks(std::FILE* out, const std::vector<JudgedMark>& marks, const MapPlacement& at);

} // namespace debrief
