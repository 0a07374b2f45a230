/*
 * Runs the trainer on a key script and turns the log it leaves into rows, so that a judgement can
 * be checked against what was flown. Fly hands back the log's path, ReadRows parses that file, and
 * CourseError works on one parsed row. They share nothing but the file on disk, so Fly has to
 * finish before ReadRows opens it.
 */
#include "debrief/flights.h"

#include "support/test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

namespace debrief_test {

std::string Fly(const std::string& script, const std::vector<std::string>& options) {
    const std::string path = testing_support::TempDir() + "/flight.csv";
    const testing_support::RunResult r =
        testing_support::RunProgram({"VANTOREL_KEYS=" + script, "VANTOREL_TRACE=" + path}, options);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return path;
}

std::vector<Row> ReadRows(const std::string& path) {
    std::ifstream in(path);
    std::string line, cell;
    std::getline(in, line);
    std::vector<std::string> names;
    for (std::istringstream h(line); std::getline(h, cell, ',');) names.push_back(cell);
    std::vector<Row> rows;
    while (std::getline(in, line)) {
        std::istringstream l(line);
        Row r;
        // Cells go to fields by the header's names, so the order of the columns does not matter
        // and a column not named below is read past.
        for (const std::string& name : names) {
            std::getline(l, cell, ',');
            if (name == "pass") r.pass = std::stoull(cell);
            if (name == "aircraftX") r.x = std::stod(cell);
            if (name == "aircraftY") r.y = std::stod(cell);
            if (name == "heading") r.heading = std::stod(cell);
            if (name == "speed") r.speed = std::stod(cell);
            if (name == "distance") r.distance = std::stod(cell);
            if (name == "radial") r.radial = std::stod(cell);
            if (name == "relativeBearing") r.relativeBearing = std::stod(cell);
            if (name == "obsCourse") r.obs = std::stod(cell);
            if (name == "cdiDeflection") r.cdi = std::stod(cell);
            if (name == "toFromFlag") r.flag = cell.at(0);
        }
        rows.push_back(r);
    }
    return rows;
}

double CourseError(const Row& r, bool& live) {
    auto wrap = [](double d) { return std::remainder(d, 360.0); };
    // At most one of the two is within 11 degrees, as they lie 180 apart: with the OBS on 090,
    // radial 95 gives from 5 and to 175, radial 268 gives from 178 and to 2.
    const double from = wrap(r.radial - r.obs), to = wrap(r.obs - r.radial - 180);
    live = r.distance > 20 && (std::fabs(from) <= 11 || std::fabs(to) <= 11);
    return std::fabs(from) <= 11 ? from : to;
}

} // namespace debrief_test
