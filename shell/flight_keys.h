#pragma once
// The keys of a pass in flight: the pilot's (model/pilot_keys.h), and Tab, the instructor's,
// which cycles the pace: the passes at the pass rate, twice it, four times it, and back. The
// passes are the same at any pace, and a drill counts its time in them, so that a flight's log,
// link and verdict are those of the same keys at the pass rate; a Tab is none of the pilot's
// keys and the pass reads the next key waiting as if it were not there. Where the passes keep
// no clock (headless, unpaced) it does nothing.

namespace shell {

// The pass's key, as model::ReadPilotKey reads and applies it, Tabs taken on the way.
void ReadFlightKey();
// The pace at the pass rate, as a flight starts.
void ResetPace();
// Twice, four times, then the pass rate again; said beside the screen ("pace ×2").
void CyclePace();

} // namespace shell
