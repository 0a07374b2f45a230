/*
 * Everything the approach drills say in words is put together here. ApproachTask writes an
 * approach as one sentence and ApproachOfTask reads the same sentence back from a record, so a
 * change to the wording of one must be made in the other. TellApproach turns a judged figure into
 * a label and an account of what happened, falling back on the event that never came when there is
 * nothing to judge. ApproachProgressLines does the same for the stage being flown.
 */
#include "judging/approach_text.h"

#include "judging/drill_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace judging {

namespace {

// Tenths on the DME: "1.6".
std::string Dme(int tenths) {
    // Whole-number arithmetic, so nothing is rounded: 120 gives 12.0, and ApproachOfTask restores
    // it as 12 * 10 + 0.
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

// Without decimals, as ApproachOfTask reads altitudes back as whole numbers.
std::string Feet(double feet) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f ft", feet);
    return text;
}

// "1190 to 1210 ft", or "1200 ft" alone.
std::string FeetFromTo(double low, double high) {
    // Exact comparison works because the altitudes judged are already whole feet.
    if (low == high) return Feet(low);
    char text[48];
    std::snprintf(text, sizeof text, "%.0f to %.0f ft", low, high);
    return text;
}

// The format must hold exactly one conversion, for a double.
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

// The part up to the semicolon is common to both entries and is what ApproachOfTask must match in
// full; what follows depends on the entry.
std::string ApproachTask(bool ndb, const model::Approach& a, int startCompass) {
    const std::string course = CourseText(a.finalCourse);
    const std::string task =
        std::string(ndb ? "NDB approach: final bearing " : "VOR approach: final course ") + course +
        " to the station, FAF " + Dme(a.fafTenths) + " DME at " + Feet(a.fafAltitude) + ", MDA " +
        Feet(a.mda) + ", MAP at the station, missed approach climb on " + course + " to " +
        Feet(a.missedAltitude) + "; ";
    // startCompass appears only here. ApproachOfTask does not read this ending back.
    if (a.entry == model::ApproachEntry::Vectors)
        return task + "vectors, heading " + CourseText(startCompass) + ", " + Feet(a.fafAltitude) +
               " until established";
    return task + "full procedure from over the station at " + Feet(a.initialAltitude) +
           ", outbound to " + Dme(a.turnTenths) + " DME, procedure turn " + SideName(a.turnSide);
}

// Gives nothing unless the whole common part matches. The text is copied first because sscanf
// needs a terminated string and a string_view may not be one.
std::optional<model::Approach> ApproachOfTask(std::string_view task) {
    const std::string text(task);
    model::Approach a;
    char what[8] = "", side[8] = "";
    int fafWhole = 0, fafTenth = 0, end = 0;
    // Seven values are counted; the skipped ones and %n are not. sscanf would return 7 even if the
    // words after the last number differed, so end, still 0 in that case, proves that the match
    // ran to the semicolon. The 7 letters of "bearing" just fit the width, with room for the
    // terminator.
    if (std::sscanf(text.c_str(),
                    "%*3s approach: final %7s %d to the station, FAF %d.%d DME at %d ft, MDA %d "
                    "ft, MAP at the station, missed approach climb on %*d to %d ft; %n",
                    what, &a.finalCourse, &fafWhole, &fafTenth, &a.fafAltitude, &a.mda,
                    &a.missedAltitude, &end) != 7 ||
        !end)
        return std::nullopt;
    a.fafTenths = fafWhole * 10 + fafTenth;
    int turnWhole = 0, turnTenth = 0;
    // Goes on from where the common part ended. A vectors task fails at the first word, which
    // leaves the entry and the turn as a default Approach has them. An outbound distance of 7.5
    // becomes 7 * 10 + 5 = 75 tenths.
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

// Expects r with its criterion and figure already set by ApproachJudge::Criteria, and fills in
// only the label and the account. The figures may be those of an unfinished flight, so each branch
// first asks whether its events came.
void TellApproach(const model::Approach& a, const ApproachFigures& f, CriterionResult& r) {
    const auto& L = Limits;
    using namespace criteria;
    const Criterion* c = r.criterion;
    // What never came, the ground told first.
    const auto unreached = [&](const std::string& what) {
        return f.ground ? "flew into the ground" : what;
    };
    const std::string noFaf = unreached("the FAF not crossed"),
                      noMap = unreached("the MAP not reached");
    // Empty once the MAP is reached; otherwise the first thing that was missing, which is the
    // whole answer for the criteria that need the MAP.
    const std::string before = !f.mapReached ? (f.fafCrossed ? noMap : noFaf) : "";
    const std::string degrees = "at most " + Degrees(r.figure);
    // Joined before the FAF, or still before it.
    const bool joinedBefore = f.joined && (!f.fafCrossed || f.joinedPass < f.fafPass);
    // Unlike in Criteria, being joined with the FAF still ahead counts here, so the figures so far
    // can be told with the missing FAF after them. Once the FAF is crossed, the ground is no
    // longer a reason for not having joined.
    const std::string notJoined = f.fafCrossed ? "not on the final course before the FAF"
                                               : unreached("not on the final course");
    const std::string tolerance = PlainNumber(f.tolerance);
    // Compared by address, not by name: r must point at the constants in approach_kind.h.
    if (c == &CourseBeforeFaf) {
        r.label = "before the FAF: course within " + tolerance;
        r.told = !joinedBefore ? notJoined : f.fafCrossed ? degrees : degrees + ", " + noFaf;
    } else if (c == &FafAltitude) {
        r.label = "FAF altitude " + Feet(a.fafAltitude) + " within " + Feet(L.altitudeWithin);
        r.told = !joinedBefore
                     ? notJoined
                     : FeetFromTo(f.lowBefore, f.highBefore) + (f.fafCrossed ? "" : ", " + noFaf);
    } else if (c == &BelowBeforeFaf) {
        r.label = "not below " + Feet(a.fafAltitude - L.earlyDescentFeet) + " before the FAF";
        // Needs no joining, as this lowest is taken from the first sample on.
        r.told = "lowest " + Feet(f.lowestBefore) + (f.fafCrossed ? "" : ", " + noFaf);
    } else if (c == &CourseFromFaf) {
        r.label =
            "from the FAF: within " + tolerance + " " + PlainNumber(L.onCourseShare * 100) + "%";
        r.told = !f.fafCrossed ? noFaf
                               : Percent(r.figure) + " of " + SecondsAsTime(r.seconds) +
                                     (f.mapReached ? "" : ", " + noMap);
    } else if (c == &RadialFullScale || c == &BearingFullScale) {
        r.label = "from the FAF: never past " + PlainNumber(f.fullScale) + " degrees";
        r.told = !f.fafCrossed ? noFaf : degrees + (f.mapReached ? "" : ", " + noMap);
    } else if (c == &Mda) {
        r.label = "MDA " + Feet(a.mda) + " +" + PlainNumber(L.mdaBandFeet) + "/-0, never below it";
        const std::string map = f.mapReached ? "" : ", " + noMap;
        // Before levelling there is no highest to tell, so only the lowest is given, with a note
        // if the band was never reached. The lowest may come from after the MAP.
        r.told =
            !f.fafCrossed ? noFaf
            : f.levelAtMda
                ? FeetFromTo(f.lowestAfter, std::max(f.lowestAfter, f.highestAtMda)) + map
                : "lowest " + Feet(f.lowestAfter) + (f.downToMda ? "" : ", never down to it") + map;
    } else if (c == &MdaBeforeMap) {
        r.label = "at the MDA before the MAP";
        r.told = !before.empty() ? before
                 : f.downToMda   ? SecondsAsTime(r.figure) + " before it"
                                 : "not down to it";
    } else if (c == &MissedBegun) {
        r.label = "missed approach within " + PlainNumber(L.missedSeconds) + " s of the MAP";
        // A late start is told by its own time. With neither a start nor the time limit passed,
        // the flight stopped in between, so it is simply not begun, or the ground is the reason.
        if (!before.empty())
            r.told = before;
        else if (f.missedBegun)
            r.told = Figure("climbing after %.1f s", r.figure);
        else if (!f.missedDue)
            r.told = unreached("not begun");
        else
            r.told =
                "at " + SecondsAsTime(L.missedSeconds) + " " +
                (f.verticalSpeedDue < 0    ? std::string("still descending")
                 : f.verticalSpeedDue == 0 ? std::string("level")
                                           : "climbing on a track of " + RadialText(f.trackDue));
    } else if (c == &MissedCourse) {
        r.label = "missed approach course within " + PlainNumber(L.missedTolerance);
        // The course error so far is kept in the text even when the drill was not completed.
        r.told = !before.empty() ? before
                 : !f.complete   ? (f.missedJudged ? degrees + ", " : "") +
                                     unreached("not level at " + Feet(a.missedAltitude))
                 : f.missedJudged ? degrees
                                  : "not out of the station's circle";
    } else if (c == &MissedLevel) {
        r.label = "level at " + Feet(a.missedAltitude) + " within " + Feet(L.altitudeWithin);
        // Asked in the order flown: the MAP, then levelling, then staying level long enough; only
        // after that is the range told, with any climb or descent left at the end, which also
        // fails the criterion.
        r.told = !before.empty()   ? before
                 : !f.levelReached ? unreached("never level within " + Feet(L.altitudeWithin))
                 : !f.complete     ? unreached("not level " + SecondsAsTime(L.levelSeconds))
                                   : FeetFromTo(f.levelLow, f.levelHigh) +
                                     (f.verticalSpeedAtEnd > 0   ? ", still climbing"
                                      : f.verticalSpeedAtEnd < 0 ? ", descending"
                                                                 : "");
    }
}

// Uses only the fields of p that ApproachJudge::Progress fills for the stage at hand; the others
// are still 0.
std::vector<std::string> ApproachProgressLines(const ApproachProgress& p,
                                               const model::Approach& a) {
    using Stage = ApproachProgress::Stage;
    const std::string faf = "FAF " + Dme(a.fafTenths) + " DME at " + Feet(a.fafAltitude);
    // There is no default, so a compiler that checks enum switches can point out a new stage left
    // without its lines.
    switch (p.stage) {
    case Stage::Outbound:
        return {"outbound to " + Dme(a.turnTenths) + " DME",
                std::string("procedure turn ") + SideName(a.turnSide) + ", down to " +
                    Feet(a.fafAltitude)};
    case Stage::ToFinal: return {"not yet on the final course", faf};
    case Stage::Joined: return {"on the final course", faf};
    case Stage::Final:
        return {"final, " + SecondsAsTime(p.seconds) + " from the FAF",
                "on course " + std::to_string(p.onCoursePercent) + "% (" +
                    std::to_string(p.onCourseNeeded) + "% needed)",
                (p.atMda ? "at the MDA, " : "down to the MDA, ") + Feet(a.mda)};
    case Stage::Missed:
        // Until the aircraft has levelled, seconds has nothing to count, and the climb still to be
        // flown is shown instead.
        return {"missed approach",
                p.level
                    ? "at " + Feet(a.missedAltitude) + ", level " + SecondsAsTime(p.seconds) +
                          " of " + SecondsAsTime(p.secondsNeeded)
                    : "climb on " + CourseText(a.finalCourse) + " to " + Feet(a.missedAltitude)};
    case Stage::Complete: return {"missed approach flown", "drill complete: Esc ends it"};
    case Stage::Ground: return {"flew into the ground", "drill failed: Esc ends it"};
    }
    // Reached only with a value outside the enum, which then gives no lines.
    return {};
}

} // namespace judging
