// Fuzzer: the log reader with the debrief's judgement and picture and the replay's tape, the
// link reader, and the logbook's reader with the progress and its picture, on arbitrary bytes. The
// input comes in pieces split where its first byte says, as reads from a pipe would bring it. A log
// that reads must give a judgement, a whole picture and a tape, or the replay's one-line reason;
// one that does not must say where.

#include "debrief/logbook_picture.h"
#include "debrief/logbook_progress.h"
#include "debrief/map_geometry.h"
#include "debrief/picture.h"
#include "flightlog/flight_link.h"
#include "flightlog/log_reader.h"
#include "judging/judgement.h"
#include "logbook/reader.h"
#include "shell/replay_tape.h"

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
    shell::ReplayTape tape;
    shell::LogToTape replay("fuzz.csv", tape);
    flightlog::LogParser parser("fuzz.csv", [&](const flightlog::LogRow& r) {
        if (r.pass != rows++) std::abort();
        judge.Take(
            {r.pass, r.heading, r.distance, r.radial, r.obsCourse, r.cdiDeflection, r.toFromFlag});
        picture.Take(r);
        replay.Take(r);
    });
    // A link must read whole or not at all, in one line.
    flightlog::FlightLink link;
    std::string linkError;
    if (flightlog::ReadLink(text, link, linkError)
            ? link.keys.empty() || link.keys.back().code != 27
            : linkError.empty() || linkError.find('\n') != std::string::npos)
        std::abort();
    // A logbook reads or is refused in one line; its damaged lines are told by their numbers,
    // and its progress ends with the drill to fly next.
    logbook::Logbook book;
    std::string bookError;
    if (logbook::ParseLogbook(text, book, bookError)) {
        uint64_t last = 1;
        for (const logbook::DamagedLine& d : book.damaged) {
            if (d.line <= last || d.reason.find('\n') != std::string::npos) std::abort();
            last = d.line;
        }
        const debrief::Progress progress = debrief::ProgressOf(book);
        if (progress.flights != int(book.entries.size()) ||
            debrief::ProgressLines(progress, "fuzz.csv").back().rfind("Next drill: ", 0) != 0)
            std::abort();
        std::FILE* sink = std::fopen("/dev/null", "w");
        if (!sink || !debrief::WriteProgressPicture(sink, progress, "fuzz.csv")) std::abort();
        std::fclose(sink);
    } else if (bookError.empty() || bookError.find('\n') != std::string::npos) {
        std::abort();
    }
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
    if (replay.error().empty() ? tape.LastPass() + 1 != rows
                               : replay.error().rfind("fuzz.csv:", 0) != 0)
        std::abort();
    judge.Finish();
    std::FILE* sink = std::fopen("/dev/null", "w");
    std::string error;
    if (!sink || !picture.Write(sink, judge, {"fuzz.csv", "", true}, error)) std::abort();
    std::fclose(sink);
    return 0;
}
