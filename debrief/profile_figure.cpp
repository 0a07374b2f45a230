/*
 * Collects a flight's positions and altitudes in bounded memory and draws them as two SVG plots,
 * altitude against distance along the final course and altitude against time. Take is fed during
 * the flight and thins its samples as they pile up; Write then reads what is left without changing
 * it. Both plots share one altitude scale and one routine for the flown line, and differ only in
 * how a sample is turned into x and y. The drill's levels and fixes are written first, so the
 * flight lies over them.
 */
#include "debrief/profile_figure.h"

#include "debrief/svg_text.h"
#include "model/drill.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace debrief {

namespace {

// Samples kept: about three for each pixel column of a chart.
constexpr size_t MostSamples = 2000;
// The gap has to hold the distance figures and the note under the profile, down to 25 below it,
// and the title 6 above the time plot.
constexpr double ProfileHeight = 150, TimeHeight = 90, Gap = 50;
constexpr double MapUnitsPerMile = 200;
constexpr const char* Blue = "#0072B2";

// An altitude across the plot from x0 to x1, named at one end above it or below.
void Level(std::FILE* out, double x0, double x1, double y, bool dashed, const std::string& name,
           bool atStart, bool above = true) {
    std::fprintf(out,
                 "<path d=\"M%.1f %.1fH%.1f\" stroke=\"%s\" stroke-width=\"1.5\"%s/><text "
                 "x=\"%.1f\" y=\"%.1f\" text-anchor=\"%s\" font-size=\"9\" fill=\"%s\">%s</text>\n",
                 x0, y, x1, Blue, dashed ? " stroke-dasharray=\"6 3\"" : "",
                 atStart ? x0 + 2 : x1 - 2, above ? y - 3 : y + 10, atStart ? "start" : "end", Blue,
                 Escaped(name).c_str());
}

// A fix across the plot at x, named beside it at the top.
void Fix(std::FILE* out, double x, double y0, double y1, const std::string& name) {
    std::fprintf(out,
                 "<path d=\"M%.1f %.1fV%.1f\" stroke=\"%s\" stroke-width=\"1\" "
                 "stroke-dasharray=\"3 2\"/><text x=\"%.1f\" y=\"%.1f\" font-size=\"9\" "
                 "fill=\"%s\">%s</text>\n",
                 x, y0, y1, Blue, x + 3, y0 + 9, Blue, Escaped(name).c_str());
}

// An altitude axis from 0 to ceiling in steps, and a plot's frame.
void Axis(std::FILE* out, double left, double width, double y0, double y1, double ceiling,
          double step) {
    // The small allowance keeps the top line when repeated adding of the step ends a hair above
    // the ceiling. The ceiling must be above zero, as it is divided by.
    for (double v = 0; v <= ceiling + 1e-9; v += step) {
        const double y = y1 - (y1 - y0) * v / ceiling;
        std::fprintf(out,
                     "<path class=\"grid\" d=\"M%.1f %.1fH%.1f\"/><text x=\"%.1f\" y=\"%.1f\" "
                     "text-anchor=\"end\" font-size=\"9\">%.0f</text>\n",
                     left, y, left + width, left - 4, y + 3, v);
    }
    std::fprintf(out, "<path class=\"ax\" d=\"M%.1f %.1fV%.1fH%.1f\"/>\n", left, y0, y1,
                 left + width);
}

} // namespace

// Keeps only passes that are multiples of every_, which must not be zero. When the store is full
// the interval doubles and the samples off the new grid are dropped: with every_ at 1, passes 0 to
// 1999 fill it, and the 1000 even ones stay. Old and new samples thus keep the same spacing,
// however long the flight. A position that is not finite is left out, and the drawn line joins its
// neighbours.
void ProfileFigure::Take(uint64_t pass, double x, double y, double altitude) {
    if (pass % every_ != 0 || !std::isfinite(x) || !std::isfinite(y)) return;
    samples_.push_back({pass, x, y, altitude});
    if (samples_.size() < MostSamples) return;
    every_ *= 2;
    std::erase_if(samples_, [&](const Sample& s) { return s.pass % every_ != 0; });
}

void ProfileFigure::Write(std::FILE* out, const judging::DrillProfile& p, double left, double top,
                          double width, uint64_t passes, double passRate) const {
    // A point at distance 1 on the radial serves as a unit vector, so the dot product below gives
    // the signed distance along the course. A position 400 units out on the radial gives 400, one
    // directly abeam the station gives 0, and one past it is negative.
    const model::MapPoint u = model::PointOnRadial(p.radial, 1);
    const auto along = [&](const Sample& s) { return s.x * u.x + s.y * u.y; };
    // The plot reaches at least half a mile past the station and a quarter farther out than the
    // farthest fix: a fix at 800 asks for 1000. The flight can only widen this.
    double far = 0, beyond = -0.5 * MapUnitsPerMile, roof = 0;
    for (const judging::ProfileFix& f : p.fixes) far = std::max(far, f.at * 1.25);
    for (const judging::ProfileLevel& l : p.levels) roof = std::max(roof, l.feet);
    for (const Sample& s : samples_) {
        far = std::max(far, along(s));
        beyond = std::min(beyond, along(s));
        roof = std::max(roof, s.altitude);
    }
    // Both ends are rounded outward to whole hundreds, 1010 to 1100 and -130 to -200. As far is at
    // least 0 and beyond at most -100, the width divided by in DX is never zero.
    far = std::ceil(far / 100) * 100;
    beyond = std::floor(beyond / 100) * 100;
    // The ceiling is the first multiple of the step at least 100 feet above the highest level or
    // sample. With a roof of 2950 and a step of 1000 it would be 4000.
    const double step = NiceStep(roof + 100, 4), ceiling = std::ceil((roof + 100) / step) * step;
    const auto Feet = [&](double y0, double height, double feet) {
        return y0 + height - height * std::clamp(feet, 0.0, ceiling) / ceiling;
    };
    // The flown altitudes, grey before the course was joined and black from then on.
    const auto Flown = [&](auto x, auto y) {
        // Two passes over the same samples, which must be in order of pass. With samples at 0,
        // 100, 200 and 300 and the course joined at 150, grey runs through 0, 100 and 200, and
        // black through 200 and 300, so no gap shows between them.
        for (const bool joined : {false, true}) {
            std::fprintf(out,
                         "<path fill=\"none\" stroke=\"%s\" stroke-width=\"1.2\" "
                         "stroke-linejoin=\"round\" d=\"",
                         joined ? "#000" : "#999");
            bool any = false;
            for (size_t i = 0; i < samples_.size(); ++i) {
                const bool late = samples_[i].pass >= p.joinedPass;
                // The grey line goes on to where the black one begins.
                const bool first = !joined && late && i && samples_[i - 1].pass < p.joinedPass;
                if (late != joined && !first) continue;
                std::fprintf(out, "%c%.1f %.1f", any ? 'L' : 'M', x(samples_[i]), y(samples_[i]));
                any = true;
            }
            std::fprintf(out, "\"/>\n");
        }
    };

    // The profile, the station's side to the right, as the aircraft flies toward it.
    const double y0 = top, y1 = top + ProfileHeight;
    // Distance grows to the left: far falls on the left edge and beyond on the right. With far at
    // 1000 and beyond at -100, the station lies 1000/1100 of the way across. Clamping keeps a
    // level or fix that reaches outside the range within the frame.
    const auto DX = [&](double d) {
        return left + width * (far - std::clamp(d, beyond, far)) / (far - beyond);
    };
    const auto PY = [&](double feet) { return Feet(y0, ProfileHeight, feet); };
    std::fprintf(out,
                 "<g class=\"profile\">\n<text x=\"%.0f\" y=\"%.0f\" font-weight=\"bold\">Profile: "
                 "altitude, feet, against the distance from the station on the final course, "
                 "nautical miles</text>\n",
                 left, y0 - 8);
    Axis(out, left, width, y0, y1, ceiling, step);
    // A hundred map units are half a mile. The figures carry no sign, so -100 and 100 both read
    // 0.5, and the note under the right end tells the two sides apart.
    for (double d = std::ceil(beyond / 100) * 100; d <= far + 1e-9; d += 100)
        std::fprintf(out,
                     "<path class=\"ax\" d=\"M%.1f %.1fv4\"/><text x=\"%.1f\" y=\"%.1f\" "
                     "text-anchor=\"middle\" font-size=\"9\">%s</text>\n",
                     DX(d), y1, DX(d), y1 + 13, Fixed(std::fabs(d) / MapUnitsPerMile, 1).c_str());
    std::fprintf(out,
                 "<text x=\"%.1f\" y=\"%.1f\" text-anchor=\"end\" font-size=\"9\">beyond the "
                 "station</text>\n",
                 left + width, y1 + 25);
    // The procedure under the flight; a dashed level climbs to from the level before it.
    for (size_t i = 0; i < p.levels.size(); ++i) {
        const judging::ProfileLevel& l = p.levels[i];
        const double from = DX(l.from), to = DX(l.to);
        Level(out, from, to, PY(l.feet), l.dashed, l.name, i == 0);
        // The slanted line starts at the previous level's height where this level begins, and
        // meets this level at its middle. The first level has none before it to climb from.
        if (l.dashed && i)
            std::fprintf(out,
                         "<path d=\"M%.1f %.1fL%.1f %.1f\" stroke=\"%s\" stroke-width=\"1\" "
                         "stroke-dasharray=\"6 3\"/>\n",
                         from, PY(p.levels[i - 1].feet), (from + to) / 2, PY(l.feet), Blue);
    }
    for (const judging::ProfileFix& f : p.fixes) Fix(out, DX(f.at), y0, y1, f.name);
    Flown([&](const Sample& s) { return DX(along(s)); },
          [&](const Sample& s) { return PY(s.altitude); });
    std::fprintf(out, "</g>\n");

    // The altitude against time, with the fixes where they were crossed.
    const double t0 = y1 + Gap, t1 = t0 + TimeHeight;
    // At least 1, so that a flight without passes does not divide by zero.
    const double span = std::max<double>(1, double(passes));
    const auto TX = [&](double pass) { return left + width * pass / span; };
    const auto TY = [&](double feet) { return Feet(t0, TimeHeight, feet); };
    std::fprintf(
        out,
        "<g class=\"altitude\">\n<text x=\"%.0f\" y=\"%.0f\" font-weight=\"bold\">Altitude, "
        "feet</text>\n",
        left, t0 - 6);
    Axis(out, left, width, t0, t1, ceiling, step);
    TimeTicks(out, left, width, t1, span, passRate);
    // Levels have no times of their own, so each runs dashed across the whole plot. The first two
    // are named at the left and the rest at the right; the second goes below its line, which keeps
    // it apart from the first.
    for (size_t i = 0; i < p.levels.size(); ++i)
        Level(out, left, left + width, TY(p.levels[i].feet), true, p.levels[i].name, i + 1 < 3,
              i != 1);
    // A pass of 0 stands for a fix that was not crossed, and gets no line here though it is still
    // shown in the profile.
    for (const judging::ProfileFix& f : p.fixes)
        if (f.pass) Fix(out, TX(double(f.pass)), t0, t1, f.name);
    Flown([&](const Sample& s) { return TX(double(s.pass)); },
          [&](const Sample& s) { return TY(s.altitude); });
    std::fprintf(out, "</g>\n");
}

} // namespace debrief
