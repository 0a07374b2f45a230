#pragma once
// A drill's chart on the debrief's map (judging/drill_chart.h), as its kind describes it: its
// lines under the track (a hold's racetrack with the lines that part its entry sectors, an
// arc's circle with its band and its two radials) and their names, and over the track the marks
// where the drill judged. Drawn in the trainer's screen pixels, where the model flies and the
// judges measure, in the picture's colours for each ink.

#include "judging/drill_chart.h"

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

// The chart's lines and their names, under the track; nothing for a chart without lines.
void WriteChart(std::FILE* out, const judging::DrillChart& chart, const MapPlacement& at);

// A sample of the chart for the legend at x, y, with what it says; nothing for a chart without
// a legend.
void WriteChartLegend(std::FILE* out, const judging::DrillChart& chart, double x, double y);

// The chart's marks, over the track.
void WriteChartMarks(std::FILE* out, const judging::DrillChart& chart, const MapPlacement& at);

} // namespace debrief
