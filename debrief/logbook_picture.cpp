/*
 * Draws a pilot's progress as one SVG picture: a heading, the next drill, a section for each drill
 * flown and a legend. WriteProgressPicture first adds up the heights of the sections, because the
 * opening tag needs the picture's size, then writes from the top down, moving y on by the same
 * heights. Verdicts and Chart write to the same stream at the place they are given and keep no
 * state. What is written later is painted over what came before, so the order of the calls inside
 * a chart matters.
 */
#include "debrief/logbook_picture.h"

#include "debrief/svg_text.h"
#include "judging/drill_kinds.h"
#include "judging/drill_text.h"
#include "model/dme_arc.h"

#include <algorithm>
#include <cmath>

namespace debrief {

namespace {

using logbook::Unit;

// Wong's palette, as the flight's debrief: told apart by colour-blind readers, and by shape
// (a dot passed, a cross failed) in black and white.
constexpr const char* Style = "text{font-family:'DejaVu Sans',Verdana,sans-serif;fill:#000}"
                              ".ax{stroke:#000;stroke-width:1;fill:none}"
                              ".grid{stroke:#ccc;stroke-width:0.5;fill:none}"
                              ".band{fill:#dcf0e6}"
                              ".lim{stroke:#009E73;stroke-width:1;stroke-dasharray:5 3;fill:none}"
                              ".trend{stroke:#999;stroke-width:0.8;fill:none}"
                              ".pass{fill:#009E73}"
                              ".fail{stroke:#D55E00;stroke-width:1.6;fill:none}"
                              ".vp{fill:#009E73}.vf{fill:#fff;stroke:#D55E00;stroke-width:1.2}";

constexpr double Width = 960, Margin = 24, Gap = 24;
constexpr int ChartsARow = 3;
// (960 - 48 - 48) / 3 = 288 for a chart, of which 240 are left for the plot. In CellH the plot
// ends at 34 + 84 = 118, and the flight numbers and the axis name take the next 24.
constexpr double CellW = (Width - 2 * Margin - (ChartsARow - 1) * Gap) / ChartsARow;
constexpr double PlotLeft = 40, PlotRight = 8, PlotTop = 34, PlotH = 84, CellH = 156;

// A figure as the chart's axis counts it: shares in percent, the DME's map units in miles.
double Shown(const logbook::CriterionColumn& c, double v) {
    // Figures and limits both have to go through here before they are placed, or the band and the
    // points would be on different scales.
    if (c.unit == Unit::Share) return v * 100;
    if (c.unit == Unit::Dme) return v / (10 * model::MapUnitsPerDmeTenth);
    return v;
}

// A tick's figure with its unit: "1:30", "45°", "90%", "0.10".
std::string AxisText(const logbook::CriterionColumn& c, double v, double step) {
    char text[32];
    if (c.unit == Unit::Seconds) return judging::SecondsAsTime(v);
    // v is an axis figure already, so a share is not multiplied by 100 again. The step sets the
    // decimals: 0.05 gives two, 0.5 one, 20 none.
    std::snprintf(text, sizeof text, "%.*f", step < 0.1 ? 2 : step < 1 ? 1 : 0, v);
    if (c.unit == Unit::Share) return text + std::string("%");
    if (c.unit == Unit::Degrees) return text + std::string("\xc2\xb0");
    return text;
}

// The step between ticks: for times a whole number of seconds or minutes.
double AxisStep(const logbook::CriterionColumn& c, double span) {
    if (c.unit != Unit::Seconds) return NiceStep(span, 4);
    // Takes the first step that cuts the span into five or fewer: 130 s gets 30, as 130 / 15 is
    // 8.7 and 130 / 30 is 4.3. Spans over 9000 s fall through to steps of an hour or more.
    for (const double step : {5.0, 10.0, 15.0, 30.0, 60.0, 120.0, 300.0, 600.0, 900.0, 1800.0})
        if (span / step <= 5) return step;
    return 3600 * std::max(1.0, NiceStep(span / 3600, 4));
}

// One stroke from the top left down to the right, a move back up by 2r, then one down to the left;
// r is half the cross's width.
void Cross(std::FILE* out, double x, double y, double r) {
    std::fprintf(out, "<path class=\"fail\" d=\"M%.1f %.1fl%.1f %.1fm0 %.1fl%.1f %.1f\"/>\n", x - r,
                 y - r, 2 * r, 2 * r, -2 * r, -2 * r, 2 * r);
}

// x0 and y0 are the top left corner of the chart's cell. flights is the count for the whole drill,
// not for this criterion, so the charts of a drill share one flight axis; it must be above 0,
// since FX divides by it.
void Chart(std::FILE* out, const CriterionProgress& c, int flights, double x0, double y0) {
    const logbook::CriterionColumn& col = *c.column;
    std::string title = std::string(col.label);
    const std::string limit = LimitText(c);
    std::fprintf(out, "<g>\n<text x=\"%.1f\" y=\"%.1f\" font-weight=\"bold\">%s</text>", x0,
                 y0 + 11, Escaped(title).c_str());
    if (!limit.empty())
        std::fprintf(out, "<text x=\"%.1f\" y=\"%.1f\" font-size=\"10\" fill=\"#333\">%s</text>",
                     x0, y0 + 24, Escaped(limit).c_str());
    std::fputc('\n', out);
    const double px = x0 + PlotLeft, pw = CellW - PlotLeft - PlotRight;
    const double py = y0 + PlotTop, ph = PlotH, bottom = py + ph;
    // The middle of the flight's slot, flights counting from 1: of four flights on 240 units the
    // first lies at 30 and the last at 210.
    const auto FX = [&](int flight) { return px + pw * (flight - 0.5) / flights; };

    if (col.unit == Unit::None) {
        // A result without a figure: passed along the top row, failed along the bottom one.
        const double passY = py + ph / 3, failY = py + 2 * ph / 3;
        std::fprintf(
            out,
            "<path class=\"grid\" d=\"M%.1f %.1fH%.1fM%.1f %.1fH%.1f\"/>"
            "<text x=\"%.1f\" y=\"%.1f\" text-anchor=\"end\" font-size=\"9\">pass</text>"
            "<text x=\"%.1f\" y=\"%.1f\" text-anchor=\"end\" font-size=\"9\">fail</text>\n",
            px, passY, px + pw, px, failY, px + pw, px - 4, passY + 3, px - 4, failY + 3);
        for (const FlightFigure& f : c.flights) {
            if (f.passed)
                std::fprintf(out, "<circle class=\"pass\" cx=\"%.1f\" cy=\"%.1f\" r=\"3\"/>\n",
                             FX(f.flight), passY);
            else
                Cross(out, FX(f.flight), failY, 3);
        }
    } else {
        // The axis starts at 0 and reaches the highest figure or limit, so that the limits stay in
        // view even when the flights are far below them.
        double high = 0;
        for (const FlightFigure& f : c.flights)
            if (f.figure) high = std::max(high, Shown(col, *f.figure));
        // NaN means no limit on that side.
        for (const double v : {c.low, c.high})
            if (!std::isnan(v)) high = std::max(high, Shown(col, v));
        if (col.unit == Unit::Share) high = 100;
        // A tenth of headroom, except for shares, which end at 100. With nothing above 0 the scale
        // is 1, as VY divides by it.
        high = high > 0 ? high * (col.unit == Unit::Share ? 1 : 1.1) : 1;
        const double step = AxisStep(col, high);
        // Rounds up to a whole step so that the top tick is the plot's edge: 100 s becomes 110,
        // the step is 30, the axis ends at 120. The 1e-9 stops a rounding error from adding a step
        // to an exact multiple.
        high = std::ceil(high / step - 1e-9) * step;
        // Takes axis figures, not raw ones. SVG's y grows downwards, hence the subtraction; a
        // figure below 0 is held on the axis.
        const auto VY = [&](double v) { return bottom - ph * std::clamp(v / high, 0.0, 1.0); };
        // The band the limit allows, and its edges.
        if (!std::isnan(c.low) || !std::isnan(c.high)) {
            // With no upper limit the band runs to the top of the plot, with no lower one down to
            // the axis. It is written first so that grid, line and points lie over it.
            const double top = std::isnan(c.high) ? py : VY(Shown(col, c.high));
            const double base = std::isnan(c.low) ? bottom : VY(Shown(col, c.low));
            std::fprintf(out,
                         "<rect class=\"band\" x=\"%.1f\" y=\"%.1f\" width=\"%.1f\" "
                         "height=\"%.1f\"/>\n",
                         px, top, pw, std::max(0.0, base - top));
            for (const double v : {c.low, c.high})
                if (!std::isnan(v))
                    std::fprintf(out, "<path class=\"lim\" d=\"M%.1f %.1fH%.1f\"/>\n", px,
                                 VY(Shown(col, v)), px + pw);
        }
        // The margin keeps the top tick when the repeated adding of step ends a hair above high.
        for (double v = 0; v <= high + 1e-9; v += step)
            std::fprintf(out,
                         "<path class=\"grid\" d=\"M%.1f %.1fH%.1f\"/><text x=\"%.1f\" "
                         "y=\"%.1f\" text-anchor=\"end\" font-size=\"9\">%s</text>\n",
                         px, VY(v), px + pw, px - 4, VY(v) + 3, AxisText(col, v, step).c_str());
        // The figures one after the other, a flight without one breaking the line.
        std::fprintf(out, "<path class=\"trend\" d=\"");
        // Tells whether the next point joins the last one: figures for flights 1, 2 and 4 with
        // none for 3 give M, L, M.
        bool open = false;
        for (const FlightFigure& f : c.flights) {
            if (!f.figure) {
                open = false;
                continue;
            }
            std::fprintf(out, "%c%.1f %.1f", open ? 'L' : 'M', FX(f.flight),
                         VY(Shown(col, *f.figure)));
            open = true;
        }
        std::fprintf(out, "\"/>\n");
        for (const FlightFigure& f : c.flights) {
            // A failure the flight gave no figure for (never established) lies on the axis.
            const double y = f.figure ? VY(Shown(col, *f.figure)) : bottom;
            // A flight that passed without a figure gets no mark at all.
            if (f.passed && f.figure)
                std::fprintf(out, "<circle class=\"pass\" cx=\"%.1f\" cy=\"%.1f\" r=\"3\"/>\n",
                             FX(f.flight), y);
            else if (!f.passed)
                Cross(out, FX(f.flight), y, 3);
        }
    }
    std::fprintf(out, "<path class=\"ax\" d=\"M%.1f %.1fV%.1fH%.1f\"/>\n", px, py, bottom, px + pw);
    // At least 1, or the loop below would never move on. After flight 1 the ticks go to multiples
    // of the step: with a step of 5 they are 1, 5, 10, 15.
    const double step = std::max(1.0, NiceStep(flights, 6));
    for (int n = 1; n <= flights; n = step > 1 && n == 1 ? int(step) : n + int(step))
        std::fprintf(out,
                     "<path class=\"ax\" d=\"M%.1f %.1fv3\"/><text x=\"%.1f\" y=\"%.1f\" "
                     "text-anchor=\"middle\" font-size=\"9\">%d</text>\n",
                     FX(n), bottom, FX(n), bottom + 12, n);
    std::fprintf(out,
                 "<text x=\"%.1f\" y=\"%.1f\" text-anchor=\"end\" font-size=\"9\" "
                 "fill=\"#555\">flight</text>\n</g>\n",
                 px + pw, bottom + 24);
}

// The verdicts of a drill's flights in a row of boxes, the one that made three in a row marked.
void Verdicts(std::FILE* out, const KindProgress& k, double y) {
    const double x0 = Margin + 70, w = Width - Margin - x0;
    // Boxes are 14 wide while they fit in the 842 units of the row, so from 61 flights on they
    // shrink.
    const double box = std::min(14.0, w / k.flights);
    std::fprintf(out, "<text x=\"%.1f\" y=\"%.1f\">verdicts</text>\n", Margin, y + 10);
    for (int i = 0; i < k.flights; ++i)
        std::fprintf(out,
                     "<rect class=\"%s\" x=\"%.2f\" y=\"%.1f\" width=\"%.2f\" height=\"12\"/>\n",
                     k.verdicts[size_t(i)] ? "vp" : "vf", x0 + i * box + box * 0.1, y, box * 0.8);
    // 0 means not reached. Flights count from 1, so flight 3 is marked at 2.5 boxes, the middle of
    // the third.
    if (k.criterionFlight) {
        const double x = x0 + (k.criterionFlight - 0.5) * box;
        std::fprintf(out,
                     "<path d=\"M%.1f %.1fl-4 6h8z\" fill=\"#000\"/><text x=\"%.1f\" "
                     "y=\"%.1f\" font-size=\"9\">three in a row, flight %d</text>\n",
                     x, y + 14, x + 6, y + 22, k.criterionFlight);
    }
}

} // namespace

bool WriteProgressPicture(std::FILE* out, const Progress& p, const std::string& name) {
    std::vector<const KindProgress*> flown;
    for (const KindProgress& k : p.kinds)
        if (k.flights) flown.push_back(&k);
    // Each drill: its heading, its verdicts, then its charts in rows.
    const auto Height = [](const KindProgress& k) {
        // Has to count the criteria that the drawing loop below doesn't skip, or the sections
        // would overlap or drift apart. Four charts take two rows: 60 + 2 * 156 = 372.
        int charts = 0;
        for (const CriterionProgress& c : k.criteria) charts += c.flown;
        return 60 + CellH * std::ceil(double(charts) / ChartsARow);
    };
    // 78 for the two lines of heading, where y starts below, and 40 for the legend at the foot.
    // With no drill flown these alone make the picture.
    double height = 78 + 40;
    for (const KindProgress* k : flown) height += Height(*k);

    std::fprintf(out,
                 "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                 "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%.0f\" height=\"%.0f\" "
                 "viewBox=\"0 0 %.0f %.0f\" font-size=\"11\">\n",
                 Width, height, Width, height);
    std::fprintf(out, "<title>Progress in %s</title>\n<style>%s</style>\n", Escaped(name).c_str(),
                 Style);
    std::fprintf(out, "<rect width=\"100%%\" height=\"100%%\" fill=\"#fff\"/>\n");
    std::string heading = "Progress in " + name + ": ";
    // The first and last dates are used only when there are flights.
    heading += p.flights ? FlightsText(p.flights) + ", " + p.first + " to " + p.last + ", " +
                               DurationText(p.seconds) + " flown"
                         : "no flights yet";
    std::fprintf(out, "<text x=\"%.0f\" y=\"26\" font-size=\"15\" font-weight=\"bold\">%s</text>\n",
                 Margin, Escaped(heading).c_str());
    const std::string next =
        "Next drill: " + std::string(judging::DrillName(p.next)) + ", " + p.why;
    std::fprintf(out, "<text x=\"%.0f\" y=\"48\" font-size=\"12\">%s</text>\n", Margin,
                 Escaped(next).c_str());

    double y = 78;
    for (const KindProgress* k : flown) {
        std::string line = std::string(judging::DrillName(k->kind)) + ": " +
                           FlightsText(k->flights) + ", " + std::to_string(k->passes) + " passed, ";
        line += k->criterionFlight
                    ? "three in a row on flight " + std::to_string(k->criterionFlight)
                    : "not yet three in a row";
        line += ", " + DurationText(k->seconds) + " flown";
        std::fprintf(out,
                     "<path class=\"grid\" d=\"M%.0f %.1fH%.0f\"/>\n<text x=\"%.0f\" y=\"%.1f\" "
                     "font-size=\"13\" font-weight=\"bold\">%s</text>\n",
                     Margin, y - 4, Width - Margin, Margin, y + 12, Escaped(line).c_str());
        Verdicts(out, *k, y + 22);
        // Counts the charts drawn, not the criteria, so a skipped one leaves no hole. Whole
        // division gives the row: index 4 is the second chart of the second row.
        int index = 0;
        for (const CriterionProgress& c : k->criteria) {
            if (!c.flown) continue;
            Chart(out, c, k->flights, Margin + (index % ChartsARow) * (CellW + Gap),
                  y + 60 + CellH * (index / ChartsARow));
            ++index;
        }
        y += Height(*k);
    }

    // The legend.
    const double ly = height - 24;
    std::fprintf(out,
                 "<circle class=\"pass\" cx=\"%.0f\" cy=\"%.0f\" r=\"3\"/><text x=\"%.0f\" "
                 "y=\"%.0f\">passed</text>\n",
                 Margin + 3, ly, Margin + 10, ly + 4);
    Cross(out, Margin + 73, ly, 3);
    std::fprintf(out,
                 "<text x=\"%.0f\" y=\"%.0f\">failed (on the axis: no figure, as never "
                 "established)</text>\n",
                 Margin + 80, ly + 4);
    std::fprintf(out,
                 "<rect class=\"band\" x=\"%.0f\" y=\"%.0f\" width=\"24\" height=\"10\"/><path "
                 "class=\"lim\" d=\"M%.0f %.0fh24\"/><text x=\"%.0f\" y=\"%.0f\">within the "
                 "limit</text>\n</svg>\n",
                 Margin + 400, ly - 5, Margin + 400, ly - 5, Margin + 430, ly + 4);
    // No single print is checked, because a stream remembers an earlier error; the flush brings
    // out those still waiting in the buffer. The stream is left open for the caller.
    return std::fflush(out) == 0 && !std::ferror(out);
}

} // namespace debrief
