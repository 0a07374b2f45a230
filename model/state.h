#pragma once
// The simulation state: every variable lives for the whole run. The model writes it; the
// panel only reads it.
//
// Angles come in two kinds. Compass bearings (radial, obsCourse) run clockwise from north,
// which is screen up. heading and relativeBearing are screen directions: a value v points
// along table angle v + 90, so 0 points down the screen, 90 left, 180 up and 270 right.
// Map units are screen pixels counted from the station; y grows downward.

namespace model {

inline double stationX = 0, stationY = 0;    // the ground station; never moves
inline double aircraftX = 50, aircraftY = 0; // map units, not bounded
inline double stepX = 0, stepY = 0;          // the motion of the last flight step
inline bool altitudeFlown = false;           // from a start that gives one (altitude.h)
inline double altitude = 0;                  // feet above the field, which lies at 0
inline double verticalSpeed = 0;             // feet a minute, climbing positive (SetVerticalSpeed)
inline double heading = 270;                 // screen direction, 0 to 360
inline double turnRate = 0;                  // degrees a pass, positive turns right
inline double speed = 0;                     // map units a pass, negative flies tail first
inline double distance = 0;                  // from the station, map units
inline double radial = 0;                    // compass bearing from the station, 1 to <361
inline double relativeBearing = 0;           // screen direction of the station from the nose
inline double obsCourse = 90;                // even whole degrees, 2 to 360
inline double cdiDeflection = 0;             // needle turn in degrees; 1620 is centred
inline char toFromFlag = 'f';                // 'f' FROM, 't' TO, 'n' NAV
inline bool quitRequested = false;
// The aircraft stands still for the pilot to find (orientation_start.h): the flight keys fly
// nothing, and move the drill's cross on the map instead (map_marks.h).
inline bool aircraftStill = false;
inline double mapSymbolScale = 0.6 / 1024; // map symbol pixels per shape unit per table unit

// The pixel's width over its height, from the graphics mode (ComputeAspectRatio).
inline double aspectRatio = 1.0;

// The code ReadPilotKey read in the latest pass, -1 when it read none (for the flight log).
inline int keyRead = -1;

// Every simulation variable at its start value, quitRequested false.
void InitSimulation();

} // namespace model
