#pragma once
// An approach as the trainer flies it in calm air at the cruise, on one press of a turn key: from
// the start to the final course (the vectors' heading, or outbound and the procedure turn), the
// final course to the station, and the missed approach on from it to the map's west edge. What
// the drawing keeps on the map and the debrief draws as the chart's plan view. Map units from
// the station, y growing downward; header-only, as the debrief links no model code.

#include "model/approach_procedure.h"
#include "model/drill.h"
#include "model/holding_pattern.h"
#include "platform/math/trig.h"

#include <cmath>
#include <vector>

namespace model {

enum class PathLeg { ToFinal, Reversal, Final, Missed };

struct PathPoint {
    double x, y;
    double compass; // the heading there
    PathLeg leg;
};

// Draws the path a few map units or degrees at a time.
class PathPen {
  public:
    PathPen(double x, double y, double compass, std::vector<PathPoint>& out)
        : x_(x), y_(y), compass_(compass), out_(out) {
        out_.push_back({x, y, compass, PathLeg::ToFinal});
    }
    void Straight(double length, PathLeg leg) {
        const int steps = int(std::ceil(std::fmax(length, 0) / 4));
        const MapPoint d = PointOnRadial(compass_, 1);
        const double x = x_, y = y_;
        for (int i = 1; i <= steps; ++i) {
            x_ = x + d.x * length * i / steps;
            y_ = y + d.y * length * i / steps;
            out_.push_back({x_, y_, compass_, leg});
        }
    }
    // A turn through degrees, way +1 right, -1 left, on the trainer's radius.
    void Turn(double degrees, int way, PathLeg leg) {
        const double r = HoldTurnRadius;
        const MapPoint side = PointOnRadial(compass_ + 90 * way, r);
        const double cx = x_ + side.x, cy = y_ + side.y, from = compass_;
        const int steps = int(std::ceil(degrees / 5));
        for (int i = 1; i <= steps; ++i) {
            const double t = degrees * i / steps;
            const MapPoint at = PointOnRadial(from - 90 * way + way * t, r);
            x_ = cx + at.x;
            y_ = cy + at.y;
            compass_ = std::fmod(from + way * t + 360, 360);
            out_.push_back({x_, y_, compass_, leg});
        }
    }
    // Straight on until a turn the short way onto the course through the station, led by the
    // turn's radius, ends on it; then that turn.
    void OntoCourse(int course, PathLeg leg) {
        const MapPoint d = PointOnRadial(course, 1);
        const double turn = AngleBetween(course, compass_);
        const double across = std::fabs(d.x * y_ - d.y * x_);
        const double lead = HoldTurnRadius * (1 - platform::math::Cos(turn / DegreesPerRadian));
        const double sine = std::fabs(platform::math::Sin(turn / DegreesPerRadian));
        if (sine > 1e-9) Straight((across - lead) / sine, leg);
        Turn(std::fabs(turn), turn < 0 ? -1 : 1, leg);
    }
    // Straight on to abeam the station.
    void ToStation(PathLeg leg) {
        const MapPoint d = PointOnRadial(compass_, 1);
        Straight(-(d.x * x_ + d.y * y_), leg);
    }
    double X() const { return x_; }
    double Y() const { return y_; }

  private:
    double x_, y_, compass_;
    std::vector<PathPoint>& out_;
};

// The path from a start at (x, y) heading compass.
inline std::vector<PathPoint> NominalPath(const Approach& a, double x, double y, double compass) {
    std::vector<PathPoint> path;
    PathPen pen(x, y, compass, path);
    if (a.entry == ApproachEntry::FullProcedure) {
        // Outbound to the turn's distance, 45 degrees off toward its side for the leg's time,
        // the half turn away from the station, and back at 45 degrees onto the final course.
        const MapPoint d = PointOnRadial(FinalRadial(a), 1);
        pen.Straight(a.turnTenths * 20.0 - (d.x * x + d.y * y), PathLeg::ToFinal);
        pen.Turn(TurnLegAngle, a.turnSide, PathLeg::Reversal);
        pen.Straight(TurnLegSeconds * CruisePerSecond, PathLeg::Reversal);
        pen.Turn(180, -a.turnSide, PathLeg::Reversal);
    }
    pen.OntoCourse(a.finalCourse,
                   a.entry == ApproachEntry::FullProcedure ? PathLeg::Reversal : PathLeg::ToFinal);
    pen.ToStation(PathLeg::Final);
    // On west across the map's edge.
    const MapPoint d = PointOnRadial(a.finalCourse, 1);
    pen.Straight(d.x < -1e-9 ? (CommonMap.left - SymbolMargin) / d.x : 0, PathLeg::Missed);
    return path;
}

} // namespace model
