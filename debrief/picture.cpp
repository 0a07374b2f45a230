/*
 * Draws a flight as one SVG. Take is fed the log's rows in order of pass and Write puts out the
 * whole picture after the last of them. The track is simplified as it arrives and spooled to a
 * temporary file, while the strip charts' samples go into buckets and the time marks into a list,
 * both made coarser when full, so a long flight doesn't swell them. Positions are held with y
 * divided by the aspect ratio, so that a unit is the same length both ways; Emit and the map's
 * transform undo and redo that.
 */
#include "debrief/picture.h"

#include "debrief/report.h"
#include "debrief/svg_text.h"
#include "judging/drill_text.h"
#include "judging/instruments.h"
#include "platform/math/trig.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace debrief {

namespace {

constexpr size_t MostBuckets = 600; // about one per pixel column of a strip chart
constexpr size_t MostMarks = 40;    // time marks on the map before they are spaced wider
// Drawn points are rounded to tenths of a pixel: the simplification keeps the rest of the
// half pixel for itself.
constexpr double SimplifyTolerance = Picture::Tolerance - 0.1;
// The limit also keeps a coordinate in tenths of a pixel to ten digits and a sign, which fits the
// small text buffer in Emit.
constexpr double Far = 1e8;
constexpr size_t MostRemembered = 1 << 20; // segments kept to leave out repeats // map pixels:
                                           // anything further is drawn at this distance

// The colours of Wong's palette, distinct for colour-blind readers, and each flag with its
// own dash so that the three stay apart in black and white.
constexpr const char* Style =
    ".f{stroke:#0072B2}.t{stroke:#D55E00}.n{stroke:#CC79A7}"
    ".trk path,.leg path{fill:none;stroke-linejoin:round}"
    ".leg .f,.leg .t{stroke-width:1.8}.leg .t{stroke-dasharray:6 2}"
    ".leg .n{stroke-width:2.4;stroke-dasharray:1.5 1.5}"
    ".crs{stroke:#555;stroke-width:1;stroke-dasharray:8 3 2 3;fill:none}"
    "text{font-family:'DejaVu Sans',Verdana,sans-serif;fill:#000}"
    ".mono{font-family:'DejaVu Sans Mono',monospace;font-size:11px}"
    ".ax{stroke:#000;stroke-width:1;fill:none}"
    ".grid{stroke:#bbb;stroke-width:0.5;fill:none}"
    ".gnd{stroke:#009E73;stroke-width:1.2;stroke-dasharray:4 2;fill:none}";

// The track's widths and dashes, in the units of the map's tenths of a pixel.
std::string TrackStyle(double unit) {
    // The track is drawn inside two scalings, the map's and the 0.1 of its tenths, so widths are
    // divided by their product to come out in picture pixels. At a map scale of 1.5 the unit is
    // 0.15: 1.8 is written as 12.00, and 12 * 0.15 is 1.8 again.
    char text[512];
    std::snprintf(text, sizeof text,
                  ".trk .f,.trk .t{stroke-width:%.2f}.trk .t{stroke-dasharray:%.2f %.2f}"
                  ".trk .n{stroke-width:%.2f;stroke-dasharray:%.2f %.2f}",
                  1.8 / unit, 6 / unit, 2 / unit, 2.4 / unit, 1.5 / unit, 1.5 / unit);
    return text;
}

// The spacings allowed between time marks, in seconds. They must stay in ascending order, as
// ThinMarks searches them by halving.
constexpr uint64_t MarkSteps[] = {10,   20,   30,   60,   120,   300,   600,
                                  1200, 1800, 3600, 7200, 14400, 28800, 86400};

double Clamp(double v) {
    return std::clamp(v, -Far, Far);
}

} // namespace

// A scratch file that can't be opened doesn't stop the flight being taken in: the writes to it are
// skipped and Write reports the failure.
Picture::Picture(const MapGeometry& map, double passRate) : map_(map), passRate_(passRate) {
    spool_ = std::tmpfile();
    spoolFailed_ = !spool_;
    minX_ = minY_ = 0;
    maxX_ = maxY_ = 0;
    nextMark_ = markSeconds_;
}

Picture::~Picture() {
    // Closing a file from tmpfile also deletes it.
    if (spool_) std::fclose(spool_);
}

// Opens a path element without its first move. The pen starts up, so the first segment Emit really
// draws writes the move, from the start remembered here in tenths of a screen pixel.
void Picture::StartPath(char flag, Point from) {
    pathOpen_ = true;
    pathFlag_ = flag;
    anchor_ = from;
    lastPending_ = wedgeOpen_ = false;
    emittedX_ = int64_t(std::llround(from.x * 10));
    emittedY_ = int64_t(std::llround(from.y * map_.aspectRatio * 10));
    // The flag's character serves as the class, which the style sheet colours and dashes as f, t
    // or n.
    if (spool_) std::fprintf(spool_, "<path class=\"%c\" d=\"", flag);
    penUp_ = true;
}

void Picture::EndPath() {
    if (!pathOpen_) return;
    // AddPoint holds its newest point back, so without this the path would stop short of where the
    // flag changed or the flight ended.
    if (lastPending_) Emit(last_);
    if (spool_) std::fputs("\"/>\n", spool_);
    pathOpen_ = false;
}

// Writes the segment from the last emitted vertex to p, unless it has been drawn before. Both ends
// are whole tenths of a pixel, which is what lets a repeated segment be recognised by exact
// comparison.
void Picture::Emit(Point p) {
    const int64_t x = int64_t(std::llround(p.x * 10));
    const int64_t y = int64_t(std::llround(p.y * map_.aspectRatio * 10));
    // A segment drawn before in the same colour is not drawn again: a flight circling for
    // hours goes over the same few hundred segments, and the picture stays their size.
    uint64_t key = uint64_t(pathFlag_);
    // The flag and both ends go into the key in order, so the same line under another flag, or
    // flown the other way, counts as a different segment.
    for (int64_t v : {emittedX_, emittedY_, x, y}) key = (key ^ uint64_t(v)) * 0x100000001b3ull;
    key ^= key >> 29;
    // Once the table is full nothing more is inserted and every segment is drawn: the picture may
    // grow, but the memory doesn't.
    const bool fresh = drawn_.size() >= MostRemembered || drawn_.Insert(key);
    if (fresh) {
        char text[64], *at = text;
        // From 100 200 to 130 190 writes "M100 200l30 -10"; a further step to 135 190 adds only "
        // 5 0", as the numbers after l go on in pairs.
        if (penUp_) {
            // Relative steps between rounded vertices: the rounding never adds up.
            at +=
                std::snprintf(text, 32, "M%lld %lldl", (long long)emittedX_, (long long)emittedY_);
            penUp_ = false;
        } else {
            *at++ = ' ';
        }
        at = std::to_chars(at, at + 21, x - emittedX_).ptr; // 21: the longest 64-bit integer
        *at++ = ' ';
        at = std::to_chars(at, at + 21, y - emittedY_).ptr;
        if (spool_) std::fwrite(text, 1, size_t(at - text), spool_);
    } else {
        // Leaving a segment out breaks the chain of relative steps, so the next one drawn has to
        // begin with a move of its own.
        penUp_ = true;
    }
    // Moved on even when the segment was left out, as the next one starts here either way.
    emittedX_ = x;
    emittedY_ = y;
}

// Thins the track while it arrives, without keeping the points passed over. From the anchor, each
// point allows a wedge of directions in which a straight line passes it within the tolerance, and
// the wedge kept is what all of them have in common. As long as the new point lies inside, one
// segment can stand for the whole run; when it doesn't, the segment to the point before is emitted
// and that point becomes the anchor.
void Picture::AddPoint(Point p) {
    const double dx = p.x - anchor_.x, dy = p.y - anchor_.y;
    const double d = std::sqrt(dx * dx + dy * dy);
    // This close to the anchor a point has no useful direction. It is only remembered, so that the
    // path can still end on it.
    if (d <= SimplifyTolerance && !wedgeOpen_) {
        last_ = p;
        lastPending_ = true;
        return;
    }
    bool fits = false;
    double rel = 0, half = 0;
    if (d > SimplifyTolerance) {
        // The distance is above the tolerance here, so the ratio stays below 1. At twice the
        // tolerance the half angle is 30 degrees, at ten times about 5.7: far points pin the
        // direction down more tightly.
        half = platform::math::Asin(SimplifyTolerance / d);
        const double theta = platform::math::Atan2(dy, dx);
        if (!wedgeOpen_) {
            // Angles are measured from the run's first direction, so the wedge never straddles the
            // place where Atan2 jumps from pi to -pi.
            reference_ = theta;
            wedgeLow_ = -half;
            wedgeHigh_ = half;
            wedgeOpen_ = true;
            furthest_ = d;
            last_ = p;
            lastPending_ = true;
            return;
        }
        rel = theta - reference_;
        // With a reference of 3.1 and a direction of -3.1 the difference is -6.2; a full turn
        // added makes it 0.083, the small angle that really lies between them.
        if (rel > M_PI) rel -= 2 * M_PI;
        if (rel < -M_PI) rel += 2 * M_PI;
        // The segment to p passes every earlier position closely enough, and p is not back
        // short of the furthest of them.
        fits = rel >= wedgeLow_ && rel <= wedgeHigh_ && d >= furthest_ - SimplifyTolerance;
    }
    // Also reached when the aircraft has come back close to the anchor with a wedge open, as fits
    // is then still false.
    if (!fits) {
        Emit(last_);
        anchor_ = last_;
        wedgeOpen_ = lastPending_ = false;
        // With the wedge closed, the second call can only remember p or open a new wedge, so the
        // recursion goes one level deep.
        AddPoint(p);
        return;
    }
    // Only the overlap is kept. A wedge of -5 to 5 degrees, met by a point at 3 with a half angle
    // of 4, becomes -1 to 5.
    wedgeLow_ = std::max(wedgeLow_, rel - half);
    wedgeHigh_ = std::min(wedgeHigh_, rel + half);
    furthest_ = std::max(furthest_, d);
    last_ = p;
    lastPending_ = true;
}

// Adds one row to the bucket its pass falls in. A bucket keeps the lowest and highest of each
// reading, so a short peak survives however many rows share it, and its first and last position,
// from which the ground track is worked out.
void Picture::AddBucketSample(uint64_t pass, double deviation, int di, double dme, Point at) {
    uint64_t index = pass / bucketPasses_;
    // With 600 buckets of 2 passes, pass 1200 has the index 600. Merging leaves 300 buckets of 4
    // passes and the index 300. A long gap in the log may need several rounds.
    while (index >= MostBuckets) {
        // Full: each pair of buckets becomes one twice as long.
        for (size_t i = 0; i < buckets_.size(); i += 2) {
            Bucket b = buckets_[i];
            // With an odd number of buckets the last has no partner and is kept as it is.
            if (i + 1 < buckets_.size()) {
                const Bucket& c = buckets_[i + 1];
                if (!b.any) {
                    // An empty first half takes over the second whole; merging its zeros would
                    // pull the lows and highs towards 0.
                    b = c;
                } else if (c.any) {
                    b.deviationLow = std::min(b.deviationLow, c.deviationLow);
                    b.deviationHigh = std::max(b.deviationHigh, c.deviationHigh);
                    b.dmeLow = std::min(b.dmeLow, c.dmeLow);
                    b.dmeHigh = std::max(b.dmeHigh, c.dmeHigh);
                    b.headingLow = std::min(b.headingLow, c.headingLow);
                    b.headingHigh = std::max(b.headingHigh, c.headingHigh);
                    b.headingLast = c.headingLast;
                    b.last = c.last;
                    b.jumped = b.jumped || c.jumped;
                }
            }
            // Written at half the index read, so no bucket still to be merged is overwritten.
            buckets_[i / 2] = b;
        }
        buckets_.resize((buckets_.size() + 1) / 2);
        bucketPasses_ *= 2;
        index = pass / bucketPasses_;
    }
    // Buckets skipped over are filled in with any false, where the charts break their line.
    if (index >= buckets_.size())
        buckets_.resize(index + 1, Bucket{0, 0, 0, 0, 0, 0, 0, false, {}, {}, false});
    Bucket& b = buckets_[index];
    // Read once and cleared, so it counts for one sample only. On a bucket's first sample it is
    // dropped, because the jump then lies before the bucket's first position and doesn't spoil the
    // way from first to last.
    const bool jumped = jumped_;
    jumped_ = false;
    if (!b.any) {
        b = {deviation, deviation, dme, dme, di, di, di, true, at, at, false};
        return;
    }
    b.last = at;
    b.jumped = b.jumped || jumped;
    b.deviationLow = std::min(b.deviationLow, deviation);
    b.deviationHigh = std::max(b.deviationHigh, deviation);
    b.dmeLow = std::min(b.dmeLow, dme);
    b.dmeHigh = std::max(b.dmeHigh, dme);
    b.headingLow = std::min(b.headingLow, di);
    b.headingHigh = std::max(b.headingHigh, di);
    b.headingLast = di;
}

// Widens the spacing until at most MostMarks are left. With 41 marks 60 s apart the next spacing
// is 120 s, which keeps the 20 at even minutes.
void Picture::ThinMarks() {
    while (marks_.size() > MostMarks) {
        const uint64_t* next =
            std::upper_bound(std::begin(MarkSteps), std::end(MarkSteps), markSeconds_);
        // Past the table's last spacing, a day, the spacing doubles, so the loop still comes to an
        // end.
        markSeconds_ = next != std::end(MarkSteps) ? *next : markSeconds_ * 2;
        std::erase_if(marks_, [&](const Mark& m) { return m.seconds % markSeconds_ != 0; });
        // Rounded up to a multiple of the new spacing: 2460 becomes 2520 when marks go to every
        // 120 s, and 2520 stays as it is.
        nextMark_ = (nextMark_ + markSeconds_ - 1) / markSeconds_ * markSeconds_;
    }
}

// Called with each stretch on one course as it ends. The ten seconds are asked of each stretch by
// itself, so several short ones don't add up to a line.
void Picture::CourseHeld(int course, uint64_t passes) {
    // Settings passed through while turning the knob are not drawn.
    if (course < 0 || double(passes) < 10 * passRate_) return;
    // A course returned to is added to its earlier entry, so its line and label are drawn once.
    for (Course& c : courses_)
        if (c.course == course) {
            c.passes += passes;
            return;
        }
    courses_.push_back({course, passes});
}

// Takes in one row. The passes must not go backwards, since the time on a course is an unsigned
// difference and the time marks only move forward.
void Picture::Take(const flightlog::LogRow& row) {
    const double x = Clamp(map_.mapCentreX + row.aircraftX);
    const double y = Clamp(map_.mapCentreY + row.aircraftY);
    // Infinite positions have been clamped by now, so what this still turns away is NaN. Such a
    // row is kept out of the track and the view, but its readings still go into the charts.
    const bool placed = std::isfinite(x) && std::isfinite(y);
    const Point p{x, y / map_.aspectRatio};
    if (placed) {
        // The box starts on the first point itself; started at 0,0 it would always take in the
        // screen's corner.
        if (!anyPoint_) {
            minX_ = maxX_ = p.x;
            minY_ = maxY_ = p.y;
            start_ = p;
            anyPoint_ = true;
        }
        minX_ = std::min(minX_, p.x);
        maxX_ = std::max(maxX_, p.x);
        minY_ = std::min(minY_, p.y);
        maxY_ = std::max(maxY_, p.y);
        // A change of flag begins a new path where the old one ended, not at p, so that the two
        // colours meet without a gap. The very first path starts at p.
        if (!pathOpen_ || row.toFromFlag != pathFlag_) {
            const Point from = pathOpen_ ? (lastPending_ ? last_ : anchor_) : p;
            EndPath();
            StartPath(row.toFromFlag, from);
        }
        AddPoint(p);
        end_ = p;
        // A mark sits on the first placed row at or after its time but is labelled with the round
        // time. At 18 passes a second the 60 s mark waits for pass 1080.
        if (double(row.pass) >= double(nextMark_) * passRate_) {
            marks_.push_back({nextMark_, p});
            nextMark_ += markSeconds_;
            ThinMarks();
        }
    }
    const double course = row.obsCourse;
    // Minus one stands for a course that isn't a number, and CourseHeld passes over it.
    const int whole = std::isfinite(course) ? int(model::RoundToInt(course)) : -1;
    if (whole != courseNow_) {
        // Before the first row there is no earlier course whose time could be counted.
        if (rows_) CourseHeld(courseNow_, row.pass - courseSince_);
        courseNow_ = whole;
        courseSince_ = row.pass;
    }
    // A row without a position repeats the last known one, so that it adds no movement to the
    // ground track. A distance that isn't finite is charted as 0, and the cap keeps a huge one
    // from setting an endless scale.
    AddBucketSample(row.pass, NeedleDeviation(row.cdiDeflection), DiReading(row.heading),
                    std::isfinite(row.distance) ? std::min(DmeReading(row.distance), 1e7) : 0,
                    placed ? p : (buckets_.empty() ? Point{} : buckets_.back().last));
    if (row.altitudeLogged)
        profileFigure_.Take(row.pass, row.aircraftX, row.aircraftY, row.altitude);
    lastPass_ = row.pass;
    ++rows_;
}

bool Picture::Write(std::FILE* out, const std::vector<std::string>& report,
                    const PictureTitle& title, std::string& error) {
    // The open path has to be closed before the flush, or its last segment and closing tag would
    // be missing from what is copied below.
    EndPath();
    // The course still set has not been counted yet. Both ends belong to it: from pass 100 to a
    // last pass of 299 is 200 passes.
    CourseHeld(courseNow_, lastPass_ + 1 - courseSince_);
    // Checked before anything goes to out, so a failed scratch file leaves the output untouched.
    if (!spool_ || std::fflush(spool_) != 0 || std::ferror(spool_)) {
        error = "can't keep the track in a scratch file: " + std::string(std::strerror(errno));
        return false;
    }

    // The view: the map's frame, grown to hold the track, with room for labels.
    const double aspect = map_.aspectRatio;
    // Without a placed row the track's box is all zeros and the view is just the map's frame.
    double vx0 = std::min(0.0, minX_), vx1 = std::max(double(map_.maxX), maxX_);
    double vy0 = std::min(0.0, minY_), vy1 = std::max(map_.frameBottomY / aspect, maxY_);
    vx0 -= 16;
    vx1 += 16;
    vy0 -= 16;
    vy1 += 16;
    // The largest scale that keeps the map within 960 by 900, and never above 1.5. A VGA flight
    // inside the frame has a view of 671 by 287, margins included, so the width decides: 960 / 671
    // is 1.43.
    const double s = std::min({1.5, 960 / (vx1 - vx0), 900 / (vy1 - vy0)});
    const double left = 56, right = 24, top = 34;
    const double mapW = (vx1 - vx0) * s, mapH = (vy1 - vy0) * s;
    // A narrow map, as a flight far to the north gives, still leaves the charts 760 wide.
    const double width = left + std::max(mapW, 760.0) + right;
    // Chosen so that the view's left and top edges land on the picture's margins.
    const double ox = left - vx0 * s, oy = top - vy0 * s;
    auto X = [&](double screenX) { return ox + s * screenX; };
    // Takes y in screen pixels, so the aspect ratio is divided out here; the stored points have
    // that behind them and go through OY instead.
    auto Y = [&](double screenY) { return oy + s / aspect * screenY; };

    // From here each block's top follows from the one above, so a longer report moves the charts,
    // the profile and the legend down together.
    const double reportTop = top + mapH + 22, lineHeight = 14;
    const double chartTop = reportTop + lineHeight * double(report.size()) + 16;
    const double chartH = 90, chartGap = 40, plotX = left, plotW = width - left - right;
    const double profileTop = chartTop + 3 * (chartH + chartGap) + 10;
    // Without a profile the 10 added above it is taken back.
    const double legendTop =
        profileTop + (profile_.Empty() ? -10 : ProfileFigure::Height + chartGap);
    // A third row of the legend for the reversals' mark, when there are any.
    const double height = legendTop + (reversals_.empty() ? 40 : 52);

    std::fprintf(out,
                 "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                 "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%.0f\" height=\"%.0f\" "
                 "viewBox=\"0 0 %.0f %.0f\" font-size=\"11\">\n",
                 width, height, width, height);
    // The log's name comes from outside, so it is escaped before it goes into the markup.
    std::fprintf(out, "<title>Debrief of %s</title>\n<style>%s%s</style>\n",
                 Escaped(title.logName).c_str(), Style, TrackStyle(0.1 * s).c_str());
    std::fprintf(out, "<rect width=\"100%%\" height=\"100%%\" fill=\"#fff\"/>\n");

    // Title line.
    const uint64_t passes = lastPass_;
    std::string heading = "Debrief of " + title.logName;
    if (!title.logDate.empty()) heading += ", logged " + title.logDate;
    if (title.adapterKnown) heading += ", " + map_.adapter;
    heading += " \xe2\x80\x94 " + std::to_string(passes) + " passes, " +
               Fixed(double(passes) / passRate_) + " s at " + Fixed(passRate_, 0) + " passes/s";
    std::fprintf(out, "<text x=\"%.0f\" y=\"20\" font-size=\"14\" font-weight=\"bold\">%s</text>\n",
                 left, Escaped(heading).c_str());

    // A drill's chart, under everything the flight drew.
    const MapPlacement placed{ox,   oy,  s,    aspect, map_.mapCentreX, map_.mapCentreY,
                              left, top, mapW, mapH};
    WriteChart(out, chart_, placed);

    // The map in the trainer's own screen pixels.
    std::fprintf(out,
                 "<g id=\"map\" transform=\"translate(%.3f %.3f) scale(%.6f %.6f)\" "
                 "fill=\"none\" stroke-linecap=\"round\">\n",
                 ox, oy, s, s / aspect);
    // The width is divided by the scale of the group around it, to come out about one pixel wide.
    std::fprintf(out,
                 "<rect x=\"0\" y=\"0\" width=\"%d\" height=\"%d\" stroke=\"#333\" "
                 "stroke-width=\"%.3f\"/>\n",
                 map_.maxX, map_.frameBottomY, 1 / s);
    std::fprintf(out, "<path stroke=\"#777\" stroke-width=\"%.3f\" d=\"M", 1.2 / s);
    // The fifth point repeats the first, which closes the outline.
    for (int j = 0; j < 5; ++j)
        std::fprintf(out, "%s%d %d", j ? " L" : "", map_.runway[j].x, map_.runway[j].y);
    std::fprintf(out,
                 "\"/>\n<path stroke=\"#777\" stroke-width=\"1\" stroke-dasharray=\"6 3\" "
                 "vector-effect=\"non-scaling-stroke\" d=\"M%d %dL%d %d\"/>\n",
                 map_.runway[5].x, map_.runway[5].y, map_.runway[6].x, map_.runway[6].y);
    std::fprintf(out, "<g class=\"trk\" transform=\"scale(0.1)\">\n");
    // Besides going back to the start, this allows the stream to be read after it has been
    // written.
    std::rewind(spool_);
    char buffer[1 << 16];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, spool_)) > 0;)
        std::fwrite(buffer, 1, n, out);
    // By now part of the picture is already in out, so unlike the check at the top this failure
    // leaves an incomplete SVG behind.
    if (std::ferror(spool_)) {
        error = "can't read back the scratch file: " + std::string(std::strerror(errno));
        return false;
    }
    std::fprintf(out, "</g>\n</g>\n");

    // Station, and each course flown long enough as a line through it.
    const double sx = X(map_.mapCentreX), sy = Y(map_.mapCentreY);
    const double bx0 = left, bx1 = left + mapW, by0 = top, by1 = top + mapH;
    for (const Course& c : courses_) {
        // Degrees clockwise from north, with y growing downwards: 90 gives dx 1 and dy 0, and 0
        // points straight up.
        const double a = c.course * M_PI / 180;
        // A compass direction on the map: radials are measured in screen pixels.
        double dx = platform::math::Sin(a), dy = -platform::math::Cos(a) / aspect;
        const double length = platform::math::Hypot(dx, dy);
        dx /= length;
        dy /= length;
        // How far one can go from the station before leaving the map's box: the nearest of the
        // edges that lie ahead. A direction along an axis has a zero part, which neither test
        // takes up, so nothing is divided by zero.
        auto reach = [&](double ddx, double ddy) {
            double t = 1e12;
            if (ddx > 0) t = std::min(t, (bx1 - sx) / ddx);
            if (ddx < 0) t = std::min(t, (bx0 - sx) / ddx);
            if (ddy > 0) t = std::min(t, (by1 - sy) / ddy);
            if (ddy < 0) t = std::min(t, (by0 - sy) / ddy);
            return std::max(t, 0.0);
        };
        const double out1 = reach(dx, dy), back = reach(-dx, -dy);
        std::fprintf(out, "<path class=\"crs\" d=\"M%.1f %.1fL%.1f %.1f\"/>\n", sx - dx * back,
                     sy - dy * back, sx + dx * out1, sy + dy * out1);
        // Near the outbound end, set off to the left of the line so the track keeps it clear.
        const double lx = sx + dx * std::max(out1 - 40, 0.0) + dy * 10,
                     ly = sy + dy * std::max(out1 - 40, 0.0) - dx * 10;
        // The white stroke is painted under the letters, so the number stays readable where the
        // track crosses it.
        std::fprintf(out,
                     "<text x=\"%.1f\" y=\"%.1f\" text-anchor=\"middle\" font-size=\"11\" "
                     "fill=\"#333\" stroke=\"#fff\" stroke-width=\"3\" paint-order=\"stroke\">"
                     "%03d</text>\n",
                     lx, ly + 4, c.course);
    }
    std::fprintf(out,
                 "<circle cx=\"%.1f\" cy=\"%.1f\" r=\"%.1f\" fill=\"none\" stroke=\"#000\" "
                 "stroke-width=\"1.5\"/>\n",
                 sx, sy, 3 * s);

    // Time marks, start and end.
    auto OX = [&](const Point& p) { return ox + s * p.x; };
    // No aspect ratio here: Take has already divided it out of the points.
    auto OY = [&](const Point& p) { return oy + s * p.y; };
    for (const Mark& m : marks_) {
        std::fprintf(out,
                     "<circle cx=\"%.1f\" cy=\"%.1f\" r=\"3\" fill=\"none\" stroke=\"#000\"/>"
                     "<text x=\"%.1f\" y=\"%.1f\" font-size=\"9\" fill=\"#000\" stroke=\"#fff\" "
                     "stroke-width=\"2.5\" paint-order=\"stroke\">%s</text>\n",
                     OX(m.at), OY(m.at), OX(m.at) + 4, OY(m.at) - 4,
                     judging::ClockText(m.seconds).c_str());
    }
    if (anyPoint_) {
        std::fprintf(out,
                     "<rect x=\"%.1f\" y=\"%.1f\" width=\"10\" height=\"10\" fill=\"none\" "
                     "stroke=\"#000\" stroke-width=\"1.5\"/>"
                     "<text x=\"%.1f\" y=\"%.1f\" font-size=\"10\">start</text>\n",
                     OX(start_) - 5, OY(start_) - 5, OX(start_) + 6, OY(start_) + 16);
        std::fprintf(
            out,
            "<circle cx=\"%.1f\" cy=\"%.1f\" r=\"6\" fill=\"none\" stroke=\"#000\" "
            "stroke-width=\"2\"/><text x=\"%.1f\" y=\"%.1f\" font-size=\"10\">end</text>\n",
            OX(end_), OY(end_), OX(end_) + 6, OY(end_) - 6);
    }

    WriteChartMarks(out, chart_, placed);
    // Each reversal: a triangle where its turn away began, with its time.
    for (const Reversal& r : reversals_) {
        const double x = placed.X(r.x), y = placed.Y(r.y);
        // The tip lies 8 above the spot and the base 4 below it, so the triangle sits around the
        // place where the turn began.
        std::fprintf(out,
                     "<g class=\"reversal\"><path d=\"M%.1f %.1fl7 12h-14Z\" fill=\"#D55E00\" "
                     "stroke=\"#000\"/><text x=\"%.1f\" y=\"%.1f\" font-size=\"10\" "
                     "stroke=\"#fff\" stroke-width=\"3\" paint-order=\"stroke\">reversal "
                     "%s</text></g>\n",
                     x, y - 8, x + 9, y - 6,
                     judging::ClockText(uint64_t(double(r.pass) / passRate_)).c_str());
    }

    // The wind: an arrow the way it blows in the map's top right corner, and its figures.
    if (!wind_.Calm()) {
        const double cx = X(map_.maxX) - 40, cy = Y(0) + 36;
        // The wind is given by where it comes from, so half a turn is added. From 270 the arrow
        // points to 90: ux is 1, uy is 0, to the right.
        const double a = (wind_.from + 180) * M_PI / 180, ux = platform::math::Sin(a),
                     uy = -platform::math::Cos(a);
        const double hx = cx + 15 * ux, hy = cy + 15 * uy;
        // The head's two rear corners lie 8 back from the tip and 4 to either side, found by
        // turning the direction a quarter.
        std::fprintf(out,
                     "<g class=\"wind\"><circle cx=\"%.1f\" cy=\"%.1f\" r=\"20\" fill=\"#fff\" "
                     "fill-opacity=\"0.85\" stroke=\"#555\"/><path d=\"M%.1f %.1fL%.1f %.1f\" "
                     "stroke=\"#000\" stroke-width=\"2\"/><path d=\"M%.1f %.1fL%.1f %.1fL%.1f "
                     "%.1fZ\" fill=\"#000\"/><text x=\"%.1f\" y=\"%.1f\" text-anchor=\"middle\" "
                     "font-size=\"11\" stroke=\"#fff\" stroke-width=\"3\" "
                     "paint-order=\"stroke\">wind %s</text></g>\n",
                     cx, cy, cx - 15 * ux, cy - 15 * uy, hx, hy, hx, hy, hx - 8 * ux - 4 * uy,
                     hy - 8 * uy + 4 * ux, hx - 8 * ux + 4 * uy, hy - 8 * uy - 4 * ux, cx, cy + 33,
                     WindText(wind_).c_str());
    }

    // The judgement.
    for (size_t i = 0; i < report.size(); ++i)
        std::fprintf(
            out, "<text class=\"mono\" xml:space=\"preserve\" x=\"%.0f\" y=\"%.0f\">%s</text>\n",
            left, reportTop + lineHeight * double(i), Escaped(report[i]).c_str());

    // Strip charts against time.
    const double span = std::max<double>(1, double(passes));
    // The span is at least 1, so a log that ends at pass 0 doesn't divide by zero.
    auto TX = [&](double pass) { return plotX + plotW * pass / span; };
    // Draws one chart. For each bucket, value sets the low, the high and the figure it ended on,
    // and answers whether the line must break before it; previous is where the last drawn bucket
    // ended.
    auto chart = [&](int index, const char* label, double low, double high, double step, auto value,
                     auto tickText) {
        const double y0 = chartTop + index * (chartH + chartGap), y1 = y0 + chartH;
        // Values outside the scale are drawn on its edge. On a scale of -12 to 12 a deviation of
        // 15 lies on the top line and 0 halfway up.
        auto VY = [&](double v) {
            return y1 - chartH * (std::clamp(v, low, high) - low) / (high - low);
        };
        std::fprintf(out, "<g>\n<text x=\"%.0f\" y=\"%.0f\" font-weight=\"bold\">%s</text>\n",
                     plotX, y0 - 6, label);
        // Written before the grid and the curve, since what comes later in an SVG covers what came
        // before.
        if (index == 0) {
            // Three quarters of full scale either way.
            std::fprintf(out,
                         "<rect x=\"%.1f\" y=\"%.1f\" width=\"%.1f\" height=\"%.1f\" "
                         "fill=\"#e4e4e4\"/>\n",
                         plotX, VY(0.75 * FullScale), plotW,
                         VY(-0.75 * FullScale) - VY(0.75 * FullScale));
        }
        // Starts at the first multiple of the step inside the scale. The small allowance keeps the
        // top line when repeated adding lands just above it.
        for (double v = std::ceil(low / step) * step; v <= high + 1e-9; v += step) {
            std::fprintf(out,
                         "<path class=\"grid\" d=\"M%.1f %.1fH%.1f\"/><text x=\"%.1f\" "
                         "y=\"%.1f\" text-anchor=\"end\" font-size=\"9\">%s</text>\n",
                         plotX, VY(v), plotX + plotW, plotX - 4, VY(v) + 3, tickText(v).c_str());
        }
        TimeTicks(out, plotX, plotW, y1, span, passRate_);
        std::fprintf(out, "<path class=\"ax\" d=\"M%.1f %.1fV%.1fH%.1f\"/>\n", plotX, y0, y1,
                     plotX + plotW);
        std::fprintf(out, "<path fill=\"none\" stroke=\"#000\" stroke-width=\"1.2\" "
                          "stroke-linejoin=\"round\" d=\"");
        bool open = false;
        double previous = 0;
        for (size_t b = 0; b < buckets_.size(); ++b) {
            if (!buckets_[b].any) {
                open = false;
                continue;
            }
            double lo, hi, lastValue;
            bool gap = value(buckets_[b], lo, hi, lastValue, previous);
            // A bucket is drawn at the middle of its time: bucket 3 of 4 passes each starts at
            // pass 12 and stands at 14.
            const double x = TX(double(b * bucketPasses_) + double(bucketPasses_) / 2);
            std::fprintf(out, "%c%.1f %.1f", open && !gap ? 'L' : 'M', x, VY(lo));
            // A vertical stroke from low to high shows what varied within the bucket, so peaks
            // stay visible on a long flight.
            if (hi != lo) std::fprintf(out, "L%.1f %.1f", x, VY(hi));
            open = true;
            previous = lastValue;
        }
        std::fprintf(out, "\"/>\n");
        if (index == 1) {
            // The track: where each bucket's time took the aircraft, beside where it pointed.
            std::fprintf(out, "<path class=\"gnd\" d=\"");
            bool on = false;
            double last = 0;
            for (size_t b = 0; b < buckets_.size(); ++b) {
                const double dx = buckets_[b].last.x - buckets_[b].first.x,
                             dy = buckets_[b].last.y - buckets_[b].first.y;
                // Buckets that are empty, hold a jump or hardly moved have no direction to show
                // and break the line. Written as not greater, the test also turns away NaN.
                if (!buckets_[b].any || buckets_[b].jumped ||
                    !(platform::math::Hypot(dx, dy) > 1e-9)) {
                    on = false;
                    continue;
                }
                // Swapping the arguments and negating dy gives compass angles: right is 90 and
                // down is 180.
                double track = platform::math::Atan2(dx, -dy) * 180 / M_PI;
                // Puts the track in the range above 0 up to 360, so due north is drawn at the top
                // of the chart.
                if (track <= 0) track += 360;
                const double x = TX(double(b * bucketPasses_) + double(bucketPasses_) / 2);
                // From 355 to 5 the short way leads across north, so a new line begins instead of
                // a stroke down the whole chart.
                std::fprintf(out, "%c%.1f %.1f", on && std::fabs(track - last) <= 180 ? 'L' : 'M',
                             x, VY(track));
                on = true;
                last = track;
            }
            std::fprintf(out, "\"/>\n");
        }
        std::fprintf(out, "</g>\n");
    };
    // The needle's reading doesn't wrap round, so this chart breaks only at empty buckets and the
    // last value goes unused.
    chart(
        0, "Course deviation on the VOR needle, degrees (+: needle left)", -12, 12, 4,
        [](const Bucket& b, double& lo, double& hi, double& last, double) {
            lo = b.deviationLow;
            hi = b.deviationHigh;
            last = hi;
            return false;
        },
        [](double v) { return Fixed(v, 0); });
    chart(
        1, "Heading on the DI, and the track over the ground (dashed), degrees", 0, 360, 90,
        [&](const Bucket& b, double& lo, double& hi, double& last, double previous) {
            // Kept apart from the low and high, since in a bucket that crosses north neither of
            // them says where the heading ended.
            last = b.headingLast;
            // Across north the reading jumps: that bucket shows only where it ended.
            if (b.headingHigh - b.headingLow > 180) {
                lo = hi = last;
                return true;
            }
            lo = b.headingLow;
            hi = b.headingHigh;
            // After 350 a bucket starting at 10 is 340 away, which can only be a passage through
            // north, so the line breaks.
            return std::fabs(lo - previous) > 180;
        },
        [](double v) {
            char text[8];
            std::snprintf(text, sizeof text, "%03.0f", v);
            return std::string(text);
        });
    // Starting from half a mile keeps the scale from shrinking to nothing when the flight stayed
    // over the station or gave no distance.
    double dmeHigh = 0.5;
    for (const Bucket& b : buckets_)
        if (b.any) dmeHigh = std::max(dmeHigh, b.dmeHigh);
    // The top is rounded up to a whole step: with a step of 2, a highest reading of 7.3 gives a
    // scale up to 8.
    const double dmeStep = NiceStep(dmeHigh, 4);
    chart(
        2, "DME reading, nautical miles", 0, std::ceil(dmeHigh / dmeStep) * dmeStep, dmeStep,
        [](const Bucket& b, double& lo, double& hi, double& last, double) {
            lo = b.dmeLow;
            hi = b.dmeHigh;
            last = hi;
            return false;
        },
        [&](double v) { return Fixed(v, dmeStep < 1 ? 1 : 0); });

    if (!profile_.Empty())
        profileFigure_.Write(out, profile_, plotX, profileTop, plotW, passes, passRate_);

    // Legend.
    double ly = legendTop;
    double lx = left;
    // Draws one entry and moves lx on to the next. The label's width is estimated at 7 a letter:
    // "track, flag TO" has 14, so the next entry starts 34 + 98 + 16 = 148 further right.
    auto sample = [&](const char* cls, const char* label) {
        std::fprintf(out,
                     "<g class=\"leg\"><path d=\"M%.1f %.1fh28\" class=\"%s\"/></g><text "
                     "x=\"%.1f\" y=\"%.1f\">%s</text>\n",
                     lx, ly, cls, lx + 34, ly + 4, label);
        lx += 34 + 7.0 * double(std::strlen(label)) + 16;
    };
    sample("f", "track, flag FROM");
    sample("t", "track, flag TO");
    sample("n", "track, flag NAV");
    sample("crs", "OBS course");
    // Gives the spacing the marks ended with, which may be wider than the one they began with.
    std::fprintf(
        out,
        "<circle cx=\"%.1f\" cy=\"%.1f\" r=\"3\" fill=\"none\" stroke=\"#000\"/><text x=\"%.1f\" "
        "y=\"%.1f\">every %s</text>\n",
        lx + 3, ly, lx + 10, ly + 4, judging::ClockText(markSeconds_).c_str());
    // This label has 17 letters, and the second row starts to the right of it by that count: 34 +
    // 119 + 16 = 169 from the margin. A change to the text needs a change there too.
    std::fprintf(out,
                 "<rect x=\"%.1f\" y=\"%.1f\" width=\"%.1f\" height=\"10\" fill=\"#e4e4e4\"/>"
                 "<text x=\"%.1f\" y=\"%.1f\">3/4 of full scale</text>\n",
                 left, ly + 12, 28.0, left + 34, ly + 21);
    // The second row: the heading chart's track.
    lx = left + 34 + 7.0 * 17 + 16;
    ly += 17;
    sample("gnd", "heading chart: track over the ground");
    WriteChartLegend(out, chart_, lx, ly);
    ly += 17;
    // The height worked out at the top leaves room for this row under the same condition, so the
    // two have to change together.
    if (!reversals_.empty())
        std::fprintf(out,
                     "<path d=\"M%.1f %.1fl6 10h-12Z\" fill=\"#D55E00\" stroke=\"#000\"/><text "
                     "x=\"%.1f\" y=\"%.1f\">reversal: a turn away from the course</text>\n",
                     left + 14, ly - 5, left + 34, ly + 4);
    std::fprintf(out, "</svg>\n");
    return true;
}

} // namespace debrief
