#pragma once
// Whether a row of a flight log follows from the row before it by a pass of flying, or shows
// the aircraft put elsewhere between them by the instructor's hand (model/placement.h), which
// the log has no column for. A row holds the distance and radial measured before its pass
// moved the aircraft, and its heading after the pass's turn: a placing shows as a distance and
// radial that are not those of the position before, or a heading that is not the heading
// before turned by the row's turn rate. The trainer makes no placing of less than a map unit or
// a degree; half of that is taken for one, far beyond the rounding of a flight's figures.

#include "flightlog/log_reader.h"

namespace flightlog {

bool Repositioned(const LogRow& before, const LogRow& row);

} // namespace flightlog
