#pragma once
// A kind of drill's figure on the debrief's map, as data: what to fly drawn as a chart draws it
// (a hold's racetrack and its entry sectors, an arc with its band and radials), the names it
// labels, and where the verdict judged over the track. The kind makes it from its start and its
// verdict; the debrief draws any kind's alike (debrief/chart_figure.h), in its own colours for
// each ink. Points are the trainer's screen pixels from the station, where the model flies and
// the judges measure.

#include "model/drill.h"

#include <string>
#include <string_view>
#include <vector>

namespace judging {

struct ChartSpot {
    double x, y;
};

// A compass direction from the station: north up, y down, as the model's radials are.
inline ChartSpot Toward(double bearing, double distance) {
    const model::MapPoint p = model::PointOnRadial(bearing, distance);
    return {p.x, p.y};
}

// What a line of the chart shows, and so how it is drawn.
enum class ChartInk {
    Pattern, // a pattern to fly, closed and shaded: a hold's racetrack
    Path,    // a path to fly: the arc
    Band,    // the band a path is flown in, shaded
    Circle,  // a distance from the station, thin and dashed
    Guide,   // lines that part or name the procedure: entry sectors, radials
    Dashed,  // a path flown after the procedure, dashed: an approach's missed approach
};

struct ChartLine {
    ChartInk ink;
    std::string_view name;        // what it is, as the picture's class: "hold", "sector"
    std::vector<ChartSpot> spots; // a path through them; a circle has none
    bool closed = false;
    double radius = 0; // a circle about the station, in place of a path
};

struct ChartLabel {
    ChartSpot at;
    std::string text;
    ChartInk ink; // the colour of what it names
};

// A point the drill judged at, and what it says there.
struct ChartMark {
    ChartSpot at;
    std::string label;
};

struct DrillChart {
    std::vector<ChartLine> lines; // under the track, in this order
    std::vector<ChartLabel> labels;
    std::vector<ChartMark> marks; // over the track
    std::string legend;           // what the legend says of it
    bool Empty() const { return lines.empty() && labels.empty() && marks.empty(); }
};

} // namespace judging
