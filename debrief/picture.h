#pragma once
// The debrief picture, built row by row in bounded memory: the ground track is simplified as
// it comes and kept in a scratch file, the strip charts in a fixed number of time buckets,
// the time marks thinned as the flight grows. Written as SVG at the end.

#include "debrief/chart_figure.h"
#include "debrief/key_set.h"
#include "debrief/map_geometry.h"
#include "debrief/profile_figure.h"
#include "debrief/report.h"
#include "flightlog/log_reader.h"
#include "judging/judgement.h"
#include "judging/reversals.h"
#include "model/wind.h"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace debrief {

// The debrief judges a flight by the rules and in the words the trainer uses for its drills.
using namespace judging;

struct PictureTitle {
    std::string logName, logDate; // date empty when unknown
    bool adapterKnown = false;
};

class Picture {
  public:
    Picture(const MapGeometry& map, double passRate);
    ~Picture();
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    void Take(const flightlog::LogRow& row);
    // The aircraft was put elsewhere before the next row: no track joins the two places.
    void Break() {
        EndPath();
        jumped_ = true;
    }
    // The wind the flight was flown in, drawn on the map (calm: none).
    void ShowWind(const model::Wind& wind) { wind_ = wind; }
    // A drill's chart (judging/drill_chart.h): its figure under the track, and where its
    // verdict judged over it (a hold's entry, an arc's ends); the intercepts have none.
    void ShowChart(const DrillChart& chart) { chart_ = chart; }
    // A drill's profile in height (judging/drill_profile.h), drawn under the strip charts from
    // the altitudes logged; a drill flown without it has none.
    void ShowProfile(const judging::DrillProfile& profile) { profile_ = profile; }
    // The reversals (judging/reversals.h), each marked on the track where its turn began.
    void ShowReversals(const std::vector<Reversal>& reversals) { reversals_ = reversals; }
    // Writes the whole picture to out, with the judgement's lines (ReportLines, then a drill's
    // verdict) under the map; false with a reason if the scratch file failed.
    bool Write(std::FILE* out, const std::vector<std::string>& report, const PictureTitle& title,
               std::string& error);
    bool Write(std::FILE* out, const Judge& judge, const PictureTitle& title, std::string& error) {
        return Write(out, ReportLines(judge), title, error);
    }

    // The largest distance of a log position from the drawn track so far, in map pixels.
    static constexpr double Tolerance = 0.5;

  private:
    struct Point {
        double x, y; // display pixels: screen x, screen y over the aspect ratio
    };
    struct Bucket {
        double deviationLow, deviationHigh, dmeLow, dmeHigh;
        int headingLow, headingHigh, headingLast;
        bool any;
        Point first, last; // where the aircraft was at the bucket's start and end
        bool jumped;       // put elsewhere in between: no track over the ground
    };
    struct Mark {
        uint64_t seconds;
        Point at;
    };
    struct Course {
        int course;
        uint64_t passes;
    };

    void AddPoint(Point p);
    void Emit(Point p);
    void StartPath(char flag, Point from);
    void EndPath();
    void AddBucketSample(uint64_t pass, double deviation, int di, double dme, Point at);
    void ThinMarks();
    void CourseHeld(int course, uint64_t passes);

    MapGeometry map_;
    double passRate_;
    std::FILE* spool_ = nullptr;
    bool spoolFailed_ = false;

    // Track simplification: the last vertex drawn, and the directions from it that keep every
    // position since within the tolerance.
    bool pathOpen_ = false;
    char pathFlag_ = 0;
    Point anchor_{}, last_{};
    bool lastPending_ = false, wedgeOpen_ = false;
    double wedgeLow_ = 0, wedgeHigh_ = 0, reference_ = 0, furthest_ = 0;
    int64_t emittedX_ = 0, emittedY_ = 0; // the last vertex written, in tenths of a pixel
    bool penUp_ = true;                   // the next segment starts with a move
    KeySet drawn_;                        // segments written, by a hash of their ends

    double minX_, maxX_, minY_, maxY_; // the track's extent, display pixels
    bool anyPoint_ = false;
    Point start_{}, end_{};
    uint64_t rows_ = 0, lastPass_ = 0;

    std::vector<Bucket> buckets_;
    uint64_t bucketPasses_ = 1;
    bool jumped_ = false; // put elsewhere since the last row

    std::vector<Mark> marks_;
    uint64_t markSeconds_ = 10, nextMark_ = 0;

    model::Wind wind_;
    DrillChart chart_;
    judging::DrillProfile profile_;
    ProfileFigure profileFigure_;
    std::vector<Reversal> reversals_;

    std::vector<Course> courses_;
    int courseNow_ = -1;
    uint64_t courseSince_ = 0;
};

} // namespace debrief
