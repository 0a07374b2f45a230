#include "debrief/debrief_main.h"

#include "debrief/map_geometry.h"
#include "debrief/picture.h"
#include "debrief/report.h"
#include "flightlog/log_reader.h"
#include "judging/drill_record.h"
#include "judging/drill_text.h"
#include "judging/drill_verdict.h"
#include "judging/judgement.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <ctime>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace debrief {

namespace {

constexpr const char* Usage =
    "Usage: vantorel-debrief FLIGHT.csv [-o PICTURE.svg] [--pass-rate N] [--adapter NAME]\n"
    "Draws a flight log of the trainer as an SVG debrief picture and judges its intercepts.\n"
    "\n"
    "  -o FILE          write the picture to FILE (\"-\": standard output, the judgement\n"
    "                   then goes to standard error); without -o only the judgement\n"
    "  --pass-rate N    passes a second the flight was flown at (default 120)\n"
    "  --adapter NAME   vga, ega or hercules: the screen the flight was flown on (default vga)\n"
    "  --help           this text\n"
    "\n"
    "FLIGHT.csv is the log VANTOREL_TRACE writes (\"-\": standard input). Established on a\n"
    "course means the needle within 2.5 degrees of centre for 10 s. A drill's record,\n"
    "FLIGHT.csv.drill, beside the log adds the drill's verdict.\n";

struct Options {
    std::string input, output;
    double passRate = 120;
    char adapter = 'v';
    bool adapterKnown = false, help = false;
};

bool ParseOptions(int argc, char** argv, Options& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&](std::string& v) {
            if (i + 1 >= argc) {
                error = a + " needs a value";
                return false;
            }
            v = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "-o") {
            if (!value(o.output)) return false;
            if (o.output.empty()) {
                error = "-o needs a file name";
                return false;
            }
        } else if (a == "--pass-rate") {
            if (!value(v)) return false;
            double rate = 0;
            const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), rate);
            if (ec != std::errc() || end != v.data() + v.size() || !(rate > 0) || rate > 1e6) {
                error =
                    "--pass-rate must be a number of passes a second above 0, not \"" + v + "\"";
                return false;
            }
            o.passRate = rate;
        } else if (a == "--adapter") {
            if (!value(v)) return false;
            if (v == "vga")
                o.adapter = 'v';
            else if (v == "ega")
                o.adapter = 'e';
            else if (v == "hercules")
                o.adapter = 'h';
            else {
                error = "--adapter must be vga, ega or hercules, not \"" + v + "\"";
                return false;
            }
            o.adapterKnown = true;
        } else if (a.size() > 1 && a[0] == '-') {
            error = "unknown option " + a;
            return false;
        } else if (o.input.empty()) {
            o.input = a;
        } else {
            error = "one flight log at a time (" + o.input + " and " + a + " given)";
            return false;
        }
    }
    if (!o.help && o.input.empty()) {
        error = "no flight log given";
        return false;
    }
    return true;
}

std::string FileDate(const std::string& path) {
    struct stat st;
    if (path == "-" || ::stat(path.c_str(), &st) != 0) return "";
    struct tm t;
    char text[32];
    if (!::localtime_r(&st.st_mtime, &t) || !std::strftime(text, sizeof text, "%Y-%m-%d", &t))
        return "";
    return text;
}

// The picture goes to a scratch file beside the output and is renamed over it once
// complete, so no reader ever sees half of one.
struct OutputFile {
    std::string path, scratch;
    std::FILE* file = nullptr;

    bool Open(const std::string& target, std::string& error) {
        path = target;
        scratch = target + ".XXXXXX";
        const int fd = ::mkstemp(scratch.data());
        if (fd < 0) {
            error = "can't write " + target + ": " + std::strerror(errno);
            return false;
        }
        ::fchmod(fd, 0644 & ~CurrentUmask());
        file = ::fdopen(fd, "w");
        return true;
    }
    static mode_t CurrentUmask() {
        const mode_t m = ::umask(0);
        ::umask(m);
        return m;
    }
    bool Commit(std::string& error) {
        const bool written = std::fflush(file) == 0 && !std::ferror(file);
        const int saved = errno;
        const bool closed = std::fclose(file) == 0;
        file = nullptr;
        if (!written || !closed || std::rename(scratch.c_str(), path.c_str()) != 0) {
            error = "can't write " + path + ": " + std::strerror(written ? errno : saved);
            ::unlink(scratch.c_str());
            return false;
        }
        return true;
    }
    ~OutputFile() {
        if (file) {
            std::fclose(file);
            ::unlink(scratch.c_str());
        }
    }
};

} // namespace

int RunDebrief(int argc, char** argv, std::FILE* out, std::FILE* err) {
    Options o;
    std::string error;
    if (!ParseOptions(argc, argv, o, error)) {
        std::fprintf(err, "vantorel-debrief: %s\nTry 'vantorel-debrief --help'.\n", error.c_str());
        return 2;
    }
    if (o.help) {
        std::fputs(Usage, out);
        return 0;
    }

    // A drill flown into this log left its record beside it: the flight gets its verdict too.
    std::optional<DrillJudge> drill;
    model::DrillStart drillStart{};
    if (o.input != "-") {
        const std::string recordPath = o.input + ".drill";
        if (std::FILE* f = std::fopen(recordPath.c_str(), "rb")) {
            std::string record(4096, '\0');
            record.resize(std::fread(record.data(), 1, record.size(), f));
            std::fclose(f);
            int recordPassRate = 0;
            if (!ParseDrillRecord(record, drillStart, recordPassRate, error)) {
                std::fprintf(err, "vantorel-debrief: %s: %s\n", recordPath.c_str(), error.c_str());
                return 2;
            }
            drill.emplace(drillStart, recordPassRate);
        }
    }

    const MapGeometry map = GeometryFor(o.adapter);
    JudgementRules rules;
    rules.passRate = o.passRate;
    Judge judge(rules);
    const bool drawing = !o.output.empty();
    Picture picture(map, o.passRate);

    // A progress line only where someone watches it.
    const bool terminal = ::isatty(::fileno(err));
    struct stat st;
    const uint64_t size = o.input != "-" && ::stat(o.input.c_str(), &st) == 0 && S_ISREG(st.st_mode)
                              ? uint64_t(st.st_size)
                              : 0;
    bool progressShown = false;
    auto progress = [&](uint64_t bytes, uint64_t rows) {
        if (!terminal) return;
        progressShown = true;
        if (size)
            std::fprintf(err, "\rvantorel-debrief: reading %s: %llu rows, %.0f%%", o.input.c_str(),
                         static_cast<unsigned long long>(rows),
                         100.0 * double(bytes) / double(size));
        else
            std::fprintf(err, "\rvantorel-debrief: reading %s: %llu rows", o.input.c_str(),
                         static_cast<unsigned long long>(rows));
        std::fflush(err);
    };
    const bool read = flightlog::ReadLogFile(
        o.input,
        [&](const flightlog::LogRow& r) {
            judge.Take({r.pass, r.heading, r.distance, r.radial, r.obsCourse, r.cdiDeflection,
                        r.toFromFlag});
            // The trainer judges a drill from its first main-loop pass on.
            if (drill && r.pass > 0) drill->Take({r.pass, r.heading, r.distance, r.radial});
            if (drawing) picture.Take(r);
        },
        error, progress);
    if (progressShown) std::fputs("\r\033[K", err);
    if (!read) {
        std::fprintf(err, "vantorel-debrief: %s\n", error.c_str());
        return 2;
    }
    judge.Finish();
    std::vector<std::string> drillLines;
    if (drill) {
        drillLines.push_back(DrillHeadline(drillStart));
        for (const std::string& line : VerdictLines(drill->Verdict())) drillLines.push_back(line);
    }

    const PictureTitle title{o.input == "-" ? "standard input" : o.input, FileDate(o.input),
                             o.adapterKnown};
    std::FILE* table = out;
    if (drawing) {
        if (o.output == "-") {
            if (!picture.Write(out, judge, title, drillLines, error) || std::fflush(out) != 0) {
                std::fprintf(err, "vantorel-debrief: %s\n",
                             error.empty() ? "can't write the picture" : error.c_str());
                return 1;
            }
            table = err;
        } else {
            OutputFile file;
            if (!file.Open(o.output, error) ||
                !picture.Write(file.file, judge, title, drillLines, error) || !file.Commit(error)) {
                std::fprintf(err, "vantorel-debrief: %s\n", error.c_str());
                return 1;
            }
        }
    }
    for (const std::string& line : ReportLines(judge)) std::fprintf(table, "%s\n", line.c_str());
    for (const std::string& line : drillLines) std::fprintf(table, "%s\n", line.c_str());
    return 0;
}

} // namespace debrief
