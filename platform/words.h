#pragma once
// Words as the programs take them from the user and show them back in a message. Header only,
// so that the debrief, which links nothing of the platform, takes them as the trainer does.

#include <getopt.h>

#include <cstdio>
#include <string>
#include <string_view>

namespace platform {

// Whether a value given is the word (written in lower case), in any case: "VGA" is as clear as
// "vga".
inline bool SameWord(std::string_view given, std::string_view word) {
    if (given.size() != word.size()) return false;
    for (size_t i = 0; i < given.size(); ++i) {
        const char c = given[i] >= 'A' && given[i] <= 'Z' ? char(given[i] - 'A' + 'a') : given[i];
        if (c != word[i]) return false;
    }
    return true;
}

// A command-line argument as a one-line message shows it: in single quotes, control bytes as
// \xNN.
inline std::string ShownArgument(std::string_view arg) {
    std::string out = "'";
    for (const char c : arg) {
        if (static_cast<unsigned char>(c) >= 32 && c != 127) {
            out += c;
            continue;
        }
        char hex[5];
        std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned char>(c));
        out += hex;
    }
    return out + "'";
}

// An unknown long option given as arg ("--colour=red"), or a prefix of more than one of
// longOptions (getopt's, ended by a null name): the message that says which.
inline std::string UnknownLongOption(std::string_view arg, const option* longOptions) {
    const std::string_view name = arg.substr(2, arg.find('=') - 2);
    std::string matches;
    int count = 0;
    for (const option* o = longOptions; o->name; ++o) {
        if (std::string_view(o->name).substr(0, name.size()) != name) continue;
        matches += std::string(count++ ? ", --" : "--") + o->name;
    }
    const std::string shown = ShownArgument("--" + std::string(name));
    if (count > 1) return "ambiguous option " + shown + " (" + matches + ")";
    return "unknown option " + shown;
}

} // namespace platform
