/*
 * Puts the drill into words for the pilot: its task, the progress lines while it runs and the
 * rounds in its verdict. The progress lines are made from OrientationFigures alone, the verdict's
 * from the judge's rounds and results. Both pass a mark's errors to model::MarkOffText as whole
 * tenths and hundredths, so that a mark reads the same in either place.
 */
#include "judging/orientation_text.h"

#include "judging/drill_text.h"
#include "model/dme_arc.h"
#include "model/drill.h"
#include "model/map_marks.h"
#include "platform/math/trig.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace judging {

namespace {

const std::string Rounds = std::to_string(model::OrientationRoundCount);

constexpr double MapUnitsPerDme = 10 * model::MapUnitsPerDmeTenth;

// Map units on the DME, to a hundredth: "0.92".
std::string Dme(double mapUnits) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", std::fabs(mapUnits) / MapUnitsPerDme);
    return text;
}

// What a round's figures say of its mark: "4.2 degrees, 0.03 DME off: pass".
std::string ErrorsOf(const OrientationFigures& f) {
    return model::MarkOffText(f.radialTenths, f.distanceHundredths) +
           (f.lastPassed ? ": pass" : ": fail");
}

} // namespace

std::string OrientationTask() {
    return "find the aircraft's position from the instruments and mark it on the map, " + Rounds +
           " rounds";
}

std::vector<std::string> OrientationProgressLines(const OrientationFigures& f) {
    const std::string round = "round " + std::to_string(f.round) + " of " + Rounds + ": ";
    if (!f.revealing) {
        std::vector<std::string> lines = {round + "mark the aircraft's position",
                                          "time " + SecondsAsTime(f.seconds)};
        // While a round is being marked the errors held are those of the round before, hence round
        // - 1; in round 1 nothing is marked yet and the line is left out.
        if (f.marked) lines.push_back("round " + std::to_string(f.round - 1) + ": " + ErrorsOf(f));
        return lines;
    }
    const std::string passed =
        std::to_string(f.passed) + " of " + std::to_string(f.marked) + " rounds passed";
    // Here the errors are those of f.round itself, its mark just made. The last round has no next
    // one to offer, so it tells how many passes are needed instead.
    if (f.round < unsigned(model::OrientationRoundCount))
        return {round + ErrorsOf(f), "marked in " + SecondsAsTime(f.seconds) + "; " + passed,
                "Enter or a click on the map: round " + std::to_string(f.round + 1)};
    return {round + ErrorsOf(f), passed + " (" + std::to_string(Limits.roundsPassed) + " needed)",
            "drill complete: Esc ends it"};
}

std::vector<std::string> RoundLines(const OrientationJudge& judge, double passRate) {
    std::vector<std::string> lines;
    for (int i = 0; i < model::OrientationRoundCount; ++i) {
        const model::OrientationRound& at = judge.Rounds()[size_t(i)];
        const RoundResult& r = judge.Results()[size_t(i)];
        std::string label = "round " + std::to_string(i + 1) + ": " +
                            RadialText(model::BearingOf(at.x, at.y)) + " radial, DME " +
                            Dme(platform::math::Hypot(at.x, at.y));
        // Pads to 40 characters so that the figures line up: the 29 of "round 1: 087 radial, DME
        // 0.92" gain 11 spaces. The max keeps a longer label from being cut.
        label.resize(std::max<size_t>(label.size(), 40), ' ');
        const std::string figure =
            r.marked ? model::MarkOffText(r.grade.RadialTenths(), r.grade.DistanceHundredths()) +
                           "; " + SecondsAsTime(r.Seconds(passRate))
            : r.shown ? "not marked"
                      : "not reached";
        // A round not marked or not reached is told as a fail, so each round has its line however
        // early the flight ended.
        lines.push_back(std::string("  ") + (r.marked && r.grade.passed ? "pass" : "fail") + "  " +
                        label + figure);
    }
    char limits[64];
    std::snprintf(limits, sizeof limits, "%g degrees and %.2f DME or %g%%", Limits.markRadial,
                  Limits.markDistance / MapUnitsPerDme, Limits.markDistanceShare * 100);
    lines.push_back(CriterionLine("note", "each round within", limits));
    return lines;
}

} // namespace judging
