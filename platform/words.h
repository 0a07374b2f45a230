#pragma once
// Words as the programs take them from the user and show them back in a message. Header only,
// so that the debrief, which links nothing of the platform, takes them as the trainer does.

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

} // namespace platform
