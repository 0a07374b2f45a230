/*
 * Turns a drill's chart into SVG: lines and names, a legend sample, and the marks where the drill
 * judged. Shapes are written in screen pixels inside a group whose transform scales them into the
 * picture, while texts and marks are placed through MapPlacement's X and Y outside it, so that
 * letters and diamonds keep their shape. Both ways must give the same mapping, or names and marks
 * would drift off their lines. The functions share no state; the caller's order decides what
 * covers what.
 */
#include "debrief/chart_figure.h"

namespace debrief {

namespace {

using judging::ChartInk;
using judging::ChartSpot;

// How each ink is drawn: its fill and its stroke, as SVG attributes.
const char* Attributes(ChartInk ink) {
    // The group scales x and y differently, so strokes are marked non-scaling to keep an even
    // width. The group also sets fill to none, which is why the inks that shade an area bring
    // their own fill.
    switch (ink) {
    case ChartInk::Pattern:
        return "fill=\"#0072B2\" fill-opacity=\"0.06\" stroke=\"#0072B2\" stroke-opacity=\"0.45\" "
               "stroke-width=\"5\" vector-effect=\"non-scaling-stroke\"";
    case ChartInk::Path:
        return "stroke=\"#0072B2\" stroke-opacity=\"0.45\" stroke-width=\"3\" "
               "vector-effect=\"non-scaling-stroke\"";
    case ChartInk::Band: return "fill=\"#0072B2\" fill-opacity=\"0.12\"";
    case ChartInk::Circle:
        return "stroke=\"#0072B2\" stroke-opacity=\"0.45\" stroke-width=\"1\" "
               "stroke-dasharray=\"4 3\" vector-effect=\"non-scaling-stroke\"";
    case ChartInk::Guide:
        return "stroke=\"#E69F00\" stroke-width=\"1.5\" stroke-dasharray=\"5 3\" "
               "vector-effect=\"non-scaling-stroke\"";
    case ChartInk::Dashed:
        return "stroke=\"#0072B2\" stroke-opacity=\"0.7\" stroke-width=\"1.5\" "
               "stroke-dasharray=\"6 3\" vector-effect=\"non-scaling-stroke\"";
    }
    // Reached only by a value outside the cases above; such a line inherits no fill and no stroke
    // and stays invisible.
    return "";
}

// The colour of a name: darker than its ink, to read on the map.
const char* TextColour(ChartInk ink) {
    return ink == ChartInk::Guide ? "#A66F00" : "#0072B2";
}

// Path data through spots, in the map group's screen pixels.
std::string PathThrough(const std::vector<ChartSpot>& spots, const MapPlacement& at, bool closed) {
    // Spots count from the station, so its centre is added. With the centre at 160, 100, the spots
    // (10, -20) and (0, 5) give M170.0 80.0L160.0 105.0, and Z when closed.
    std::string d;
    char step[48];
    for (size_t i = 0; i < spots.size(); ++i) {
        std::snprintf(step, sizeof step, "%c%.1f %.1f", i ? 'L' : 'M', at.centreX + spots[i].x,
                      at.centreY + spots[i].y);
        d += step;
    }
    return closed ? d + "Z" : d;
}

} // namespace

void WriteChart(std::FILE* out, const judging::DrillChart& chart, const MapPlacement& at) {
    // The names go too: a chart with labels but no lines writes nothing.
    if (chart.lines.empty()) return;
    // The sector lines and radials reach past the map: the view keeps them off the text.
    std::fprintf(out,
                 "<clipPath id=\"view\"><rect x=\"%.1f\" y=\"%.1f\" width=\"%.1f\" "
                 "height=\"%.1f\"/></clipPath>\n<g clip-path=\"url(#view)\">\n",
                 at.left, at.top, at.width, at.height);
    // The same mapping as MapPlacement's X and Y. With s 2 and aspect 1.2, a radius of 60 becomes
    // 120 across and 100 down. The scale has more decimals because its error grows with the
    // coordinates.
    std::fprintf(out,
                 "<g id=\"procedure\" transform=\"translate(%.3f %.3f) scale(%.6f %.6f)\" "
                 "fill=\"none\" stroke-linecap=\"round\" stroke-linejoin=\"round\">\n",
                 at.ox, at.oy, at.s, at.s / at.aspect);
    for (const judging::ChartLine& line : chart.lines) {
        const std::string name(line.name);
        // A line without spots is a circle about the station. Its radii are equal here; the
        // group's transform does the squeezing.
        if (line.spots.empty())
            std::fprintf(out,
                         "<ellipse class=\"%s\" cx=\"%d\" cy=\"%d\" rx=\"%.1f\" ry=\"%.1f\" %s/>\n",
                         name.c_str(), at.centreX, at.centreY, line.radius, line.radius,
                         Attributes(line.ink));
        else
            std::fprintf(out, "<path class=\"%s\" d=\"%s\" %s/>\n", name.c_str(),
                         PathThrough(line.spots, at, line.closed).c_str(), Attributes(line.ink));
    }
    std::fprintf(out, "</g>\n</g>\n");
    // Written after both groups close, so names are neither scaled nor clipped. The 3.5 lowers the
    // baseline to centre the text on its spot, and the white stroke is painted first as a halo.
    for (const judging::ChartLabel& label : chart.labels)
        std::fprintf(
            out,
            "<text x=\"%.1f\" y=\"%.1f\" text-anchor=\"middle\" font-size=\"10\" "
            "fill=\"%s\" stroke=\"#fff\" stroke-width=\"3\" paint-order=\"stroke\">%s</text>\n",
            at.X(label.at.x), at.Y(label.at.y) + 3.5, TextColour(label.ink), label.text.c_str());
}

void WriteChartLegend(std::FILE* out, const judging::DrillChart& chart, double x, double y) {
    if (chart.legend.empty()) return;
    // The sample repeats the Pattern and Guide colours as literals, so a change in Attributes has
    // to be made here too. The diamond is centred at x + 60, level with the lines.
    std::fprintf(
        out,
        "<path d=\"M%.1f %.1fh28\" stroke=\"#0072B2\" stroke-opacity=\"0.45\" "
        "stroke-width=\"5\"/><path d=\"M%.1f %.1fh16\" stroke=\"#E69F00\" "
        "stroke-width=\"1.5\" stroke-dasharray=\"5 3\"/><path d=\"M%.1f %.1fl5 5l-5 "
        "5l-5 -5Z\" fill=\"#E69F00\" stroke=\"#000\"/><text x=\"%.1f\" y=\"%.1f\">%s</text>\n",
        x, y, x + 34, y, x + 60, y - 5, x + 70, y + 4, chart.legend.c_str());
}

void WriteChartMarks(std::FILE* out, const judging::DrillChart& chart, const MapPlacement& at) {
    for (const judging::ChartMark& m : chart.marks) {
        const double x = at.X(m.at.x), y = at.Y(m.at.y);
        // Starting 6 above the spot, the four sides run through x + 6, y + 6 and x - 6, which
        // centres the diamond on it.
        std::fprintf(out,
                     "<g class=\"judged\"><path d=\"M%.1f %.1fl6 6l-6 6l-6 -6Z\" fill=\"#E69F00\" "
                     "stroke=\"#000\"/><text x=\"%.1f\" y=\"%.1f\" font-size=\"10\" "
                     "stroke=\"#fff\" stroke-width=\"3\" paint-order=\"stroke\">%s</text></g>\n",
                     x, y - 6, x + 9, y + 14, m.label.c_str());
    }
}

} // namespace debrief
