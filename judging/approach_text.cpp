#include "judging/approach_text.h"

#include "judging/drill_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace judging {

namespace {

// Tenths on the DME: "1.6".
std::string Dme(int tenths) {
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

std::string Feet(double feet) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f ft", feet);
    return text;
}

// "1190 to 1210 ft", or "1200 ft" alone.
std::string FeetFromTo(double low, double high) {
    if (low == high) return Feet(low);
    char text[48];
    std::snprintf(text, sizeof text, "%.0f to %.0f ft", low, high);
    return text;
}

std::string Figure(const char* format, double value) {
    char text[48];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// The side of the outbound course (east of the station) a procedure turn is flown on.
const char* SideName(int side) {
    return side < 0 ? "north" : "south";
}

} // namespace

std::string ApproachTask(bool ndb, const model::Approach& a, int startCompass) {
    const std::string course = CourseText(a.finalCourse);
    const std::string task =
        std::string(ndb ? "NDB approach: final bearing " : "VOR approach: final course ") + course +
        " to the station, FAF " + Dme(a.fafTenths) + " DME at " + Feet(a.fafAltitude) + ", MDA " +
        Feet(a.mda) + ", MAP at the station, missed approach climb on " + course + " to " +
        Feet(a.missedAltitude) + "; ";
    if (a.entry == model::ApproachEntry::Vectors)
        return task + "vectors, heading " + CourseText(startCompass) + ", " + Feet(a.fafAltitude) +
               " until established";
    return task + "full procedure from over the station at " + Feet(a.initialAltitude) +
           ", outbound to " + Dme(a.turnTenths) + " DME, procedure turn " + SideName(a.turnSide);
}

std::optional<model::Approach> ApproachOfTask(std::string_view task) {
    const std::string text(task);
    model::Approach a;
    char what[8] = "", side[8] = "";
    int fafWhole = 0, fafTenth = 0, end = 0;
    if (std::sscanf(text.c_str(),
                    "%*3s approach: final %7s %d to the station, FAF %d.%d DME at %d ft, MDA %d "
                    "ft, MAP at the station, missed approach climb on %*d to %d ft; %n",
                    what, &a.finalCourse, &fafWhole, &fafTenth, &a.fafAltitude, &a.mda,
                    &a.missedAltitude, &end) != 7 ||
        !end)
        return std::nullopt;
    a.fafTenths = fafWhole * 10 + fafTenth;
    int turnWhole = 0, turnTenth = 0;
    if (std::sscanf(text.c_str() + end,
                    "full procedure from over the station at %d ft, outbound to %d.%d DME, "
                    "procedure turn %5[a-z]",
                    &a.initialAltitude, &turnWhole, &turnTenth, side) == 4) {
        a.entry = model::ApproachEntry::FullProcedure;
        a.turnTenths = turnWhole * 10 + turnTenth;
        a.turnSide = std::string_view(side) == "north" ? -1 : 1;
    }
    return a;
}

std::string ApproachLabel(const model::Approach& a, const ApproachFigures& f,
                          const CriterionResult& r) {
    const auto& L = Limits;
    const std::string tolerance = Figure("%g", f.tolerance);
    switch (r.criterion) {
    case Criterion::CourseBeforeFaf: return "before the FAF: course within " + tolerance;
    case Criterion::FafAltitude:
        return "FAF altitude " + Feet(a.fafAltitude) + " within " + Feet(L.altitudeWithin);
    case Criterion::EarlyDescent:
        return "not below " + Feet(a.fafAltitude - L.earlyDescentFeet) + " before the FAF";
    case Criterion::CourseFromFaf:
        return "from the FAF: " + tolerance + " " + Figure("%g%%", L.onCourseShare * 100) +
               ", never past " + Figure("%g", f.fullScale);
    case Criterion::Mda:
        return "MDA " + Feet(a.mda) + " +" + Figure("%g", L.mdaBandFeet) + "/-0, never below it";
    case Criterion::MdaBeforeMap: return "at the MDA before the MAP";
    case Criterion::MissedBegun:
        return "missed approach within " + Figure("%g", L.missedSeconds) + " s of the MAP";
    case Criterion::MissedCourse:
        return "missed approach course within " + Figure("%g", L.missedTolerance);
    case Criterion::MissedLevel:
        return "level at " + Feet(a.missedAltitude) + " within " + Feet(L.altitudeWithin);
    default: return {};
    }
}

std::string ApproachFigure(const model::Approach& a, const ApproachFigures& f,
                           const CriterionResult& r) {
    // What never came, the ground told first.
    const auto unreached = [&](const std::string& what) {
        return f.ground ? "flew into the ground" : what;
    };
    const std::string noFaf = unreached("the FAF not crossed"),
                      noMap = unreached("the MAP not reached");
    const std::string degrees = Figure("at most %.1f degrees", r.figure);
    // Joined before the FAF, or still before it.
    const bool joinedBefore = f.joined && (!f.fafCrossed || f.joinedPass < f.fafPass);
    const std::string notJoined = f.fafCrossed ? "not on the final course before the FAF"
                                               : unreached("not on the final course");
    switch (r.criterion) {
    case Criterion::CourseBeforeFaf:
        if (!joinedBefore) return notJoined;
        return f.fafCrossed ? degrees : degrees + ", " + noFaf;
    case Criterion::FafAltitude:
        if (!joinedBefore) return notJoined;
        return FeetFromTo(f.lowBefore, f.highBefore) + (f.fafCrossed ? "" : ", " + noFaf);
    case Criterion::EarlyDescent:
        return "lowest " + Feet(f.lowestBefore) + (f.fafCrossed ? "" : ", " + noFaf);
    case Criterion::CourseFromFaf:
        if (!f.fafCrossed) return noFaf;
        return Figure("%.1f%%", r.figure * 100) + " of " + SecondsAsTime(r.seconds) + ", " +
               Figure("at most %.1f degrees", r.second) + (f.mapReached ? "" : ", " + noMap);
    case Criterion::Mda:
        if (!f.fafCrossed) return noFaf;
        if (!f.levelAtMda)
            return "lowest " + Feet(f.lowestAfter) + (f.downToMda ? "" : ", never down to it") +
                   (f.mapReached ? "" : ", " + noMap);
        return FeetFromTo(f.lowestAfter, std::max(f.lowestAfter, f.highestAtMda)) +
               (f.mapReached ? "" : ", " + noMap);
    case Criterion::MdaBeforeMap:
        if (!f.mapReached) return f.fafCrossed ? noMap : noFaf;
        return f.downToMda ? SecondsAsTime(r.figure) + " before it" : "not down to it";
    case Criterion::MissedBegun:
        if (!f.mapReached) return f.fafCrossed ? noMap : noFaf;
        if (f.missedBegun) return Figure("climbing after %.1f s", r.figure);
        if (!f.missedDue) return unreached("not begun");
        return "at " + SecondsAsTime(Limits.missedSeconds) + " " +
               (f.verticalSpeedDue < 0 ? std::string("still descending")
                : f.verticalSpeedDue == 0
                    ? std::string("level")
                    : "climbing on a track of " + CourseText(int(std::lround(f.trackDue)) % 360));
    case Criterion::MissedCourse:
        if (!f.mapReached) return f.fafCrossed ? noMap : noFaf;
        if (!f.complete)
            return (f.missedJudged ? degrees + ", " : "") +
                   unreached("not level at " + Feet(a.missedAltitude));
        return f.missedJudged ? degrees : "not out of the station's circle";
    case Criterion::MissedLevel:
        if (!f.mapReached) return f.fafCrossed ? noMap : noFaf;
        if (!f.levelReached) return unreached("never level within " + Feet(Limits.altitudeWithin));
        if (!f.complete) return unreached("not level " + SecondsAsTime(Limits.levelSeconds));
        return FeetFromTo(f.levelLow, f.levelHigh) + (f.verticalSpeedAtEnd > 0 ? ", still climbing"
                                                      : f.verticalSpeedAtEnd < 0 ? ", descending"
                                                                                 : "");
    default: return {};
    }
}

std::vector<std::string> ApproachProgressLines(const ApproachProgress& p) {
    const model::Approach& a = p.approach;
    const std::string faf = "FAF " + Dme(a.fafTenths) + " DME at " + Feet(a.fafAltitude);
    switch (p.stage) {
    case ApproachStage::Outbound:
        return {"outbound to " + Dme(a.turnTenths) + " DME",
                std::string("procedure turn ") + SideName(a.turnSide) + ", down to " +
                    Feet(a.fafAltitude)};
    case ApproachStage::ToFinal: return {"not yet on the final course", faf};
    case ApproachStage::Joined: return {"on the final course", faf};
    case ApproachStage::Final:
        return {"final, " + SecondsAsTime(p.seconds) + " from the FAF",
                "on course " + std::to_string(p.onCoursePercent) + "% (" +
                    std::to_string(p.onCourseNeeded) + "% needed)",
                (p.atMda ? "at the MDA, " : "down to the MDA, ") + Feet(a.mda)};
    case ApproachStage::Missed:
        return {"missed approach",
                p.level
                    ? "at " + Feet(a.missedAltitude) + ", level " + SecondsAsTime(p.seconds) +
                          " of " + SecondsAsTime(p.secondsNeeded)
                    : "climb on " + CourseText(a.finalCourse) + " to " + Feet(a.missedAltitude)};
    case ApproachStage::Complete: return {"missed approach flown", "drill complete: Esc ends it"};
    case ApproachStage::Ground: return {"flew into the ground", "drill failed: Esc ends it"};
    }
    return {};
}

} // namespace judging
