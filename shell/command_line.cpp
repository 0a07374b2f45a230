/*
 * Turns the arguments into a map from environment variable names to values, so that an option and
 * its variable pass through the same later checks. The Options table drives both directions:
 * parsing goes from an option to its variable, and error messages go from the variable back to the
 * option. Parsing comes first; Lookup then hands the merged settings to the checks, and the errors
 * these collect come back to ExitOnErrors, which picks one and rewords it. The usage text is
 * written separately from the table.
 */
#include "shell/command_line.h"

#include "judging/drill_kinds.h"

#include "platform/words.h"

#include <getopt.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string_view>

namespace shell {

namespace {

// Long options carry codes past every character, so that getopt's optopt tells a long
// option's trouble from an unknown short one.
constexpr int FirstCode = 256;

// One row ties an option to its variable; the name is kept without its dashes, as getopt_long
// wants it.
struct Option {
    const char* name;
    const char* variable; // null: not a setting
    int hasArg;
};

// A row's index is also its getopt code less FirstCode, so rows may be reordered freely as long as
// both uses read this one table. A new row needs its lines in UsageText as well. No variable's
// name may begin with another's, since Explain matches and replaces them as plain text.
constexpr Option Options[] = {
    {"adapter", "VANTOREL_ADAPTER", required_argument},
    {"video", "VANTOREL_VIDEO", required_argument},
    {"keys", "VANTOREL_KEYS", required_argument},
    {"screenshot", "VANTOREL_SCREENSHOT", required_argument},
    {"trace", "VANTOREL_TRACE", required_argument},
    {"pass-rate", "VANTOREL_PASS_RATE", required_argument},
    // Alone it turns fullscreen on; =0 and =1 as the variable takes them.
    {"fullscreen", "VANTOREL_FULLSCREEN", optional_argument},
    {"phosphor", "VANTOREL_PHOSPHOR", required_argument},
    {"drill", "VANTOREL_DRILL", required_argument},
    {"seed", "VANTOREL_SEED", required_argument},
    {"wind", "VANTOREL_WIND", required_argument},
    {"vor", "VANTOREL_VOR", required_argument},
    {"panel", "VANTOREL_PANEL", required_argument},
    // Alone it puts the hood on; =0 and =1 as the variable takes them.
    {"hood", "VANTOREL_HOOD", optional_argument},
    {"replay", "VANTOREL_REPLAY", required_argument},
    {"link", "VANTOREL_LINK", required_argument},
    {"logbook", "VANTOREL_LOGBOOK", required_argument},
    {"help", nullptr, no_argument},
    {"version", nullptr, no_argument},
};
constexpr int OptionCount = int(sizeof Options / sizeof Options[0]);

constexpr char Hint[] = "; try 'vantorel --help'";

// Starts from a fresh CommandLine, so an error carries none of the options read before it.
CommandLine Failed(const std::string& what) {
    CommandLine line;
    line.action = CommandLine::Action::Error;
    line.error = what + Hint;
    return line;
}

} // namespace

// The pointer is into this object's map or into the environment, so it is good only while that
// entry stays unchanged. Null means set in neither; an option given an empty value still counts as
// given and hides its variable.
const char* CommandLine::Value(const char* variable) const {
    const auto it = given.find(variable);
    return it != given.end() ? it->second.c_str() : std::getenv(variable);
}

// The function returned holds this object's address, not a copy: the CommandLine must outlive it
// and stay where it is.
platform::EnvLookup CommandLine::Lookup() const {
    return [this](const char* variable) { return Value(variable); };
}

// Works in two steps: the variable the message begins with is its subject, then each variable
// named before the first quote is swapped for its option where that is how the user would set it.
// A message that begins with no variable is returned untouched.
std::string CommandLine::Explain(const std::string& error) const {
    const Option* subject = nullptr;
    for (const Option& o : Options) {
        if (!o.variable) continue;
        const std::string_view name = o.variable;
        if (error.compare(0, name.size(), name) == 0) subject = &o;
    }
    if (!subject) return error;
    const bool byOption = given.count(subject->variable) > 0;
    // Every setting the message names is named as the user set it: by its option when given
    // so; one not set at all, as the subject was (the message asks for it). Quoted values, from
    // the first quote on, are the user's own and stay as they are.
    const size_t quote = error.find('"');
    std::string words = error.substr(0, quote),
                rest = quote == std::string::npos ? "" : error.substr(quote);
    for (const Option& o : Options) {
        if (!o.variable) continue;
        // With --drill given and a message that begins with its variable, an unset VANTOREL_SEED
        // is named --seed, but one set in the environment keeps its name. When the subject came
        // from the environment, only settings given as options are renamed.
        const bool asOption = given.count(o.variable) || (byOption && !std::getenv(o.variable));
        if (!asOption) continue;
        const std::string name = o.variable, option = "--" + std::string(o.name);
        // Searching from the start again after each replacement ends, because no option's text
        // contains its variable's name.
        for (size_t at; (at = words.find(name)) != std::string::npos;)
            words.replace(at, name.size(), option);
    }
    return words + rest + (byOption ? Hint : "");
}

// Settings that came from the environment all get the largest place, behind those given as
// options. The strict comparison keeps the earlier checked of two equals, so with no options given
// the first error stands. The result points into errors and lives only as long as that does.
const platform::SettingError* CommandLine::First(const platform::SettingErrors& errors) const {
    const auto placeOf = [this](const platform::SettingError& e) {
        const auto it = place.find(e.variable);
        return it != place.end() ? it->second : std::numeric_limits<int>::max();
    };
    const platform::SettingError* first = nullptr;
    for (const platform::SettingError& e : errors)
        if (!first || placeOf(e) < placeOf(*first)) first = &e;
    return first;
}

void CommandLine::ExitOnErrors(const platform::SettingErrors& errors) const {
    const platform::SettingError* first = First(errors);
    if (!first) return;
    std::fprintf(stderr, "vantorel: %s\n", Explain(first->message).c_str());
    std::exit(2);
}

// The first element is taken as the program's name and skipped by getopt_long. The first bad
// argument ends the parse, and an option given twice keeps its last value and place.
CommandLine ParseCommandLine(const std::vector<std::string>& args) {
    // getopt_long reorders what it is given: it works on copies.
    std::vector<std::string> copies = args;
    // These point into the strings of copies, which must not be resized or reassigned while
    // getopt_long is in use.
    std::vector<char*> argv;
    for (std::string& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);
    // The extra, zeroed entry marks the end of the table for getopt_long.
    option longOptions[OptionCount + 1] = {};
    for (int i = 0; i < OptionCount; ++i)
        longOptions[i] = {Options[i].name, Options[i].hasArg, nullptr, FirstCode + i};

    CommandLine line;
    bool help = false, version = false;
    optind = 0; // a fresh start, also for a second parse in the same process
    opterr = 0; // the messages are ours
    const int argc = int(argv.size()) - 1;
    // The leading colon makes a missing value come back as ':' rather than '?', which is how the
    // messages below tell the two apart.
    for (int c; (c = getopt_long(argc, argv.data(), ":hV", longOptions, nullptr)) != -1;) {
        if (c == 'h') {
            help = true;
        } else if (c == 'V') {
            version = true;
        } else if (c == '?' || c == ':') {
            // Zero means a long option that is unknown or an ambiguous abbreviation. It has
            // already been stepped over, hence the index one back.
            if (optopt == 0)
                return Failed(platform::UnknownLongOption(argv[optind - 1], longOptions));
            if (optopt < FirstCode)
                return Failed("unknown option " +
                              platform::ShownArgument(std::string{'-', char(optopt)}));
            // A known option misused: --seed as the last argument leaves 265 in optopt, and 265 -
            // 256 = 9 is its row; --help=1 leaves 273, row 17.
            const std::string name = std::string("'--") + Options[optopt - FirstCode].name + "'";
            return Failed("option " + name + (c == ':' ? " needs a value" : " takes no value"));
        } else {
            const Option& o = Options[c - FirstCode];
            // Only noted here, so that a bad argument further on is still reported instead of the
            // help or version being shown.
            if (!o.variable) {
                (o.name == std::string_view("help") ? help : version) = true;
                continue;
            }
            // An optional value has to be joined by '='; in "--hood 0" the hood is put on and the
            // 0 is left over as an unexpected argument.
            line.given[o.variable] = optarg ? optarg : "1";
            // This is the index just past the option and its value: "--seed 7 --hood" gives 3 and
            // 4. Only the order of places matters, and it rises with each option read.
            line.place[o.variable] = int(optind);
        }
    }
    // By now getopt_long has moved past the options, so whatever remains is an argument that
    // belongs to none.
    if (optind < argc)
        return Failed("unexpected argument " + platform::ShownArgument(argv[optind]));
    if (help)
        line.action = CommandLine::Action::Help;
    else if (version)
        line.action = CommandLine::Action::Version;
    return line;
}

// Help and version leave the switch for the flush below; the other two cases return or exit within
// it.
CommandLine ReadCommandLineOrExit(int argc, char** argv) {
    const CommandLine line = ParseCommandLine(std::vector<std::string>(argv, argv + argc));
    switch (line.action) {
    case CommandLine::Action::Run: return line;
    case CommandLine::Action::Help: std::fputs(UsageText().c_str(), stdout); break;
    case CommandLine::Action::Version: std::puts("vantorel " VANTOREL_RELEASE); break;
    case CommandLine::Action::Error:
        std::fprintf(stderr, "vantorel: %s\n", line.error.c_str());
        std::exit(2);
    }
    // The text may still be in the buffer, so success can be claimed only once it is flushed; a
    // full disk, for instance, can show itself here.
    if (std::fflush(stdout) == 0) std::exit(0);
    std::fprintf(stderr, "vantorel: writing to standard output failed\n");
    std::exit(2);
}

namespace {

// An option's lines of the summary whose words come from elsewhere: its name, then the words
// from column 22, wrapped before column 77 as the summary's other lines are.
std::string HelpEntry(const std::string& option, const std::string& words) {
    constexpr size_t Indent = 21, Width = 76;
    std::string text = "  " + option;
    // Pads the name to the text column: "--drill=KIND" with its two spaces is 14 long and gets 7
    // more. An option longer than 19 characters would be cut short.
    text.resize(Indent, ' ');
    size_t column = Indent;
    for (size_t at = 0; at < words.size();) {
        const size_t end = std::min(words.find(' ', at), words.size());
        const std::string word = words.substr(at, end - at);
        // From column 70 a word of 5 fits exactly (70 + 1 + 5 = 76) and one of 6 wraps. A word too
        // long for any line is put on a line of its own, as the start of a line never wraps.
        if (column > Indent && column + 1 + word.size() > Width) {
            text += "\n" + std::string(Indent, ' ');
            column = Indent;
        } else if (column > Indent) {
            text += ' ';
            ++column;
        }
        text += word;
        column += word.size();
        // After the last word this lies past the end of the text, which stops the loop.
        at = end + 1;
    }
    return text + "\n";
}

} // namespace

// The drill names and the kinds that default to the standard receiver are asked of judging, so
// those follow its tables; the other values, ranges and defaults are fixed text to be kept in step
// with the checks by hand.
std::string UsageText() {
    return "Usage: vantorel [OPTION]...\n"
           "Instrument-flight trainer for ADF and VOR intercepts.\n"
           "\n"
           "  --adapter=NAME     vga (default), ega or hercules; cga, mcga, ega64,\n"
           "                     egamono, ibm8514, att400, pc3270 or none show the\n"
           "                     unsupported-adapter notice\n"
           "  --video=BACK-END   window (default) or headless\n"
           "  --keys=SCRIPT      keys typed ahead: characters and key names (Enter,\n"
           "                     Esc, Space, F1...), code:N, TOKEN*N to repeat, wait:N\n"
           "                     for N keyboard polls (one a pass in flight), shot:FILE\n"
           "                     for a PNG, place:X,Y,HEADING to put the aircraft\n"
           "                     there (mark:X,Y marks the map), e.g. \"Enter 8*5 6\n"
           "                     wait:100 Esc\"; headless, the script's end presses Esc\n"
           "  --screenshot=FILE  a PNG of the last screen, written when graphics mode\n"
           "                     ends\n"
           "  --trace=FILE       a CSV flight log, one row per pass; \"-\" for standard\n"
           "                     output (the console's text then goes to standard\n"
           "                     error)\n"
           "  --pass-rate=N      main-loop passes a second in a window, 0 (unpaced) to\n"
           "                     100000; 120 by default\n"
           "  --fullscreen[=1]   start fullscreen; --fullscreen=0 in a window (default)\n"
           "  --phosphor=COLOUR  the Hercules screen's colour: green (default), amber\n"
           "                     or white\n" +
           HelpEntry("--drill=KIND",
                     "fly a graded drill from a random start: " + judging::DrillNamesText() +
                         "; none (default) for a free flight") +
           "  --seed=N           the drill's start or the random wind, so that it can\n"
           "                     be flown again exactly (drawn and shown when not\n"
           "                     given)\n"
           "  --wind=FROM/KNOTS  a wind from FROM degrees (0 to 360) at KNOTS (0 to\n"
           "                     50), e.g. 240/15; calm (default); random: drawn from\n"
           "                     the seed and told when the flight ends\n" +
           HelpEntry("--vor=RECEIVER",
                     "classic: off both windows the VOR holds its last needle and flag; "
                     "standard: pegged, FROM or TO by the nearer side, NAV abeam; by default "
                     "standard for " +
                         judging::StandardReceiverKindsText() + ", classic otherwise") +
           "  --panel=DISPLAYS   classic (default): the VOR and the ADF; hsi: an HSI in\n"
           "                     the VOR's place; rmi: an RMI in the ADF's; hsi,rmi\n"
           "  --hood[=1]         instruments only: the map shows no aircraft while\n"
           "                     flying, and the track flown when the flight ends\n"
           "  --link=FILE        the flight as a link, written when it ends: its\n"
           "                     settings and keys, to be replayed here or on the web\n"
           "                     page\n"
           "  --logbook=FILE     the logbook a row is added to after every drill; none\n"
           "                     for none; ~/.local/share/vantorel/logbook.csv by\n"
           "                     default (under XDG_DATA_HOME when that is set)\n"
           "  --replay=FLIGHT    show a flight again from its log or its link (a FILE\n"
           "                     holding either, or the link itself);\n"
           "                     keys: Space stop/go, + - speed, Right one pass, Home,\n"
           "                     End, Esc\n"
           "  -h, --help         show this summary and exit\n"
           "  -V, --version      show the version and exit\n"
           "\n"
           "Each option may also be set by its variable in the environment (--pass-rate\n"
           "by VANTOREL_PASS_RATE and so on); an option given wins over its variable.\n"
           "Exit status: 0 when the flight ends normally, 2 for a setting that can't be\n"
           "used, no display to open, or a file that could not be written.\n";
}

} // namespace shell
