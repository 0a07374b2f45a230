/*
 * Draws the ideal figure of a hold or a DME arc as SVG, and the diamonds where the flight was
 * judged against it. Shapes are worked out as offsets from the station in screen pixels and
 * written inside a group that carries the map's scale. Texts and judged marks are written outside
 * that group and placed through MapPlacement's X and Y, so both ways of placing must agree. SVG
 * paints in the order written, so the figure has to go out before the track and the judged marks
 * after it. Nothing is kept between calls.
 */
#include "debrief/procedure_figure.h"

#include "judging/drill_criteria.h"
#include "judging/drill_text.h"
#include "model/dme_arc.h"
#include "model/holding_pattern.h"
#include "platform/math/trig.h"

#include <cmath>

namespace debrief {

namespace {

using model::DegreesPerRadian;
// Screen pixels from the fix that the sector lines reach, and where their names stand.
constexpr double SectorReach = 150, SectorLabel = 105;

struct Spot {
    double x, y; // screen pixels from the station
};

// A compass direction from the station: north up, y down, as the model's radials are.
Spot Toward(double bearing, double distance) {
    const model::MapPoint p = model::PointOnRadial(bearing, distance);
    return {p.x, p.y};
}

std::string Radial(double bearing) {
    // The inner fmod leaves a negative bearing negative, so 360 is added and the remainder taken
    // again: -10 gives 350, and 370 gives 10. Rounding comes last and can yield 0 or 360, both of
    // which are north, so 0 is turned into 360 and the result lies between 1 and 360.
    int r = int(std::lround(std::fmod(std::fmod(bearing, 360) + 360, 360)));
    if (r == 0) r = 360;
    return judging::CourseText(r);
}

// Path data through spots, in the map group's screen pixels.
std::string PathThrough(const std::vector<Spot>& spots, const MapPlacement& at, bool closed) {
    std::string d;
    char step[48];
    for (size_t i = 0; i < spots.size(); ++i) {
        // The centre is added here because the group's transform only scales and shifts. The first
        // spot moves the pen and the later ones draw to it. snprintf cuts a step off at the
        // buffer's size instead of writing past it.
        std::snprintf(step, sizeof step, "%c%.1f %.1f", i ? 'L' : 'M', at.centreX + spots[i].x,
                      at.centreY + spots[i].y);
        d += step;
    }
    return closed ? d + "Z" : d;
}

// Takes an offset from the station, as the paths do, but turns it into the picture's own units
// itself. It must therefore be called outside the scaled group, or the scale would be applied
// twice and the letters stretched. The 3.5 lowers the baseline so that the text's middle sits
// about on the spot, and the white stroke, painted first, keeps it legible over lines.
void Label(std::FILE* out, const MapPlacement& at, Spot p, const std::string& text,
           const char* colour = "#333") {
    std::fprintf(out,
                 "<text x=\"%.1f\" y=\"%.1f\" text-anchor=\"middle\" font-size=\"10\" fill=\"%s\" "
                 "stroke=\"#fff\" stroke-width=\"3\" paint-order=\"stroke\">%s</text>\n",
                 at.X(p.x), at.Y(p.y) + 3.5, colour, text.c_str());
}

// The racetrack on the holding radial: the inbound leg to the fix, the half turn beyond it to
// the holding side, the outbound leg, the half turn back; then the 70-degree line through the
// fix and the inbound course carried on past it, which part the three entry sectors.
void WriteHold(std::FILE* out, const model::DrillStart& s, const MapPlacement& at) {
    const double r = model::HoldTurnRadius, l = model::HoldLegLength;
    std::vector<Spot> track;
    // Along is measured from the fix out on the holding radial, so a negative value lies past the
    // fix; across is measured toward the holding side.
    const auto add = [&](double along, double across) {
        Spot p;
        model::PointOfHoldOffset(s.judgedRadial, s.turns, {along, across}, p.x, p.y);
        track.push_back(p);
    };
    // Both half turns are sampled every 5 degrees, from 0 to 180. This one runs from (0, 0) at the
    // fix through (-r, r) to (0, 2r).
    for (int i = 0; i <= 36; ++i) {
        const double t = i * 5 / DegreesPerRadian;
        add(-r * platform::math::Sin(t), r - r * platform::math::Cos(t));
    }
    // The second turn starts at (l, 2r), so the step from the last point to it draws the outbound
    // leg. It ends at (l, 0), and closing the path draws the inbound leg back to the fix.
    for (int i = 0; i <= 36; ++i) {
        const double t = i * 5 / DegreesPerRadian;
        add(l + r * platform::math::Sin(t), r + r * platform::math::Cos(t));
    }
    std::fprintf(out,
                 "<path class=\"hold\" d=\"%s\" fill=\"#0072B2\" fill-opacity=\"0.06\" "
                 "stroke=\"#0072B2\" stroke-opacity=\"0.45\" stroke-width=\"5\" "
                 "vector-effect=\"non-scaling-stroke\"/>\n",
                 PathThrough(track, at, true).c_str());
    // A heading at the fix calls for the sector the aircraft comes from: the entry is the
    // same for every heading whose reciprocal lies between two lines.
    const double in = s.course, t = s.turns;
    // The two bearings are 180 degrees apart, so the line runs straight through the fix. With an
    // inbound course of 360 and turns of 1 it reaches out on 290 and 110; turns of -1 mirrors it
    // to 070 and 250.
    const std::vector<Spot> line = {
        Toward(in - 70 * t, SectorReach), {0, 0}, Toward(in + 110 * t, SectorReach)};
    const std::vector<Spot> course = {{0, 0}, Toward(in, SectorReach)};
    for (const auto* spots : {&line, &course})
        std::fprintf(out,
                     "<path class=\"sector\" d=\"%s\" stroke=\"#E69F00\" stroke-width=\"1.5\" "
                     "stroke-dasharray=\"5 3\" vector-effect=\"non-scaling-stroke\"/>\n",
                     PathThrough(*spots, at, false).c_str());
}

void WriteHoldLabels(std::FILE* out, const model::DrillStart& s, const MapPlacement& at) {
    const double in = s.course, t = s.turns;
    // Each name stands on the middle bearing of its sector. For a course of 360 and turns of 1,
    // teardrop is at 325 between 290 and 360, parallel at 055 between 360 and 110, and direct at
    // 200 between 110 and 290. These offsets must change together with the lines in WriteHold.
    Label(out, at, Toward(in - 35 * t, SectorLabel), "teardrop", "#A66F00");
    Label(out, at, Toward(in + 55 * t, SectorLabel), "parallel", "#A66F00");
    Label(out, at, Toward(in + 200 * t, SectorLabel), "direct", "#A66F00");
    Spot far;
    // The racetrack's far end is at leg length plus turn radius, so the radial's name stands 14
    // pixels beyond it.
    model::PointOfHoldOffset(s.judgedRadial, s.turns,
                             {model::HoldLegLength + model::HoldTurnRadius + 14, 0}, far.x, far.y);
    Label(out, at, far, Radial(s.judgedRadial), "#0072B2");
}

// The arc's circle, its band (the DME readout's limits either side) from the first radial to
// the last, and the two radials out past it.
void WriteArc(std::FILE* out, const model::DrillStart& s, const MapPlacement& at) {
    const double radius = s.arcTenths * model::MapUnitsPerDmeTenth;
    const double band = judging::Limits.arcBandMapUnits;
    // The span is in whole degrees because the loops below step one degree at a time. Multiplying
    // the step by turns makes them follow the arc in the direction it is flown.
    const int span = int(std::lround(model::ArcProgress(s.arcFrom, s.turns, s.judgedRadial)));
    // Both radii are equal because the group's scale does the flattening when the picture's aspect
    // is not 1.
    std::fprintf(out,
                 "<ellipse class=\"arc\" cx=\"%d\" cy=\"%d\" rx=\"%.1f\" ry=\"%.1f\" "
                 "stroke=\"#0072B2\" stroke-opacity=\"0.45\" stroke-width=\"1\" "
                 "stroke-dasharray=\"4 3\" vector-effect=\"non-scaling-stroke\"/>\n",
                 at.centreX, at.centreY, radius, radius);
    std::vector<Spot> ring, arc;
    // The ring goes out along the outer edge and comes back along the inner one, so closing it
    // encloses just the band. A span of 60 gives 61 points each way.
    for (int i = 0; i <= span; ++i) ring.push_back(Toward(s.arcFrom + s.turns * i, radius + band));
    for (int i = span; i >= 0; --i) ring.push_back(Toward(s.arcFrom + s.turns * i, radius - band));
    for (int i = 0; i <= span; ++i) arc.push_back(Toward(s.arcFrom + s.turns * i, radius));
    std::fprintf(out, "<path class=\"band\" d=\"%s\" fill=\"#0072B2\" fill-opacity=\"0.12\"/>\n",
                 PathThrough(ring, at, true).c_str());
    std::fprintf(out,
                 "<path class=\"arc\" d=\"%s\" stroke=\"#0072B2\" stroke-opacity=\"0.45\" "
                 "stroke-width=\"3\" vector-effect=\"non-scaling-stroke\"/>\n",
                 PathThrough(arc, at, false).c_str());
    for (const int radial : {s.arcFrom, s.judgedRadial})
        std::fprintf(out,
                     "<path class=\"radial\" d=\"%s\" stroke=\"#E69F00\" stroke-width=\"1.5\" "
                     "stroke-dasharray=\"5 3\" vector-effect=\"non-scaling-stroke\"/>\n",
                     PathThrough({{0, 0}, Toward(radial, radius + 45)}, at, false).c_str());
}

void WriteArcLabels(std::FILE* out, const model::DrillStart& s, const MapPlacement& at) {
    const double radius = s.arcTenths * model::MapUnitsPerDmeTenth;
    // Ten pixels past the end of the radial lines, which WriteArc draws to radius plus 45.
    for (const int radial : {s.arcFrom, s.judgedRadial})
        Label(out, at, Toward(radial, radius + 55), Radial(radial), "#A66F00");
}

} // namespace

// Positions are read only under the flag that says the event took place, so a drill broken off
// early yields fewer marks. An arc can give two, and a verdict with neither part gives an empty
// list.
std::vector<JudgedMark> ProcedureMarks(const judging::DrillVerdict& v) {
    std::vector<JudgedMark> marks;
    if (v.hold && v.hold->overStation) {
        marks.push_back({v.hold->passageX, v.hold->passageY,
                         "entry judged, DI " + judging::CourseText(v.hold->diAtPassage)});
    }
    if (v.arc && v.arc->onArc) marks.push_back({v.arc->onArcX, v.arc->onArcY, "on the arc"});
    if (v.arc && v.arc->arcEnded)
        marks.push_back({v.arc->arcEndX, v.arc->arcEndY, "onto the " + Radial(v.arc->lastRadial)});
    return marks;
}

void WriteProcedureFigure(std::FILE* out, const model::DrillStart& start, const MapPlacement& at) {
    // Past this test, everything that is not a hold is drawn as an arc, here and in the legend. A
    // further kind accepted by IsProcedure would need its own branch in both.
    if (!model::IsProcedure(start.kind)) return;
    // The sector lines and radials reach past the map: the view keeps them off the text.
    std::fprintf(out,
                 "<clipPath id=\"view\"><rect x=\"%.1f\" y=\"%.1f\" width=\"%.1f\" "
                 "height=\"%.1f\"/></clipPath>\n<g clip-path=\"url(#view)\">\n",
                 at.left, at.top, at.width, at.height);
    // This is the same mapping as MapPlacement's X and Y. The clip stays on the outer group so
    // that its rectangle is read in the picture's units. Since the two scales can differ, the
    // outlines inside use a non-scaling stroke to keep an even width.
    std::fprintf(out,
                 "<g id=\"procedure\" transform=\"translate(%.3f %.3f) scale(%.6f %.6f)\" "
                 "fill=\"none\" stroke-linecap=\"round\" stroke-linejoin=\"round\">\n",
                 at.ox, at.oy, at.s, at.s / at.aspect);
    if (start.kind == model::DrillKind::Hold)
        WriteHold(out, start, at);
    else
        WriteArc(out, start, at);
    // Both groups are closed before the labels, which are then neither stretched nor clipped.
    std::fprintf(out, "</g>\n</g>\n");
    if (start.kind == model::DrillKind::Hold)
        WriteHoldLabels(out, start, at);
    else
        WriteArcLabels(out, start, at);
}

void WriteProcedureLegend(std::FILE* out, const model::DrillStart& start, double x, double y) {
    if (!model::IsProcedure(start.kind)) return;
    const bool hold = start.kind == model::DrillKind::Hold;
    const char* name = hold ? "racetrack, entry sectors, where the entry was judged"
                            : "arc, its band and radials, where it was joined and left";
    // The samples follow one another from x: the thick line to x + 28, the dashed one from x + 34
    // to x + 50, the diamond centred on x + 60, then the text. Colours and dashes repeat those of
    // the figure and must be changed with them.
    std::fprintf(
        out,
        "<path d=\"M%.1f %.1fh28\" stroke=\"#0072B2\" stroke-opacity=\"0.45\" "
        "stroke-width=\"5\"/><path d=\"M%.1f %.1fh16\" stroke=\"#E69F00\" "
        "stroke-width=\"1.5\" stroke-dasharray=\"5 3\"/><path d=\"M%.1f %.1fl5 5l-5 "
        "5l-5 -5Z\" fill=\"#E69F00\" stroke=\"#000\"/><text x=\"%.1f\" y=\"%.1f\">%s</text>\n",
        x, y, x + 34, y, x + 60, y - 5, x + 70, y + 4, name);
}

void WriteJudgedMarks(std::FILE* out, const std::vector<JudgedMark>& marks,
                      const MapPlacement& at) {
    for (const JudgedMark& m : marks) {
        const double x = at.X(m.x), y = at.Y(m.y);
        // The path starts 6 above the point and goes round it, so the diamond is centred on the
        // judged position; the label stands below and to the right.
        std::fprintf(out,
                     "<g class=\"judged\"><path d=\"M%.1f %.1fl6 6l-6 6l-6 -6Z\" fill=\"#E69F00\" "
                     "stroke=\"#000\"/><text x=\"%.1f\" y=\"%.1f\" font-size=\"10\" "
                     "stroke=\"#fff\" stroke-width=\"3\" paint-order=\"stroke\">%s</text></g>\n",
                     x, y - 6, x + 9, y + 14, m.label.c_str());
    }
}

} // namespace debrief
