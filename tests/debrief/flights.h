#pragma once
// Flights made with the trainer's own key scripts, and the log read back on its own terms.

#include <cstdint>
#include <string>
#include <vector>

namespace debrief_test {

// Key scripts. Turns are flown at one degree a pass: ten presses of 4 or 6 (5.5 degrees), a
// wait, ten presses back (4.5 degrees); thrust 8*20 is 0.2 map pixels a pass.
// Out on the 090 radial at 045, back at 135 and onto the radial at 45 degrees.
inline const char* const Clean45 = "Enter 4*10 wait:35 6*10 8*20 wait:600 6*10 wait:80 4*10 "
                                   "wait:560 4*10 wait:35 6*10 wait:2500 Esc";
// North, east, then south across the radial at 90 degrees, turning onto it late.
inline const char* const Overshoot90 =
    "Enter 4*10 wait:80 6*10 8*20 wait:200 6*10 wait:80 4*10 wait:600 6*10 wait:80 4*10 "
    "wait:240 4*10 wait:80 6*10 wait:100 4*10 wait:20 6*10 wait:150 6*10 wait:20 4*10 "
    "wait:1500 Esc";
// Away to the north: the needle stays at full scale.
inline const char* const NeverIntercepts = "Enter 4*10 wait:80 6*10 8*20 wait:2000 Esc";
// Turned round to 270 with the OBS on 270 (TO), over the station and out on FROM.
inline const char* const StationPassage = "Enter 6*10 wait:170 4*10 +*90 8*20 wait:2000 Esc";
// The same with the OBS left on 090: the flag goes FROM, NAV, TO, and the passage is the same.
inline const char* const PassageObsUntouched = "Enter 6*10 wait:170 4*10 8*20 wait:2000 Esc";

struct Row {
    uint64_t pass = 0;
    double x = 0, y = 0, heading = 0, speed = 0, distance = 0, radial = 0, relativeBearing = 0,
           obs = 0, cdi = 0;
    char flag = 0;
};

// Flies the script headless, with more options, and returns the path of its log (in a fresh
// folder).
std::string Fly(const std::string& script, const std::vector<std::string>& options = {});

// The rows of a log, read with nothing of the debrief's reader.
std::vector<Row> ReadRows(const std::string& path);

// The course error the VOR works out for a row, from its radial and OBS course: degrees,
// positive when the course lies left; live false when the needle does not follow.
double CourseError(const Row& r, bool& live);

} // namespace debrief_test
