// Reading a key script: white-space separated tokens, each a key, a pause or a screenshot,
// optionally repeated. Names are matched in any case; a single character stands for itself.
#include "platform/input/key_script.h"

#include "platform/backend.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace platform {

namespace {

// A first code of 0 marks a two-code key only together with a nonzero second; KeyItem counts the
// codes by that rule.
struct NamedKey {
    std::string_view name;
    uint8_t first, second; // second: the scan code of a two-code key, 0 for one code
};

// Searched from top to bottom by ParseToken after single characters have been dealt with, so a
// name here needs at least two characters to be reachable for printable keys.
constexpr NamedKey NamedKeys[] = {
    {"Enter", 13, 0}, {"Esc", 27, 0},  {"Space", 32, 0}, {"Tab", 9, 0},   {"Backspace", 8, 0},
    {"F1", 0, 59},    {"F2", 0, 60},   {"F3", 0, 61},    {"F4", 0, 62},   {"F5", 0, 63},
    {"F6", 0, 64},    {"F7", 0, 65},   {"F8", 0, 66},    {"F9", 0, 67},   {"F10", 0, 68},
    {"F11", 0, 133},  {"F12", 0, 134}, {"Up", 0, 72},    {"Down", 0, 80}, {"Left", 0, 75},
    {"Right", 0, 77}, {"Home", 0, 71}, {"End", 0, 79},   {"PgUp", 0, 73}, {"PgDn", 0, 81},
    {"Ins", 0, 82},   {"Del", 0, 83},
};

// Written by hand, so a key added to NamedKeys or a new prefix in ParseToken has to be added here
// too.
constexpr std::string_view Accepted =
    "use one character, Enter, Esc, Space, Tab, Backspace, F1-F12, Up, Down, Left, Right, "
    "Home, End, PgUp, PgDn, Ins, Del, Pause, code:N (0-255), wait:N, shot:PATH, mark:X,Y or "
    "place:X,Y,HEADING, each optionally followed by *N";

// The range texts are built from the same constants the parser checks against, so a changed limit
// changes its message as well.
const std::string RepeatRange = "*N takes a number from 1 to " + std::to_string(MostRepeats);
const std::string PollRange =
    "wait:N takes a whole number of polls from 0 to " + std::to_string(MostPolls);

const std::string MapUnitRange = "whole map units east and south of the station, -" +
                                 std::to_string(MostMapUnits) + " to " +
                                 std::to_string(MostMapUnits);
const std::string MarkForm = "mark:X,Y takes " + MapUnitRange + ", as in mark:120,-40";
const std::string PlaceForm = "place:X,Y,HEADING takes " + MapUnitRange +
                              " and the compass heading, 0 to 360, as in "
                              "place:120,-40,090";

// Does not depend on the locale, and takes negative char values, which isspace does not.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Folds ASCII letters only; other bytes must match exactly.
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

// The prefix matches in any case, but the text after it is left alone: "SHOT:A.png" keeps the path
// "A.png".
bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && SameName(text.substr(0, prefix.size()), prefix);
}

// Empty text is no number, which is what refuses "code:" and a trailing star with nothing after
// it.
bool AllDigits(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// A whole number written in decimal digits only; one too large for 64 bits is UINT64_MAX, past
// every limit.
bool ParseNumber(std::string_view text, uint64_t& value) {
    // Signs and blanks are refused here, so running out of range is the one way from_chars can
    // still fail. On a false return the value is left as it was.
    if (!AllDigits(text)) return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars does not store a result when the number is too large, so the value has to be set
    // here for the callers' limit checks to refuse it.
    if (ec == std::errc::result_out_of_range) value = UINT64_MAX;
    return true;
}

// Whole numbers separated by commas, each with an optional minus sign: exactly `count` of
// them, each at most `most` either way.
bool ParseNumbers(std::string_view text, int count, int most, int* values) {
    for (int i = 0; i < count; ++i) {
        // The last field takes all the remaining text. With a count of 2, "1,2,3" leaves "2,3" as
        // the last field, and its comma fails the digit test.
        const size_t comma = i + 1 < count ? text.find(',') : text.size();
        if (comma == std::string_view::npos) return false;
        std::string_view field = text.substr(0, comma);
        const bool negative = !field.empty() && field[0] == '-';
        if (negative) field.remove_prefix(1);
        uint64_t n = 0;
        // The limit is checked before the conversion to int, so the narrowed value and its
        // negative both fit.
        if (!ParseNumber(field, n) || n > uint64_t(most)) return false;
        values[i] = negative ? -int(n) : int(n);
        // After the last field comma equals the text's size, and one more would run past the end;
        // min stops it there.
        text.remove_prefix(std::min(comma + 1, text.size()));
    }
    return true;
}

// mark:X,Y or place:X,Y,HEADING, a gesture of the pointer in map units.
bool ParsePointer(std::string_view token, ScriptItem& s, std::string& error) {
    const bool place = StartsWith(token, "place:");
    int v[3] = {0, 0, 0};
    // The heading passes through the map unit limit like the coordinates and is then narrowed to 0
    // to 360.
    if (!ParseNumbers(token.substr(place ? 6 : 5), place ? 3 : 2, MostMapUnits, v) ||
        (place && (v[2] < 0 || v[2] > 360))) {
        error = detail::Quoted(token) +
                (place ? " is not a placing: " + PlaceForm : " is not a mark: " + MarkForm);
        return false;
    }
    s = ScriptItem{};
    s.kind = ScriptItem::Kind::Pointer;
    s.pointer.kind = place ? PointerGesture::Kind::Place : PointerGesture::Kind::Mark;
    s.pointer.x = v[0];
    s.pointer.y = v[1];
    // North has two spellings, 0 and 360, and is kept as 360; 090 is kept as 90.
    if (place) s.pointer.heading = v[2] == 0 ? 360 : v[2];
    return true;
}

// One token without its repeat count.
bool ParseToken(std::string_view token, ScriptItem& s, std::string& error) {
    const std::string quoted = detail::Quoted(token);
    if (token.size() == 1) {
        const auto c = static_cast<unsigned char>(token[0]);
        // Digits and punctuation count as keys too: "5" is the key 5. Any other single byte falls
        // through and ends as an unknown key.
        if (c > 32 && c < 127) {
            s = KeyItem(c, 0);
            return true;
        }
    }
    for (const NamedKey& k : NamedKeys) {
        if (!SameName(token, k.name)) continue;
        s = KeyItem(k.first, k.second);
        return true;
    }
    // Not a keystroke: the keyboard's own handling stops the program (keyboard.h).
    if (SameName(token, "Pause")) {
        s = ScriptItem{};
        s.kind = ScriptItem::Kind::Pause;
        return true;
    }
    uint64_t n = 0;
    if (StartsWith(token, "code:")) {
        // An oversized number arrives as UINT64_MAX and fails the same test as 256.
        if (!ParseNumber(token.substr(5), n) || n > 255) {
            error = quoted + " is not a code: code:N takes a number from 0 to 255";
            return false;
        }
        // The second code is 0, so code:0 is a single code 0 and not the start of a two-code key.
        s = KeyItem(uint8_t(n), 0);
        return true;
    }
    if (StartsWith(token, "wait:")) {
        if (!ParseNumber(token.substr(5), n)) {
            error = quoted + " is not a pause: " + PollRange;
            return false;
        }
        if (n > MostPolls) {
            error = quoted + " waits too long: " + PollRange;
            return false;
        }
        s = WaitItem(n);
        return true;
    }
    if (StartsWith(token, "shot:")) {
        // Also reached by "shot:*3", whose count has been cut off by then.
        if (token.size() == 5) {
            error = quoted + " has no path: shot:PATH names the PNG file to write";
            return false;
        }
        s = ScriptItem{};
        s.kind = ScriptItem::Kind::Shot;
        s.path = std::string(token.substr(5));
        return true;
    }
    if (StartsWith(token, "mark:") || StartsWith(token, "place:"))
        return ParsePointer(token, s, error);
    error = quoted + " is not a key; " + std::string(Accepted);
    return false;
}

} // namespace

ScriptItem KeyItem(uint8_t first, uint8_t second) {
    ScriptItem s;
    s.kind = ScriptItem::Kind::Key;
    s.codes[0] = first;
    s.codes[1] = second;
    // F1 (0, 59) has two codes, Enter (13, 0) one, and code:0 (0, 0) one.
    s.codeCount = first == 0 && second != 0 ? 2 : 1;
    return s;
}

ScriptItem WaitItem(uint64_t polls) {
    ScriptItem s;
    s.kind = ScriptItem::Kind::Wait;
    s.polls = polls;
    return s;
}

std::string detail::Quoted(std::string_view value) {
    std::string out = "\"";
    for (char c : value) {
        // Without the unsigned cast a byte above 127 could be negative and print as more than two
        // hex digits; 0xE9 becomes \xE9.
        const auto u = static_cast<unsigned char>(c);
        if (u < 32 || u >= 127) {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", u);
            out += hex;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// The first bad token ends the reading with its message in error, and no items are returned. Empty
// or blank text is a valid script with no items.
std::optional<std::vector<ScriptItem>> ParseKeyScript(std::string_view text, std::string& error) {
    std::vector<ScriptItem> items;
    size_t at = 0;
    while (at < text.size()) {
        if (IsSpace(text[at])) {
            ++at;
            continue;
        }
        size_t end = at;
        while (end < text.size() && !IsSpace(text[end])) ++end;
        const std::string_view token = text.substr(at, end - at);
        at = end;

        // TOKEN*N: the count follows the last star. A lone "*" is the star key, and in a
        // shot path a star followed by anything but digits belongs to the path.
        std::string_view base = token;
        uint64_t repeat = 1;
        const size_t star = token.rfind('*');
        // A star in first place is never a repeat mark: "**3" is the star key three times, while
        // "*3" goes whole to ParseToken and is refused.
        if (star != std::string_view::npos && star > 0) {
            const std::string_view count = token.substr(star + 1);
            if (ParseNumber(count, repeat)) {
                if (repeat == 0) {
                    error = detail::Quoted(token) + " repeats nothing: " + RepeatRange;
                    return std::nullopt;
                }
                if (repeat > MostRepeats) {
                    error = detail::Quoted(token) + " repeats too often: " + RepeatRange;
                    return std::nullopt;
                }
                // Digits after the last star are a count even in a path: "shot:a*2" writes to "a"
                // twice.
                base = token.substr(0, star);
            } else if (!StartsWith(token, "shot:")) {
                error = detail::Quoted(token) + " has a bad repeat: " + RepeatRange;
                return std::nullopt;
            } else {
                repeat = 1;
            }
        }
        ScriptItem s;
        if (!ParseToken(base, s, error)) return std::nullopt;
        // The wait and the repeat can each be within their limits while their product is not, so
        // the total is checked as well.
        if (s.kind == ScriptItem::Kind::Wait && s.polls * repeat > MostPolls) {
            error = detail::Quoted(token) + " waits too long: a token waits at most " +
                    std::to_string(MostPolls) + " polls in all";
            return std::nullopt;
        }
        // A repeated token stays one item with a count, so the list grows with the tokens and not
        // with their repeats.
        s.repeat = repeat;
        items.push_back(std::move(s));
    }
    return items;
}

} // namespace platform
