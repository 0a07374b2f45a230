#pragma once
// Under the hood the map shows no aircraft while flying (map_plot.h); the track flown is kept
// meanwhile and shown over the final screen when the flight ends. It is kept as the map's
// pixels the plotted position went over, a bit each: a few tens of kilobytes and a few
// instructions a pass that moves the plot, however long the flight.

namespace panel {

// The first plotted position, in map units: the track begins there, empty before.
void StartTrack(int x, int y);
// A new plotted position: the pixels from the last one to it are flown.
void TrackPosition(int x, int y);
// The aircraft was put somewhere else: the next position begins a piece of its own.
void BreakTrack();
// The track inside the map's frame in yellow, and the aircraft where it stands, over the
// screen as it is; leaves XOR mode set, as the main loop has it.
void DrawTrack();

} // namespace panel
