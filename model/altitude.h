#pragma once
// The vertical dimension, flown only from a start that gives an altitude (an approach): the
// altitude and vertical speed beside the position (state.h), the ground, and the clock of an
// approach. Without it every flight is as before: the keys 9, 3 and 7 do nothing and the
// flight step adds nothing.
//
// The trainer's time is its passes, 120 to a second: a vertical speed in feet a minute moves
// the altitude by verticalSpeed / 7200 feet a pass.

#include "model/state.h"

#include <cstdint>

namespace model {

inline constexpr double VerticalSpeedStep = 100;  // feet a minute, a press of 9 or 3
inline constexpr double MostVerticalSpeed = 2000; // either way
inline constexpr double PassesAMinute = 7200;     // of the altitude's minute
inline constexpr int ClockPassesASecond = 120;    // the clock's second until it is started

// Set by a pass that leaves the aircraft at the field's elevation, 0 ft, or below it: the
// altitude is held at 0 and the flag stays set for the rest of the flight, which flies on. The
// drill's judge reads it ("flew into the ground").
inline bool groundReached = false;

// verticalSpeed / PassesAMinute, feet a pass: worked out when the vertical speed is set
// (SetVerticalSpeed), not every pass, where a division would compete with the flight step's.
inline double climbPerPass = 0;

// The clock of an approach, as the judge that knows the final approach fix starts it: it
// stands at 0:00 until then and counts the passes from the one after StartClock. A pass only
// counts and compares: the seconds go on when the count reaches the pass of the next one, which
// a standing clock never does.
inline bool clockRunning = false;
inline uint64_t clockSeconds = 0;
inline uint64_t clockPasses = 0;
inline uint64_t clockNextSecond = UINT64_MAX; // the count at which clockSeconds goes on
inline int clockRate = ClockPassesASecond;    // passes a second

// Switches the vertical dimension on for the flight starting (after InitSimulation): at
// `feet`, level, the ground not reached, the clock standing.
void StartAltitude(double feet);
// Every value of it at its start and the dimension off, as InitSimulation leaves it.
void SwitchOffAltitude();

// The vertical speed, feet a minute, and with it the climb a pass.
inline void SetVerticalSpeed(double feetAMinute) {
    verticalSpeed = feetAMinute;
    climbPerPass = feetAMinute / PassesAMinute;
}

// The keys: 9 climbs 100 ft/min more, 3 descends 100 ft/min more, 7 levels off, within
// MostVerticalSpeed either way; nothing without the vertical dimension.
void ClimbFaster();
void DescendFaster();
void LevelOff();

// The clock's part of a pass.
inline void TickClock() {
    if (++clockPasses == clockNextSecond) [[unlikely]] {
        ++clockSeconds;
        clockNextSecond += uint64_t(clockRate);
    }
}

// The flight step's part: the altitude moved by this pass's vertical speed, the ground, the
// clock. Called only with the vertical dimension on; inline, as it runs every pass.
inline void ClimbOrDescend() {
    altitude = altitude + climbPerPass;
    // The field is at 0 ft: the aircraft goes no lower.
    if (altitude <= 0) [[unlikely]] {
        altitude = 0;
        groundReached = true;
    }
    TickClock();
}

// Starts the clock (again) at the pass just flown, reading 0:00; its seconds are
// passesASecond passes each (the flight's pass rate, as the drill counts its times).
void StartClock(int passesASecond);
// A pass flown before, from its log: the altitude and vertical speed it ended with, the
// vertical dimension on, the ground and the clock as its flight step left them.
void RestoreAltitude(double feet, double feetAMinute);

} // namespace model
