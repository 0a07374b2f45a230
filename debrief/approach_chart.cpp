/*
 * Draws a charted instrument approach as SVG over a map that MapPlacement positions in the
 * picture. The nominal path is worked out on square pixels from the aircraft's start, carried
 * point by point to screen pixels, and split by leg so that each part gets its own stroke.
 * Positions go out in two ways: lines sit in a scaled group and carry map coordinates, while
 * arrowheads, labels and the FAF's cross are placed through at.X and at.Y in picture units, so
 * that the uneven scale does not distort them. The legend's samples repeat the strokes used on the
 * chart, and the judged marks come from the flown figures alone.
 */
#include "debrief/approach_chart.h"

#include "judging/drill_text.h"
#include "model/approach_path.h"
#include "platform/math/trig.h"

#include <string>

namespace debrief {

namespace {

constexpr const char* Blue = "#0072B2";
constexpr const char* Degree = "\xc2\xb0";

struct Spot {
    double x, y; // screen pixels from the station
};

// The path is worked out on square pixels; flown by heading on an adapter whose pixels are
// taller, it comes out squeezed across the final course (east and west, nearly) by the
// pixel's aspect, while the course itself lies on its radial on every screen.
struct CourseFrame {
    double ux, uy, vx, vy, aspect;
    CourseFrame(int radial, double pixelAspect) : aspect(pixelAspect) {
        const model::MapPoint u = model::PointOnRadial(radial, 1),
                              v = model::PointOnRadial(radial + 90, 1);
        ux = u.x, uy = u.y, vx = v.x, vy = v.y;
    }
    // Splits the point into a part along the course and a part across it, and scales the second
    // alone. With an aspect of 0.5, a point 100 along and 12 across lands at 100 and 6; OnSquare
    // doubles the 6 back to 12, so the two conversions undo each other.
    Spot Across(double x, double y, double by) const {
        const double along = x * ux + y * uy, across = (x * vx + y * vy) * by;
        return {along * ux + across * vx, along * uy + across * vy};
    }
    Spot OnScreen(double x, double y) const { return Across(x, y, aspect); }
    Spot OnSquare(double x, double y) const { return Across(x, y, 1 / aspect); }
};

// Path data in map coordinates, before the group's scale: with the centre at 320, 200, the spots
// (0, 0) and (10, -5) give "M320.0 200.0L330.0 195.0". No spots give an empty string.
std::string PathThrough(const std::vector<Spot>& spots, const MapPlacement& at) {
    std::string d;
    char step[48];
    for (size_t i = 0; i < spots.size(); ++i) {
        std::snprintf(step, sizeof step, "%c%.1f %.1f", i ? 'L' : 'M', at.centreX + spots[i].x,
                      at.centreY + spots[i].y);
        d += step;
    }
    return d;
}

// Must be called inside the scaled group, since its points are not yet in picture units. The
// non-scaling stroke keeps the width even although x and y are scaled differently. Null dashes
// leave the dash attribute out, for a solid line.
void Line(std::FILE* out, const std::vector<Spot>& spots, const MapPlacement& at, double width,
          const char* dashes, double opacity = 1) {
    std::fprintf(out,
                 "<path class=\"approach\" d=\"%s\" stroke=\"%s\" stroke-opacity=\"%.2f\" "
                 "stroke-width=\"%.1f\"%s%s%s vector-effect=\"non-scaling-stroke\"/>\n",
                 PathThrough(spots, at).c_str(), Blue, opacity, width,
                 dashes ? " stroke-dasharray=\"" : "", dashes ? dashes : "", dashes ? "\"" : "");
}

// An arrowhead at the end of the last step of spots, in the picture's units.
void Arrow(std::FILE* out, const std::vector<Spot>& spots, const MapPlacement& at) {
    // A direction needs two points, so an empty or single-point part gets no arrowhead.
    if (spots.size() < 2) return;
    const Spot& a = spots[spots.size() - 2];
    const Spot& b = spots.back();
    // The direction is taken after scaling, so the head lines up with the line as drawn. For a
    // step due right, its back corners lie 9 behind the tip and 4 to either side.
    const double x = at.X(b.x), y = at.Y(b.y), dx = x - at.X(a.x), dy = y - at.Y(a.y);
    const double length = platform::math::Hypot(dx, dy);
    if (!(length > 0)) return;
    const double ux = dx / length, uy = dy / length;
    std::fprintf(out, "<path d=\"M%.1f %.1fL%.1f %.1fL%.1f %.1fZ\" fill=\"%s\"/>\n", x, y,
                 x - 9 * ux - 4 * uy, y - 9 * uy + 4 * ux, x - 9 * ux + 4 * uy, y - 9 * uy - 4 * ux,
                 Blue);
}

// dy is added after scaling, so it shifts the text by picture units whatever the map's scale. The
// white stroke is painted before the fill and keeps the text readable over lines. The text goes
// into the markup unescaped, so it must hold no markup characters.
void Label(std::FILE* out, const MapPlacement& at, Spot p, double dy, const std::string& text,
           const char* anchor = "middle") {
    std::fprintf(out,
                 "<text x=\"%.1f\" y=\"%.1f\" text-anchor=\"%s\" font-size=\"10\" fill=\"%s\" "
                 "stroke=\"#fff\" stroke-width=\"3\" paint-order=\"stroke\">%s</text>\n",
                 at.X(p.x), at.Y(p.y) + dy, anchor, Blue, text.c_str());
}

// The FAF's cross, as charts mark a final approach fix, in the picture's units.
void FafCross(std::FILE* out, double x, double y) {
    std::fprintf(out,
                 "<path class=\"faf\" d=\"M%.1f %.1fl2 -5l2 5l5 2l-5 2l-2 5l-2 -5l-5 -2Z\" "
                 "fill=\"#fff\" stroke=\"%s\" stroke-width=\"1.5\"/>\n",
                 x - 2, y - 2, Blue);
}

} // namespace

void WriteApproachChart(std::FILE* out, const ChartedApproach& c, const MapPlacement& at) {
    const model::Approach& a = c.approach;
    const CourseFrame frame(model::FinalRadial(a), at.aspect);
    // The start is a screen position, so the squeeze is undone before the path is worked out from
    // it.
    const Spot start = frame.OnSquare(c.x, c.y);
    std::vector<Spot> toFinal, reversal, final, missed;
    model::PathLeg leg = model::PathLeg::ToFinal;
    Spot last = frame.OnScreen(start.x, start.y);
    for (const model::PathPoint& p : model::NominalPath(a, start.x, start.y, c.compass)) {
        auto& part = p.leg == model::PathLeg::ToFinal    ? toFinal
                     : p.leg == model::PathLeg::Reversal ? reversal
                     : p.leg == model::PathLeg::Final    ? final
                                                         : missed;
        // Each part from where the one before it ended.
        if (p.leg != leg) part.push_back(last);
        leg = p.leg;
        last = frame.OnScreen(p.x, p.y);
        part.push_back(last);
    }
    // The course line below reads final.front(), which needs at least one point even when the path
    // has no final leg.
    if (final.empty()) final.push_back(last);
    const model::MapPoint fafAt =
        model::PointOnRadial(model::FinalRadial(a), model::FafDistance(a));
    // This needs no OnScreen: a point on the final radial has no part across the course to
    // squeeze.
    const Spot faf{fafAt.x, fafAt.y};
    // The missed approach to the map's west edge, its arrow inside it.
    while (missed.size() > 2 && missed.back().x < model::CommonMap.left + 20) missed.pop_back();

    std::fprintf(out,
                 "<clipPath id=\"approachView\"><rect x=\"%.1f\" y=\"%.1f\" width=\"%.1f\" "
                 "height=\"%.1f\"/></clipPath>\n<g clip-path=\"url(#approachView)\">\n",
                 at.left, at.top, at.width, at.height);
    std::fprintf(out,
                 "<g id=\"approach\" transform=\"translate(%.3f %.3f) scale(%.6f %.6f)\" "
                 "fill=\"none\" stroke-linecap=\"round\" stroke-linejoin=\"round\">\n",
                 at.ox, at.oy, at.s, at.s / at.aspect);
    // The course out beyond the FAF thin, the final approach segment bold, the missed approach
    // dashed; the way onto the final course, the procedure turn or the vectors' heading.
    Line(out, {{0, 0}, final.front()}, at, 1.5, nullptr, 0.6);
    Line(out, {faf, {0, 0}}, at, 5, nullptr, 0.45);
    Line(out, missed, at, 1.5, "6 3");
    if (a.entry == model::ApproachEntry::FullProcedure)
        Line(out, reversal, at, 1.5, nullptr);
    else
        Line(out, toFinal, at, 1.5, "2 3");
    std::fprintf(out, "</g>\n");
    // The scaled group is closed but the clip is still open, so arrowheads are in picture units
    // and still cut at the map's edge. This one has its tip at 0.6 of the FAF's distance, pointing
    // at the station.
    Arrow(out, {faf, {faf.x * 0.6, faf.y * 0.6}}, at);
    Arrow(out, missed, at);
    Arrow(out, a.entry == model::ApproachEntry::FullProcedure ? reversal : toFinal, at);
    std::fprintf(out, "</g>\n");

    // Written after the clipped group, so the cross and the labels are not cut at the map's edge.
    FafCross(out, at.X(faf.x), at.Y(faf.y));
    // Tenths are split into whole and remainder: 52 reads "5.2 DME".
    Label(out, at, faf, 18,
          "FAF " + std::to_string(a.fafTenths / 10) + "." + std::to_string(a.fafTenths % 10) +
              " DME, " + std::to_string(a.fafAltitude) + " ft");
    Label(out, at, {faf.x * 0.5, faf.y * 0.5}, -7, judging::CourseText(a.finalCourse) + Degree);
    Label(out, at, {-4, 0}, -8, "MAP", "end");
    if (!missed.empty())
        Label(out, at, missed.back(), 16,
              "missed approach, " + std::to_string(a.missedAltitude) + " ft", "start");
    if (a.entry == model::ApproachEntry::FullProcedure && reversal.size() > 2) {
        // The procedure turn's two headings, by the legs they are flown on.
        const int out45 = (model::FinalRadial(a) + a.turnSide * 45 + 360) % 360;
        // Adding 360 before the remainder keeps a left turn from going negative: radial 30 with
        // turnSide -1 gives 345 outbound, and course 210 gives 165 back, its reciprocal.
        const int back = (a.finalCourse + a.turnSide * 45 + 360) % 360;
        Label(out, at, reversal[reversal.size() / 4], a.turnSide < 0 ? -6 : 14,
              judging::CourseText(out45) + Degree);
        Label(out, at, reversal[reversal.size() * 3 / 4], a.turnSide < 0 ? -6 : 14,
              judging::CourseText(back) + Degree);
    } else if (!toFinal.empty()) {
        Label(out, at, toFinal.front(), -10, "vectors " + judging::CourseText(c.compass) + Degree);
    }
}

void WriteApproachLegend(std::FILE* out, double x, double y) {
    std::fprintf(out,
                 "<path d=\"M%.1f %.1fh28\" stroke=\"%s\" stroke-opacity=\"0.45\" "
                 "stroke-width=\"5\"/><path d=\"M%.1f %.1fh16\" stroke=\"%s\" stroke-width=\"1.5\" "
                 "stroke-dasharray=\"6 3\"/><text x=\"%.1f\" y=\"%.1f\">final approach, missed "
                 "approach (dashed), the way onto the final course</text>\n",
                 x, y, Blue, x + 34, y, Blue, x + 56, y + 4);
}

// Events that did not happen leave no mark, so the list may be empty; the order is joining, FAF,
// MAP.
std::vector<JudgedMark> ApproachMarks(const judging::ApproachFigures& f) {
    std::vector<JudgedMark> marks;
    if (f.joined) marks.push_back({f.joinedX, f.joinedY, "final course joined"});
    if (f.fafCrossed) marks.push_back({f.fafX, f.fafY, "FAF"});
    if (f.mapReached) marks.push_back({f.mapX, f.mapY, "MAP"});
    return marks;
}

} // namespace debrief
