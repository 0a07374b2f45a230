/*
 * Draws an approach from the side as two SVG charts, altitude against distance and altitude
 * against time, from samples gathered pass by pass. Take turns a position into a signed distance
 * along the final course and thins the samples when they fill up; Write then finds the scales from
 * those that are left and draws both charts on one altitude scale. Within each chart the grid and
 * the procedure come before the flown line, since later SVG elements cover earlier ones. Write
 * changes nothing, so the whole flight must have gone through Take first.
 */
#include "debrief/approach_profile.h"

#include "debrief/svg_text.h"
#include "model/drill.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace debrief {

namespace {

// Samples kept: about three for each pixel column of a chart.
constexpr size_t MostSamples = 2000;
// ApproachProfile::Height has to hold these and the texts around them: the title's baseline 8
// above, 150 + 50 + 90 = 290 for the charts and their gap, and the axis caption 25 below make 323
// of its 330.
constexpr double ProfileHeight = 150, TimeHeight = 90, Gap = 50;
constexpr double MapUnitsPerMile = 200;

std::string Fixed(double v, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, v);
    return text;
}

// A level of the procedure across the plot from x0 to x1, named at one end, above it or below.
void Level(std::FILE* out, double x0, double x1, double y, const char* dashes,
           const std::string& name, bool atStart, bool above = true) {
    // The first three strings form one optional attribute: all are empty when dashes is null,
    // which leaves the line solid.
    std::fprintf(out,
                 "<path d=\"M%.1f %.1fH%.1f\" stroke=\"#0072B2\" stroke-width=\"1.5\"%s%s%s/>"
                 "<text x=\"%.1f\" y=\"%.1f\" text-anchor=\"%s\" font-size=\"9\" "
                 "fill=\"#0072B2\">%s</text>\n",
                 x0, y, x1, dashes ? " stroke-dasharray=\"" : "", dashes ? dashes : "",
                 dashes ? "\"" : "", atStart ? x0 + 2 : x1 - 2, above ? y - 3 : y + 10,
                 atStart ? "start" : "end", Escaped(name).c_str());
}

// A fix across the plot at x, named beside it at the top.
void Fix(std::FILE* out, double x, double y0, double y1, const std::string& name) {
    std::fprintf(out,
                 "<path d=\"M%.1f %.1fV%.1f\" stroke=\"#0072B2\" stroke-width=\"1\" "
                 "stroke-dasharray=\"3 2\"/><text x=\"%.1f\" y=\"%.1f\" font-size=\"9\" "
                 "fill=\"#0072B2\">%s</text>\n",
                 x, y0, y1, x + 3, y0 + 9, Escaped(name).c_str());
}

// The flown altitudes from x and y of each sample: grey before the final course was joined,
// black from then on.
template <typename Sample, typename X, typename Y>
void Flown(std::FILE* out, const std::vector<Sample>& samples, uint64_t joined, X x, Y y) {
    // Two paths, as one SVG path has a single stroke colour. If joined lies past the last sample,
    // everything is grey and the black path stays empty.
    for (const bool after : {false, true}) {
        std::fprintf(out,
                     "<path fill=\"none\" stroke=\"%s\" stroke-width=\"1.2\" "
                     "stroke-linejoin=\"round\" d=\"",
                     after ? "#000" : "#999");
        bool any = false;
        for (size_t i = 0; i < samples.size(); ++i) {
            // Samples may be several passes apart, so the colour changes at the first one kept at
            // or after joined. With samples at 496 and 500 and joined at 498, grey runs on to 500
            // and black starts there; without the shared point the line would have a gap.
            const bool late = samples[i].pass >= joined;
            // The grey line ends where the black one begins.
            if (late != after && !(!after && i && samples[i - 1].pass < joined)) continue;
            std::fprintf(out, "%c%.1f %.1f", any ? 'L' : 'M', x(samples[i]), y(samples[i]));
            any = true;
        }
        std::fprintf(out, "\"/>\n");
    }
}

} // namespace

ApproachProfile::ApproachProfile(const model::Approach& approach) : a_(approach) {
    // The point one map unit out on the final radial doubles as the direction that Take projects
    // on.
    const model::MapPoint out = model::PointOnRadial(model::FinalRadial(approach), 1);
    ux_ = out.x;
    uy_ = out.y;
}

void ApproachProfile::Take(uint64_t pass, double x, double y, double altitude) {
    // The test is on the pass number, not on a count of calls, so samples taken after a thinning
    // fall on the same grid as those that survived it.
    if (pass % every_ != 0 || !std::isfinite(x) || !std::isfinite(y)) return;
    // The dot product keeps the distance along the course and drops the offset to its side. With a
    // direction of (0.6, 0.8), the position (300, 400) gives 180 + 320 = 500.
    samples_.push_back({pass, x * ux_ + y * uy_, altitude});
    if (samples_.size() < MostSamples) return;
    // Double the spacing before erasing, as the erase tests against the new value. With passes 0
    // to 1999 kept, every_ becomes 2 and the 1000 even ones remain.
    every_ *= 2;
    std::erase_if(samples_, [&](const Sample& s) { return s.pass % every_ != 0; });
}

void ApproachProfile::Write(std::FILE* out, double left, double top, double width, uint64_t passes,
                            double passRate, const judging::ApproachFigures& f) const {
    const double faf = model::FafDistance(a_);
    // The least range shown: a quarter more than the FAF's distance outside, half a mile beyond
    // the station. The flight can only widen it.
    double far = faf * 1.25, beyond = -0.5 * MapUnitsPerMile, highest = 0;
    for (const Sample& s : samples_) {
        far = std::max(far, s.along);
        beyond = std::min(beyond, s.along);
        highest = std::max(highest, s.altitude);
    }
    // Both ends round outward to 100 map units, half a mile, so that the ticks meet the edges:
    // 1250 becomes 1300, and -130 becomes -200.
    far = std::ceil(far / 100) * 100;
    beyond = std::floor(beyond / 100) * 100;
    const double roof =
        std::max({highest, double(a_.initialAltitude), double(a_.missedAltitude)}) + 100;
    // The top gridline is the first multiple of step at or above roof, which leaves at least 100
    // feet over the highest line.
    const double step = NiceStep(roof, 4), ceiling = std::ceil(roof / step) * step;

    // The profile: the station's side to the right, as the aircraft flies it.
    const double y0 = top, y1 = top + ProfileHeight;
    // Distance runs backwards: far lands on the left edge and beyond on the right. As beyond is at
    // most -100, the divisor stays above zero for a FAF on the approach side.
    const auto DX = [&](double along) { return left + width * (far - along) / (far - beyond); };
    const auto AY = [&](double y0_, double height, double feet) {
        return y0_ + height - height * std::clamp(feet, 0.0, ceiling) / ceiling;
    };
    const auto PY = [&](double feet) { return AY(y0, ProfileHeight, feet); };
    std::fprintf(out,
                 "<g class=\"profile\">\n<text x=\"%.0f\" y=\"%.0f\" font-weight=\"bold\">Profile: "
                 "altitude, feet, against the distance from the station on the final course, "
                 "nautical miles</text>\n",
                 left, y0 - 8);
    // Repeated adding can overshoot by a rounding error; the small allowance keeps the last
    // gridline.
    for (double v = 0; v <= ceiling + 1e-9; v += step)
        std::fprintf(out,
                     "<path class=\"grid\" d=\"M%.1f %.1fH%.1f\"/><text x=\"%.1f\" y=\"%.1f\" "
                     "text-anchor=\"end\" font-size=\"9\">%.0f</text>\n",
                     left, PY(v), left + width, left - 4, PY(v) + 3, v);
    // Ticks past the station are labelled without a sign, so -100 and 100 both read 0.5.
    for (double d = std::ceil(beyond / 100) * 100; d <= far + 1e-9; d += 100)
        std::fprintf(out,
                     "<path class=\"ax\" d=\"M%.1f %.1fv4\"/><text x=\"%.1f\" y=\"%.1f\" "
                     "text-anchor=\"middle\" font-size=\"9\">%s</text>\n",
                     DX(d), y1, DX(d), y1 + 13, Fixed(std::fabs(d) / MapUnitsPerMile, 1).c_str());
    std::fprintf(out,
                 "<text x=\"%.1f\" y=\"%.1f\" text-anchor=\"end\" font-size=\"9\">beyond the "
                 "station: the missed approach</text>\n",
                 left + width, y1 + 25);
    std::fprintf(out, "<path class=\"ax\" d=\"M%.1f %.1fV%.1fH%.1f\"/>\n", left, y0, y1,
                 left + width);
    // The procedure under the flight: the FAF altitude out to the FAF, the MDA from there to the
    // MAP, the missed approach's climb beyond.
    const std::string tenths = Fixed(a_.fafTenths / 10.0, 1);
    Level(out, left, DX(faf), PY(a_.fafAltitude), nullptr,
          "FAF " + std::to_string(a_.fafAltitude) + " ft", true);
    Level(out, DX(faf), DX(0), PY(a_.mda), nullptr, "MDA " + std::to_string(a_.mda) + " ft", false);
    Level(out, DX(0), left + width, PY(a_.missedAltitude), "6 3",
          "missed approach " + std::to_string(a_.missedAltitude) + " ft", false);
    // A sketch of the climb, not a computed gradient: it reaches the missed approach altitude
    // halfway from the MAP to the right edge, wherever that edge falls.
    std::fprintf(out,
                 "<path d=\"M%.1f %.1fL%.1f %.1f\" stroke=\"#0072B2\" stroke-width=\"1\" "
                 "stroke-dasharray=\"6 3\"/>\n",
                 DX(0), PY(a_.mda), DX(0) + (DX(beyond) - DX(0)) / 2, PY(a_.missedAltitude));
    Fix(out, DX(faf), y0, y1, "FAF " + tenths);
    Fix(out, DX(0), y0, y1, "MAP");
    // No pass reaches this value in practice, so a flight that never joined is drawn grey
    // throughout.
    const uint64_t joined = f.joined ? f.joinedPass : UINT64_MAX;
    Flown(
        out, samples_, joined, [&](const Sample& s) { return DX(s.along); },
        [&](const Sample& s) { return PY(s.altitude); });
    std::fprintf(out, "</g>\n");

    // The altitude against time, with the FAF and the MAP where they were crossed.
    const double t0 = y1 + Gap, t1 = t0 + TimeHeight;
    // At least 1, since TX divides by it and a flight may have no pass after 0.
    const double span = std::max<double>(1, double(passes));
    const auto TX = [&](double pass) { return left + width * pass / span; };
    const auto TY = [&](double feet) { return AY(t0, TimeHeight, feet); };
    std::fprintf(
        out,
        "<g class=\"altitude\">\n<text x=\"%.0f\" y=\"%.0f\" font-weight=\"bold\">Altitude, "
        "feet</text>\n",
        left, t0 - 6);
    for (double v = 0; v <= ceiling + 1e-9; v += step)
        std::fprintf(out,
                     "<path class=\"grid\" d=\"M%.1f %.1fH%.1f\"/><text x=\"%.1f\" y=\"%.1f\" "
                     "text-anchor=\"end\" font-size=\"9\">%.0f</text>\n",
                     left, TY(v), left + width, left - 4, TY(v) + 3, v);
    // Ticks are chosen in seconds but placed by pass: 12000 passes at 120 a second make 100 s, and
    // the tick for 50 s stands at pass 6000, mid-plot. passRate must be above zero.
    const double seconds = span / passRate, timeStep = NiceStep(seconds, 8);
    for (double t = 0; t <= seconds + 1e-9; t += timeStep)
        std::fprintf(out,
                     "<path class=\"ax\" d=\"M%.1f %.1fv4\"/><text x=\"%.1f\" y=\"%.1f\" "
                     "text-anchor=\"middle\" font-size=\"9\">%s</text>\n",
                     TX(t * passRate), t1, TX(t * passRate), t1 + 13,
                     Fixed(t, timeStep < 1 ? 1 : 0).c_str());
    std::fprintf(out,
                 "<text x=\"%.1f\" y=\"%.1f\" text-anchor=\"end\" font-size=\"9\">time, s</text>\n"
                 "<path class=\"ax\" d=\"M%.1f %.1fV%.1fH%.1f\"/>\n",
                 left + width, t1 + 25, left, t0, t1, left + width);
    // Time does not tell where on the procedure the aircraft is, so each level spans the whole
    // plot. The MDA's name goes under its line, away from the FAF altitude's name at the same end.
    Level(out, left, left + width, TY(a_.fafAltitude), "2 2", "FAF altitude", true);
    Level(out, left, left + width, TY(a_.mda), "2 2", "MDA", true, false);
    Level(out, left, left + width, TY(a_.missedAltitude), "2 2", "missed approach", false);
    // The pass numbers are used only when their flags are set; a fix that was not met gets no line
    // here, though the profile above still shows it.
    if (f.fafCrossed) Fix(out, TX(double(f.fafPass)), t0, t1, "FAF");
    if (f.mapReached) Fix(out, TX(double(f.mapPass)), t0, t1, "MAP");
    Flown(
        out, samples_, joined, [&](const Sample& s) { return TX(double(s.pass)); },
        [&](const Sample& s) { return TY(s.altitude); });
    std::fprintf(out, "</g>\n");
}

} // namespace debrief
