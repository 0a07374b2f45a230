#include "debrief/debrief_main.h"
#include "debrief/flights.h"
#include "judging/drill_kinds.h"
#include "platform/math/trig.h"
#include "support/test_support.h"

#include "model/drill.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <regex>

using testing_support::Kind;

namespace {

using namespace debrief_test;

struct Segment {
    double x1, y1, x2, y2;
};

double DistanceToSegment(double px, double py, const Segment& s) {
    const double dx = s.x2 - s.x1, dy = s.y2 - s.y1, l = dx * dx + dy * dy;
    const double t = l > 0 ? std::clamp(((px - s.x1) * dx + (py - s.y1) * dy) / l, 0.0, 1.0) : 0;
    return platform::math::Hypot(px - s.x1 - t * dx, py - s.y1 - t * dy);
}

// The drawn track in screen pixels, from the path data of every track path: absolute moves,
// then relative line steps, all in tenths of a pixel.
std::vector<Segment> TrackSegments(const std::string& svg) {
    std::vector<Segment> segments;
    for (size_t from = 0; (from = svg.find("<path class=\"", from)) != std::string::npos;) {
        from += 13;
        if (svg.compare(from + 1, 5, "\" d=\"") != 0 || !std::strchr("ftn", svg[from])) continue;
        from += 6;
        const std::string d = svg.substr(from, svg.find('"', from) - from);
        double x = 0, y = 0;
        bool relative = false;
        const char* at = d.c_str();
        while (*at) {
            if (*at == 'M') {
                relative = false;
                ++at;
            } else if (*at == 'l') {
                relative = true;
                ++at;
            } else if (*at != '-' && !std::isdigit(static_cast<unsigned char>(*at))) {
                ADD_FAILURE() << "unexpected path data: " << d;
                break;
            }
            char* next;
            const double a = std::strtod(at, &next);
            const double b = std::strtod(next, &next);
            at = next;
            while (*at == ' ') ++at;
            if (relative) {
                segments.push_back({x / 10, y / 10, (x + a) / 10, (y + b) / 10});
                x += a;
                y += b;
            } else {
                x = a;
                y = b;
            }
        }
    }
    return segments;
}

struct Drawn {
    std::string svg;
    std::vector<Row> rows;
};

Drawn FlyAndDraw(const std::string& script, const std::string& svgPath,
                 const std::vector<std::string>& options = {}) {
    const std::string log = Fly(script, options);
    std::vector<std::string> args = {"vantorel-debrief", log, "-o", svgPath};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    std::FILE* sink = std::fopen("/dev/null", "w");
    EXPECT_EQ(debrief::RunDebrief(int(argv.size()), argv.data(), sink, sink), 0);
    std::fclose(sink);
    return {testing_support::ReadFile(svgPath), ReadRows(log)};
}

// The map is drawn in the trainer's screen pixels (station at 107, 159 on VGA), placed on the
// page by one translate and scale.
struct Placement {
    double tx, ty, sx, sy;
};

Placement MapPlacement(const std::string& svg) {
    std::smatch m;
    const std::regex map("id=\"map\" transform=\"translate\\(([-0-9.]+) ([-0-9.]+)\\) "
                         "scale\\(([-0-9.]+) ([-0-9.]+)\\)\"");
    EXPECT_TRUE(std::regex_search(svg, m, map));
    if (m.empty()) return {};
    return {std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4])};
}

TEST(Picture, TrackStaysWithinHalfAPixelOfEveryLoggedPosition) {
    const std::string dir = testing_support::TempDir();
    const Drawn d = FlyAndDraw(Overshoot90, dir + "/flight.svg");
    const std::vector<Segment> track = TrackSegments(d.svg);
    ASSERT_FALSE(track.empty());
    // Far fewer points than rows: the simplification is doing its work.
    EXPECT_LT(track.size() * 20, d.rows.size());
    for (const Row& r : d.rows) {
        double nearest = 1e9;
        for (const Segment& s : track)
            nearest = std::min(nearest, DistanceToSegment(107 + r.x, 159 + r.y, s));
        ASSERT_LE(nearest, 0.5) << "pass " << r.pass;
    }
}

TEST(Picture, IsWellFormedAndRendersTheTrackWhereTheLogPutsIt) {
    const std::string dir = testing_support::TempDir();
    // This flight goes on east past the map's frame: the view grows to hold it.
    const Drawn d = FlyAndDraw(Clean45, dir + "/flight.svg");
    ASSERT_EQ(std::system(("xmllint --noout " + dir + "/flight.svg").c_str()), 0);
    ASSERT_EQ(std::system(("rsvg-convert -o " + dir + "/flight.png " + dir + "/flight.svg && " +
                           "convert " + dir + "/flight.png -alpha off -depth 8 rgb:" + dir +
                           "/flight.rgb")
                              .c_str()),
              0);
    std::smatch m;
    ASSERT_TRUE(std::regex_search(d.svg, m, std::regex("width=\"([0-9]+)\" height=\"([0-9]+)\"")));
    const int width = std::stoi(m[1]), height = std::stoi(m[2]);
    const std::string rgb = testing_support::ReadFile(dir + "/flight.rgb");
    ASSERT_EQ(rgb.size(), size_t(width) * height * 3);
    const Placement p = MapPlacement(d.svg);

    // The FROM colour (0, 114, 178) near a page point, allowing for antialiasing.
    auto trackNear = [&](double x, double y) {
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                const int px = int(std::lround(x)) + dx, py = int(std::lround(y)) + dy;
                if (px < 0 || py < 0 || px >= width || py >= height) continue;
                const unsigned char* c =
                    reinterpret_cast<const unsigned char*>(&rgb[(size_t(py) * width + px) * 3]);
                if (std::abs(c[0] - 0) + std::abs(c[1] - 114) + std::abs(c[2] - 178) < 90)
                    return true;
            }
        return false;
    };
    bool leftTheMap = false;
    for (size_t i = 0; i < d.rows.size(); i += 97) {
        const Row& r = d.rows[i];
        const double x = 107 + r.x, y = 159 + r.y;
        // The start and end marks are drawn over the track.
        if (platform::math::Hypot(r.x - d.rows.front().x, r.y - d.rows.front().y) < 6 ||
            platform::math::Hypot(r.x - d.rows.back().x, r.y - d.rows.back().y) < 6)
            continue;
        leftTheMap = leftTheMap || x > 639;
        EXPECT_TRUE(trackNear(p.tx + p.sx * x, p.ty + p.sy * y)) << "pass " << r.pass;
        // Mirrored across the radial, 20 pixels off, is only empty map.
        if (std::fabs(r.y) > 2) {
            EXPECT_FALSE(
                trackNear(p.tx + p.sx * x, p.ty + p.sy * (159 - r.y + (r.y > 0 ? -20 : 20))))
                << "pass " << r.pass;
        }
    }
    EXPECT_TRUE(leftTheMap);
}

TEST(Picture, ShowsTheJudgementAndTheCourseFlown) {
    const std::string dir = testing_support::TempDir();
    const Drawn d = FlyAndDraw(Clean45, dir + "/flight.svg");
    EXPECT_NE(d.svg.find("090  FROM"), std::string::npos);
    EXPECT_NE(d.svg.find(">090</text>"), std::string::npos); // the course line's label
    for (const char* text : {"Course deviation", "Heading on the DI", "DME reading", "time, s",
                             "track, flag FROM", "3/4 of full scale", "0:10</text>"})
        EXPECT_NE(d.svg.find(text), std::string::npos) << text;
}

// The points of a path drawn in screen pixels, absolute moves and lines: the first path of the
// class given.
std::vector<std::pair<double, double>> PathPoints(const std::string& svg, const std::string& cls) {
    std::vector<std::pair<double, double>> points;
    const size_t at = svg.find("<path class=\"" + cls + "\" d=\"");
    if (at == std::string::npos) return points;
    const size_t from = at + 18 + cls.size();
    const std::string d = svg.substr(from, svg.find('"', from) - from);
    for (const char* c = d.c_str(); *c && *c != 'Z';) {
        char* next;
        const double x = std::strtod(c + 1, &next);
        const double y = std::strtod(next, &next);
        points.push_back({x, y});
        c = next;
    }
    return points;
}

// A hold's racetrack and an arc's band lie under the track where the drill's own key script
// flew them (a hold's circuits on the racetrack, an arc's on the arc), beside the sector or
// radial lines; the point where the drill judged the entry, or found the aircraft on the arc,
// is marked where the log has it.
TEST(Picture, DrawsTheHoldOrTheArcUnderTheTrackAndMarksWhereItWasJudged) {
    const struct {
        const char* drill;
        const char* seed;
        const char* keys;
        const char* figure; // the class of the outline the track keeps to
        const char* labels[3];
    } cases[] = {
        {"hold", "1", "/docs/hold.keys", "hold", {">teardrop<", ">parallel<", ">direct<"}},
        {"dme-arc", "0", "/docs/dme-arc.keys", "arc", {">040<", ">080<", ">onto the 080<"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.drill);
        const std::string dir = testing_support::TempDir();
        std::string keys = testing_support::ReadFile(std::string(VANTOREL_SOURCE_DIR) + c.keys);
        keys.pop_back();
        const Drawn d =
            FlyAndDraw("Enter " + keys, dir + "/flight.svg",
                       {std::string("--drill=") + c.drill, std::string("--seed=") + c.seed});
        const size_t figure = d.svg.find("<g id=\"procedure\"");
        ASSERT_NE(figure, std::string::npos);
        EXPECT_LT(figure, d.svg.find("<g id=\"map\""));
        for (const char* label : c.labels) EXPECT_NE(d.svg.find(label), std::string::npos) << label;
        const auto outline = PathPoints(d.svg, c.figure);
        ASSERT_GT(outline.size(), 20u);
        std::vector<Segment> sides;
        for (size_t i = 1; i <= outline.size(); ++i) {
            const auto& to = outline[i % outline.size()];
            // The racetrack is closed by its inbound leg; the arc is not.
            if (i == outline.size() && c.figure != std::string("hold")) break;
            sides.push_back({outline[i - 1].first, outline[i - 1].second, to.first, to.second});
        }

        // The crossings of the fix (the ADF needle from nose to tail close in), the first where
        // the entry is judged; or the first pass within 0.1 of the arc on the DME, heading round
        // the station clockwise, with it on the right.
        const bool hold = c.figure == std::string("hold");
        const double radius = 20.0 * judging::DrillStartFor(Kind("dme-arc"), 0).arcTenths;
        // The log's relative bearing is against the screen heading: the nose is at 180.
        const auto nose = [](const Row& r) {
            return std::fabs(std::remainder(r.relativeBearing - 180, 360)) < 90;
        };
        std::vector<size_t> crossings;
        size_t judged = 0;
        for (size_t i = 1; i < d.rows.size(); ++i) {
            const Row& r = d.rows[i];
            if (hold && nose(d.rows[i - 1]) && !nose(r) && r.distance <= 40) crossings.push_back(i);
            if (!hold && !judged && std::fabs(r.distance - radius) <= 20 &&
                std::fabs(std::remainder(r.relativeBearing - 270, 360)) <= 45)
                judged = i;
        }
        if (hold) {
            ASSERT_GE(crossings.size(), 2u);
            judged = crossings[0];
        }
        ASSERT_GT(judged, 0u);
        const Placement p = MapPlacement(d.svg);
        std::smatch m;
        ASSERT_TRUE(std::regex_search(d.svg, m,
                                      std::regex("class=\"judged\"><path d=\"M([-0-9.]+) "
                                                 "([-0-9.]+)")));
        const Row& at = d.rows[judged];
        EXPECT_NEAR(std::stod(m[1]), p.tx + p.sx * (107 + at.x), 1.5);
        EXPECT_NEAR(std::stod(m[2]) + 6, p.ty + p.sy * (159 + at.y), 1.5);

        // From there on until the last turn, the track keeps within a turn's width of the
        // outline: the figure is where the procedure was flown, on its holding side.
        size_t near = 0, counted = 0;
        // A hold's from the end of its entry.
        for (size_t i = hold ? crossings[1] : judged; i < d.rows.size(); i += 50) {
            const Row& r = d.rows[i];
            if (c.figure == std::string("arc") && r.distance < radius - 25) break; // inbound
            double nearest = 1e9;
            for (const Segment& s : sides)
                nearest = std::min(nearest, DistanceToSegment(107 + r.x, 159 + r.y, s));
            ++counted;
            near += nearest < 25;
        }
        EXPECT_GT(double(near), 0.85 * double(counted)) << near << " of " << counted;
    }
}

} // namespace
