#include "debrief/debrief_main.h"

#include "debrief/logbook_picture.h"
#include "debrief/logbook_progress.h"
#include "debrief/map_geometry.h"
#include "debrief/picture.h"
#include "debrief/report.h"
#include "debrief/wind_figures.h"
#include "flightlog/log_reader.h"
#include "flightlog/repositions.h"
#include "judging/drill_record.h"
#include "judging/drill_text.h"
#include "judging/drill_verdict.h"
#include "judging/judgement.h"
#include "logbook/entry.h"
#include "logbook/reader.h"
#include "model/map_marks.h"
#include "platform/logbook_place.h"
#include "platform/words.h"

#include <getopt.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace debrief {

namespace {

constexpr const char* Usage =
    "Usage: vantorel-debrief FLIGHT.csv [-o PICTURE.svg] [--pass-rate=N]\n"
    "                        [--adapter=NAME]\n"
    "       vantorel-debrief --logbook [LOGBOOK.csv] [-o PICTURE.svg]\n"
    "Draws a flight log of the trainer as an SVG debrief picture and judges its\n"
    "intercepts; or shows the progress in the trainer's logbook and the drill to\n"
    "fly next.\n"
    "\n"
    "  -o, --output=FILE  write the picture to FILE (\"-\": standard output, the\n"
    "                     judgement then goes to standard error); without it\n"
    "                     only the judgement\n"
    "  --pass-rate=N      passes a second the flight was flown at (default 120,\n"
    "                     or the drill record's)\n"
    "  --adapter=NAME     vga, ega or hercules: the screen the flight was flown\n"
    "                     on (default vga)\n"
    "  --logbook[=FILE]   the progress in the logbook FILE, by default the\n"
    "                     trainer's own (VANTOREL_LOGBOOK, or\n"
    "                     ~/.local/share/vantorel/logbook.csv); -o draws it\n"
    "  -h, --help         show this summary and exit\n"
    "  -V, --version      show the version and exit\n"
    "\n"
    "Each option takes its value after = or as the next argument. FLIGHT.csv is\n"
    "the log vantorel --trace writes (\"-\": standard input, as from vantorel\n"
    "--trace=-). Established on a course means the needle within 2.5 degrees of\n"
    "centre for 10 s. A drill's record, FLIGHT.csv.drill, beside the log adds the\n"
    "drill's verdict, and the intercepts are then those of the drill's course,\n"
    "judged as the verdict judges them.\n";

// The placings a judgement names; the rest are counted.
constexpr size_t MostPlacingsTold = 8;

struct Options {
    std::string input, output;
    double passRate = 120;
    bool passRateGiven = false;
    char adapter = 'v';
    bool adapterKnown = false, help = false, version = false;
    bool logbook = false; // the progress in a logbook, input naming it (empty: the trainer's)
};

// Long options carry codes past every character, so that getopt's optopt tells a long
// option's trouble from an unknown short one.
enum Code { Output = 256, PassRate, Adapter, Help, Version, Logbook };
constexpr option LongOptions[] = {
    {"output", required_argument, nullptr, Output},
    {"pass-rate", required_argument, nullptr, PassRate},
    {"adapter", required_argument, nullptr, Adapter},
    {"help", no_argument, nullptr, Help},
    {"version", no_argument, nullptr, Version},
    {"logbook", optional_argument, nullptr, Logbook},
    {nullptr, 0, nullptr, 0},
};

// The arguments as the trainer takes its own: --opt=value or --opt value, a unique prefix of a
// long option, the options before or after the log.
bool ParseOptions(int argc, char** argv, Options& o, std::string& error) {
    // getopt_long reorders what it is given: it works on copies.
    std::vector<std::string> copies(argv, argv + argc);
    std::vector<char*> args;
    for (std::string& a : copies) args.push_back(a.data());
    args.push_back(nullptr);
    optind = 0; // a fresh start, also for a second run in the same process
    opterr = 0; // the messages are ours
    for (int c; (c = getopt_long(argc, args.data(), ":o:hV", LongOptions, nullptr)) != -1;) {
        const std::string v = optarg ? optarg : "";
        switch (c) {
        case 'h':
        case Help: o.help = true; break;
        case 'V':
        case Version: o.version = true; break;
        case Logbook:
            if (optarg && v.empty()) {
                error = "--logbook= needs a file name";
                return false;
            }
            o.logbook = true;
            o.input = v;
            break;
        case 'o':
        case Output:
            if (v.empty()) {
                error = "-o needs a file name";
                return false;
            }
            o.output = v;
            break;
        case PassRate: {
            double rate = 0;
            const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), rate);
            if (ec != std::errc() || end != v.data() + v.size() || !(rate > 0) || rate > 1e6) {
                error =
                    "--pass-rate must be a number of passes a second above 0, not \"" + v + "\"";
                return false;
            }
            o.passRate = rate;
            o.passRateGiven = true;
            break;
        }
        case Adapter:
            if (platform::SameWord(v, "vga"))
                o.adapter = 'v';
            else if (platform::SameWord(v, "ega"))
                o.adapter = 'e';
            else if (platform::SameWord(v, "hercules"))
                o.adapter = 'h';
            else {
                error = "--adapter must be vga, ega or hercules, not \"" + v + "\"";
                return false;
            }
            o.adapterKnown = true;
            break;
        case ':':
            error = optopt == 'o'
                        ? "-o needs a value"
                        : "option " + platform::ShownArgument(args[optind - 1]) + " needs a value";
            return false;
        default: // '?'
            if (optopt == 0) {
                error = platform::UnknownLongOption(args[optind - 1], LongOptions);
            } else if (optopt < 256) {
                error = "unknown option " + platform::ShownArgument(std::string{'-', char(optopt)});
            } else {
                const std::string_view arg = args[optind - 1];
                error = "option " + platform::ShownArgument(arg.substr(0, arg.find('='))) +
                        " takes no value";
            }
            return false;
        }
    }
    const char* what = o.logbook ? "logbook" : "flight log";
    for (int i = optind; i < argc; ++i) {
        if (o.input.empty()) {
            o.input = args[i];
        } else {
            error = std::string("one ") + what + " at a time (" + o.input + " and " + args[i] +
                    " given)";
            return false;
        }
    }
    if (o.logbook && (o.passRateGiven || o.adapterKnown)) {
        error = std::string(o.passRateGiven ? "--pass-rate" : "--adapter") +
                " is for a flight log, not the logbook";
        return false;
    }
    if (!o.help && !o.version && !o.logbook && o.input.empty()) {
        error = "no flight log given";
        return false;
    }
    return true;
}

std::string FileDate(const std::string& path) {
    struct stat st;
    if (path == "-" || ::stat(path.c_str(), &st) != 0) return "";
    struct tm t;
    if (!::localtime_r(&st.st_mtime, &t)) return "";
    return logbook::DayText(t);
}

// The picture goes to a scratch file beside the output and is renamed over it once
// complete, so no reader ever sees half of one. A device or a pipe is written as it is:
// renamed over, it would be replaced by a file.
struct OutputFile {
    std::string path, scratch;
    std::FILE* file = nullptr;

    bool Open(const std::string& target, std::string& error) {
        path = target;
        struct stat st;
        if (::stat(target.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) {
            file = std::fopen(target.c_str(), "w");
            if (!file) error = "can't write " + target + ": " + std::strerror(errno);
            return file != nullptr;
        }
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
        if (!written || !closed ||
            (!scratch.empty() && std::rename(scratch.c_str(), path.c_str()) != 0)) {
            error = "can't write " + path + ": " + std::strerror(written ? errno : saved);
            if (!scratch.empty()) ::unlink(scratch.c_str());
            return false;
        }
        return true;
    }
    ~OutputFile() {
        if (file) {
            std::fclose(file);
            if (!scratch.empty()) ::unlink(scratch.c_str());
        }
    }
};

// The picture, drawn by draw, to the output asked for (none when empty), then the lines: on
// out, or on err when the picture takes standard output. 0 done, 2 when either could not be
// written.
int WriteResults(const std::string& output,
                 const std::function<bool(std::FILE*, std::string&)>& draw,
                 const std::vector<std::string>& lines, const char* what, std::FILE* out,
                 std::FILE* err) {
    std::string error;
    std::FILE* table = out;
    if (output == "-") {
        if (!draw(out, error) || std::fflush(out) != 0) {
            std::fprintf(err, "vantorel-debrief: %s\n",
                         error.empty() ? "can't write the picture" : error.c_str());
            return 2;
        }
        table = err;
    } else if (!output.empty()) {
        OutputFile file;
        if (!file.Open(output, error) || !draw(file.file, error) || !file.Commit(error)) {
            std::fprintf(err, "vantorel-debrief: %s\n",
                         error.empty() ? ("can't write " + output).c_str() : error.c_str());
            return 2;
        }
    }
    for (const std::string& line : lines) std::fprintf(table, "%s\n", line.c_str());
    if (std::fflush(table) == 0 && !std::ferror(table)) return 0;
    if (table != err) std::fprintf(err, "vantorel-debrief: can't write the %s\n", what);
    return 2;
}

// The progress in a logbook, on out (on err when the picture goes to standard output), with
// each damaged line told on err.
int RunLogbook(const Options& o, std::FILE* out, std::FILE* err) {
    std::string path = o.input, error;
    if (path.empty()) {
        platform::LogbookSetting setting;
        const auto env = [](const char* name) { return std::getenv(name); };
        if (!platform::ParseLogbookSetting(env, setting, error) ||
            (setting.path.empty() && !setting.atDefault))
            error = error.empty() ? "the trainer keeps no logbook (VANTOREL_LOGBOOK is none); "
                                    "name one: --logbook FILE"
                                  : error;
        else if (setting.path.empty())
            error = "there is no home folder for the logbook; name one: --logbook FILE";
        if (!error.empty()) {
            std::fprintf(err, "vantorel-debrief: %s\n", error.c_str());
            return 2;
        }
        path = setting.path;
    }
    logbook::Logbook book;
    // The trainer's own logbook is there once a drill has been flown; another must exist.
    if (!logbook::ReadLogbook(path, book, error) || (book.missing && !o.input.empty())) {
        if (error.empty()) error = "can't read the logbook " + path + ": " + std::strerror(ENOENT);
        std::fprintf(err, "vantorel-debrief: %s\n", error.c_str());
        return 2;
    }
    for (const logbook::DamagedLine& d : book.damaged)
        std::fprintf(err, "vantorel-debrief: %s line %llu, left out: %s\n", path.c_str(),
                     static_cast<unsigned long long>(d.line), d.reason.c_str());
    const Progress progress = ProgressOf(book);
    const auto draw = [&](std::FILE* file, std::string&) {
        return WriteProgressPicture(file, progress, path);
    };
    return WriteResults(o.output, draw, ProgressLines(progress, path), "progress", out, err);
}

} // namespace

int RunDebrief(int argc, char** argv, std::FILE* out, std::FILE* err) {
    Options o;
    std::string error;
    if (!ParseOptions(argc, argv, o, error)) {
        std::fprintf(err, "vantorel-debrief: %s; try 'vantorel-debrief --help'\n", error.c_str());
        return 2;
    }
    if (o.help || o.version) {
        if (o.help)
            std::fputs(Usage, out);
        else
            std::fputs("vantorel-debrief " VANTOREL_RELEASE "\n", out);
        if (std::fflush(out) == 0 && !std::ferror(out)) return 0;
        std::fprintf(err, "vantorel-debrief: writing to standard output failed\n");
        return 2;
    }
    if (o.logbook) return RunLogbook(o, out, err);

    // A drill, a wind or the standard receiver flown into this log left its record beside it:
    // a drill's flight gets its verdict too.
    std::optional<DrillRecord> record;
    if (o.input != "-" && !ReadRecordBeside(o.input, record, error)) {
        std::fprintf(err, "vantorel-debrief: %s\n", error.c_str());
        return 2;
    }
    if (record) {
        // The record's pass rate is the one the flight was flown and judged at.
        if (o.passRateGiven && o.passRate != record->passRate) {
            std::fprintf(err,
                         "vantorel-debrief: %s.drill: the %s was flown at %d passes a second, "
                         "not --pass-rate %g\n",
                         o.input.c_str(), record->drill ? "drill" : "flight", record->passRate,
                         o.passRate);
            return 2;
        }
        o.passRate = record->passRate;
    }
    std::optional<DrillJudge> drill;
    if (record && record->drill) drill.emplace(*record->drill, record->passRate, record->wind);

    const MapGeometry map = GeometryFor(o.adapter);
    JudgementRules rules;
    rules.passRate = o.passRate;
    Judge judge(rules);
    // A drill's wind figures are of its course, whatever the OBS was set to; only a wind
    // gives them a use.
    const bool windy = record && !record->wind.Calm();
    WindFigures wind(map.aspectRatio,
                     drill ? std::optional<int>(record->drill->course) : std::nullopt);
    const bool drawing = !o.output.empty();
    Picture picture(map, o.passRate);
    if (record) picture.ShowWind(record->wind);
    // A drill's reversals are of its course, as its verdict counts them; a flight's of the OBS
    // course.
    ReversalCounter reversals(ReversalRules{o.passRate});

    // A progress line only where someone watches it.
    const bool terminal = ::isatty(::fileno(err));
    struct stat st;
    const uint64_t size = o.input != "-" && ::stat(o.input.c_str(), &st) == 0 && S_ISREG(st.st_mode)
                              ? uint64_t(st.st_size)
                              : 0;
    // The instructor's placings: not flown, whatever the log's columns seem to say.
    flightlog::LogRow before;
    std::vector<uint64_t> placings;
    uint64_t morePlacings = 0;
    bool graded = true;
    size_t mark = 0; // the record's next mark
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
            if (r.pass > 0 && flightlog::Repositioned(before, r)) {
                judge.Finish();
                reversals.Break();
                if (drawing) picture.Break();
                // As in the trainer, a drill's grading ends there; but a drill that moves the
                // aircraft itself (each round's place) made no placing.
                if (!(drill && graded && drill->Placing())) {
                    graded = false;
                    if (placings.size() < MostPlacingsTold)
                        placings.push_back(r.pass);
                    else
                        ++morePlacings;
                }
            }
            before = r;
            judge.Take({r.pass, r.heading, r.distance, r.radial, r.obsCourse, r.cdiDeflection,
                        r.toFromFlag});
            // The trainer judges a drill from its first main-loop pass on, the pointer's marks
            // from the record in the passes they were made in.
            if (drill && graded && r.pass > 0) {
                const model::PointerMark* m = model::MarkOfPass(record->marks, mark, r.pass);
                if (m && drill->TakesMark()) drill->Mark(m->x, m->y);
                drill->Take({r.pass, r.heading, r.distance, r.radial, r.speed, r.aircraftX,
                             r.aircraftY, r.altitude, r.verticalSpeed, r.key});
            }
            if (!drill)
                reversals.Take(NeedleSample(r.pass, r.heading, r.distance, r.radial,
                                            int(r.obsCourse), r.cdiDeflection, r.aircraftX,
                                            r.aircraftY));
            if (windy) wind.Take(r, drill ? drill->LiveCourseJudgement() : judge);
            if (drawing) picture.Take(r);
        },
        error, progress);
    if (progressShown) std::fputs("\r\033[K", err);
    if (!read) {
        std::fprintf(err, "vantorel-debrief: %s\n", error.c_str());
        return 2;
    }
    judge.Finish();
    // With a drill, its intercepts are judged on its course as its verdict judges them, so
    // that the table, its wind figures and the verdict under them never disagree. A kind whose
    // verdict judges no intercept (a hold, an arc) lists its own figures instead.
    std::optional<Judge> drillJudgement;
    std::optional<DrillCourse> drillCourse;
    std::optional<DrillVerdict> verdict;
    if (drill) {
        verdict = drill->Verdict();
        drillJudgement = verdict->listing.empty() ? drill->CourseJudgement() : Judge(judge.rules());
        drillCourse = DrillCourse{record->drill->course, &*drillJudgement, &verdict->listing};
    }
    const Judge& intercepts = drillJudgement ? *drillJudgement : judge;
    if (windy) wind.Finish(intercepts);
    std::vector<std::string> report = ReportLines(judge, drillCourse ? &*drillCourse : nullptr);
    for (const std::string& line : PlacingLines(placings, morePlacings, o.passRate))
        report.push_back(line);
    const ReversalCounter& reversed = drill ? drill->Reversals() : reversals;
    for (const std::string& line :
         ReversalLines(reversed, o.passRate, record ? record->panel : platform::PanelChoice{}))
        report.push_back(line);
    picture.ShowReversals(reversed.reversals());
    // What the record adds: the wind and the receiver, then a drill's verdict.
    if (record)
        for (const std::string& line : WindLines(intercepts, wind, *record)) report.push_back(line);
    if (drill) {
        report.push_back(RunHeadline(*record));
        for (const std::string& line : graded ? VerdictLines(*verdict) : NotGradedLines())
            report.push_back(line);
        picture.ShowChart(verdict->chart);
        picture.ShowProfile(verdict->profile);
    }

    const PictureTitle title{o.input == "-" ? "standard input" : o.input, FileDate(o.input),
                             o.adapterKnown};
    const auto draw = [&](std::FILE* file, std::string& why) {
        return picture.Write(file, report, title, why);
    };
    return WriteResults(drawing ? o.output : "", draw, report, "judgement", out, err);
}

} // namespace debrief
