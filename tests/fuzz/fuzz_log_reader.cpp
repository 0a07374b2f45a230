// Fuzzer: the debrief's log reader, judgement and picture on arbitrary bytes. The input comes
// in pieces split where its first byte says, as reads from a pipe would bring it. A log that
// reads must give a judgement and a whole picture; one that does not must say where.

#include "debrief/map_geometry.h"
#include "debrief/picture.h"
#include "flightlog/log_reader.h"
#include "judging/judgement.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const size_t piece = 1 + data[0];
    const char adapter = "veh"[data[0] % 3];
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

    judging::JudgementRules rules;
    rules.passRate = 1 + data[0] % 7; // short holds, so that small inputs reach established
    judging::Judge judge(rules);
    debrief::Picture picture(debrief::GeometryFor(adapter), rules.passRate);
    uint64_t rows = 0;
    flightlog::LogParser parser("fuzz.csv", [&](const flightlog::LogRow& r) {
        if (r.pass != rows++) std::abort();
        judge.Take(
            {r.pass, r.heading, r.distance, r.radial, r.obsCourse, r.cdiDeflection, r.toFromFlag});
        picture.Take(r);
    });
    bool ok = true;
    for (size_t at = 0; ok && at < text.size(); at += piece)
        ok = parser.Feed(text.substr(at, piece));
    ok = ok && parser.Finish();
    if (!ok) {
        if (parser.error().rfind("fuzz.csv:", 0) != 0 ||
            parser.error().find('\n') != std::string::npos)
            std::abort();
        return 0;
    }
    judge.Finish();
    std::FILE* sink = std::fopen("/dev/null", "w");
    std::string error;
    if (!sink || !picture.Write(sink, judge, {"fuzz.csv", "", true}, error)) std::abort();
    std::fclose(sink);
    return 0;
}
