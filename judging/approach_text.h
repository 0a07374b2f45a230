#pragma once
// What an approach says to the pilot: its task, naming the procedure's numbers in the order a
// pilot briefs an approach chart (the final course, the FAF and its altitude, the MDA, the MAP,
// the missed approach, then how it is begun); its verdict's lines; and where it stands while it
// is flown.

#include "judging/approach_judge.h"
#include "judging/drill_criteria.h"
#include "model/approach_procedure.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace judging {

// "VOR approach: final course 270 to the station, FAF 1.6 DME at 1200 ft, MDA 880 ft, MAP at
// the station, missed approach climb on 270 to 1500 ft; vectors, heading 240, 1200 ft until
// established"; an NDB's final course is a bearing; the full procedure's end: "full procedure
// from over the station at 1700 ft, outbound to 1.9 DME, procedure turn north".
std::string ApproachTask(bool ndb, const model::Approach& approach, int startCompass);

// The approach a task names as ApproachTask writes it, its numbers unchecked
// (model::ApproachFault); nothing for a task that names none.
std::optional<model::Approach> ApproachOfTask(std::string_view task);

// A criterion's label and its figure as the verdict tells them (CriterionResult::label, told).
void TellApproach(const model::Approach& approach, const ApproachFigures& figures,
                  CriterionResult& result);

// "final, 0:32 from the FAF", "on course 100% (90% needed)", "down to the MDA, 880 ft", ...
std::vector<std::string> ApproachProgressLines(const ApproachProgress& progress,
                                               const model::Approach& approach);

} // namespace judging
