#include "debrief/debrief_main.h"
#include "debrief/flights.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <regex>

namespace {

using namespace debrief_test;

struct Segment {
    double x1, y1, x2, y2;
};

double DistanceToSegment(double px, double py, const Segment& s) {
    const double dx = s.x2 - s.x1, dy = s.y2 - s.y1, l = dx * dx + dy * dy;
    const double t = l > 0 ? std::clamp(((px - s.x1) * dx + (py - s.y1) * dy) / l, 0.0, 1.0) : 0;
    return std::hypot(px - s.x1 - t * dx, py - s.y1 - t * dy);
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

Drawn FlyAndDraw(const std::string& script, const std::string& svgPath) {
    const std::string log = Fly(script);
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
        if (std::hypot(r.x - d.rows.front().x, r.y - d.rows.front().y) < 6 ||
            std::hypot(r.x - d.rows.back().x, r.y - d.rows.back().y) < 6)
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

} // namespace
