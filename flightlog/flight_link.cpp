#include "flightlog/flight_link.h"

#include "judging/drill_kinds.h"

#include <array>
#include <charconv>
#include <cstdio>

namespace flightlog {

namespace {

// The bytes after the format byte: the adapter, the drill (0 none, else its kind's place in the
// table of kinds, judging/drill_kinds.h, plus 1) and its seed, the wind's FROM and KNOTS, the flags
// (the standard receiver, a hidden wind, the HSI, the RMI, the hood, placings, marks: links of
// before the panels have none of the last five, and show the classic panel with the aircraft on
// the map) and, for a hidden wind without a drill, the wind's seed, the pass rate, the number of
// keys and the keys; with placings, their number and the placings; with marks, their number and
// the marks; then a CRC-32 of every byte before it, format byte included. Numbers are unsigned
// LEB128. A key is one number, (passes since the last key - 1) * 16 + its place in CommonCodes,
// or + 15 and its code in the next byte. A placing is four: the passes since the last placing -
// 1, x and y zigzagged (0, -1, 1, -2... as 0, 1, 2, 3...), and its heading + 1 or 0 for none; a
// mark three, its passes, x and y likewise. A flight without the hood, placings and marks has the
// bytes it had before them.
constexpr std::array<uint8_t, 15> CommonCodes = {'8', '2', '4', '6', '5', '0', ' ', '+',
                                                 '-', '=', 27,  0,   13,  72,  80};
constexpr uint8_t OtherCode = 15;
constexpr uint8_t StandardReceiver = 1, WindHidden = 2, HsiPanel = 4, RmiPanel = 8, Hood = 16,
                  Placings = 32, Marks = 64;
constexpr uint8_t KnownFlags =
    StandardReceiver | WindHidden | HsiPanel | RmiPanel | Hood | Placings | Marks;
// A placing's map units either way, as the key script's mark:X,Y and place:X,Y,H take them.
constexpr uint64_t MostPlacingUnits = 32767;
constexpr uint8_t EscCode = 27;
constexpr std::string_view Marker = "flight=";
constexpr std::string_view HashMarker = "#flight="; // as it stands after a page's address
constexpr std::string_view Alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

uint32_t Crc32(const std::string& bytes) {
    uint32_t crc = 0xFFFFFFFFu;
    for (const char c : bytes) {
        crc ^= uint8_t(c);
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void PutNumber(std::string& out, uint64_t n) {
    while (n >= 0x80) {
        out.push_back(char(0x80 | (n & 0x7F)));
        n >>= 7;
    }
    out.push_back(char(n));
}

uint64_t Zigzag(int64_t v) {
    return v < 0 ? (uint64_t(-(v + 1)) << 1) | 1 : uint64_t(v) << 1;
}

int64_t Unzigzag(uint64_t n) {
    return n & 1 ? -int64_t(n >> 1) - 1 : int64_t(n >> 1);
}

std::string Base64Url(const std::string& bytes) {
    std::string text;
    uint32_t bits = 0;
    int count = 0;
    for (const char c : bytes) {
        bits = (bits << 8) | uint8_t(c);
        count += 8;
        while (count >= 6) text.push_back(Alphabet[(bits >> (count -= 6)) & 63]);
    }
    if (count > 0) text.push_back(Alphabet[(bits << (6 - count)) & 63]);
    return text;
}

bool FromBase64Url(std::string_view text, std::string& bytes) {
    uint32_t bits = 0;
    int count = 0;
    for (const char c : text) {
        const size_t v = Alphabet.find(c);
        if (v == std::string_view::npos) return false;
        bits = (bits << 6) | uint32_t(v);
        count += 6;
        if (count >= 8) bytes.push_back(char((bits >> (count -= 8)) & 0xFF));
    }
    // Bits left over filled the last character (or the link was cut short: its check says).
    return true;
}

// Takes the bytes of a link one field at a time; any read past the end fails them all.
struct Reader {
    std::string_view bytes;
    bool ok = true;

    uint8_t Byte() {
        if (bytes.empty()) return ok = false, 0;
        const uint8_t b = uint8_t(bytes[0]);
        bytes.remove_prefix(1);
        return b;
    }
    uint64_t Number() {
        uint64_t n = 0;
        for (int shift = 0; ok; shift += 7) {
            const uint8_t b = Byte();
            if (shift == 63 && b > 1) return ok = false, 0; // beyond 64 bits
            n |= uint64_t(b & 0x7F) << shift;
            if (!(b & 0x80)) return n; // at shift 63 always, b being 0 or 1 there
        }
        return 0;
    }
};

// Events after the keys, each in a pass after the one before it and none after the flight: their
// number, then for each the passes since the one before - 1 and `fields` numbers, which take
// reads the rest of (false: out of range). What is wrong with them, empty for nothing.
template <typename Take>
std::string ReadEvents(Reader& in, const FlightLink& l, const char* what, size_t fields,
                       Take take) {
    const auto says = [&](const char* how) { return std::string("its ") + what + how; };
    const uint64_t count = in.Number();
    // A byte a number at least.
    if (!in.ok || count == 0 || count > in.bytes.size() / (fields + 1))
        return says(" are cut short");
    uint64_t pass = 0;
    for (uint64_t i = 0; i < count; ++i) {
        const uint64_t gap = in.Number() + 1;
        uint64_t n[3] = {};
        for (size_t f = 0; f < fields; ++f) n[f] = in.Number();
        if (!in.ok) return says(" are cut short");
        if (gap == 0) return says(" are out of order"); // one pass, one of each
        if (pass + gap < pass || pass + gap > l.keys.back().pass)
            return says(" go on after its flight");
        pass += gap;
        if (!take(pass, n)) return says(" are out of range");
    }
    return {};
}

// The other way: the events' count, then each one's gap from the one before and its fields
// as put() writes them; nothing when there are none.
template <typename Event, typename Put>
void PutEvents(std::string& bytes, const std::vector<Event>& events, Put put) {
    if (events.empty()) return;
    PutNumber(bytes, events.size());
    uint64_t last = 0;
    for (const Event& e : events) {
        PutNumber(bytes, e.pass - last - 1);
        put(e);
        last = e.pass;
    }
}

bool InMapUnits(uint64_t zigzagged) {
    return zigzagged <= 2 * MostPlacingUnits + 1;
}

} // namespace

std::string LinkFragment(const FlightLink& link) {
    std::string bytes(1, char(LinkFormat));
    bytes.push_back(link.adapter);
    const uint8_t drill = link.drill ? uint8_t(size_t(*link.drill) + 1) : 0;
    bytes.push_back(char(drill));
    if (drill) PutNumber(bytes, link.seed);
    PutNumber(bytes, uint64_t(link.wind.from));
    PutNumber(bytes, uint64_t(link.wind.knots));
    const bool hidden = link.windHidden && !link.wind.Calm();
    bytes.push_back(char((link.receiver == model::VorReceiver::Standard ? StandardReceiver : 0) |
                         (hidden ? WindHidden : 0) | (link.panel.hsi ? HsiPanel : 0) |
                         (link.panel.rmi ? RmiPanel : 0) | (link.hood ? Hood : 0) |
                         (link.placements.empty() ? 0 : Placings) |
                         (link.marks.empty() ? 0 : Marks)));
    if (hidden && !drill) PutNumber(bytes, link.seed);
    PutNumber(bytes, uint64_t(link.passRate));
    PutNumber(bytes, link.keys.size());
    uint64_t last = 0;
    for (const LinkedKey& k : link.keys) {
        uint8_t place = OtherCode;
        for (size_t i = 0; i < CommonCodes.size(); ++i)
            if (CommonCodes[i] == k.code) place = uint8_t(i);
        // Passes follow each other, so a gap is at least 1; no flight has one of 2^60 passes.
        PutNumber(bytes, ((k.pass - last - 1) << 4) | place);
        if (place == OtherCode) bytes.push_back(char(k.code));
        last = k.pass;
    }
    PutEvents(bytes, link.placements, [&](const LinkedPlacement& p) {
        PutNumber(bytes, Zigzag(p.placement.x));
        PutNumber(bytes, Zigzag(p.placement.y));
        PutNumber(bytes, p.placement.heading ? uint64_t(*p.placement.heading) + 1 : 0);
    });
    PutEvents(bytes, link.marks, [&](const model::PointerMark& m) {
        PutNumber(bytes, Zigzag(m.x));
        PutNumber(bytes, Zigzag(m.y));
    });
    const uint32_t crc = Crc32(bytes);
    for (int i = 0; i < 4; ++i) bytes.push_back(char(crc >> (8 * i)));
    return std::string(HashMarker) + std::to_string(LinkFormat) + "." + Base64Url(bytes);
}

bool IsLink(std::string_view text) {
    return text.starts_with(Marker) || text.find(HashMarker) != text.npos;
}

bool ReadLink(std::string_view text, FlightLink& link, std::string& error) {
    // As copied from a file or a message, perhaps with a line end.
    while (!text.empty() && std::string_view(" \t\r\n").find(text.back()) != text.npos)
        text.remove_suffix(1);
    const size_t hash = text.find(HashMarker);
    if (hash != text.npos) text.remove_prefix(hash + 1);
    if (!text.starts_with(Marker)) {
        error = "not a link: it has no #flight=";
        return false;
    }
    text.remove_prefix(Marker.size());
    const size_t dot = text.find('.');
    int format = 0;
    const std::string_view number = text.substr(0, dot);
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), format);
    if (dot == text.npos || number.empty() || ec != std::errc() ||
        end != number.data() + number.size()) {
        error = "the link is damaged: its format number is missing";
        return false;
    }
    if (format != LinkFormat) {
        error = "the link comes from another version of Vantorel: it is of format " +
                std::string(number) + ", this version reads format " + std::to_string(LinkFormat);
        return false;
    }
    std::string bytes;
    if (!FromBase64Url(text.substr(dot + 1), bytes)) {
        error = "the link is damaged: it holds characters no link has";
        return false;
    }
    if (bytes.size() < 5) {
        error = "the link is damaged: it is cut short";
        return false;
    }
    uint32_t crc = 0;
    for (int i = 0; i < 4; ++i) crc |= uint32_t(uint8_t(bytes[bytes.size() - 4 + i])) << (8 * i);
    bytes.resize(bytes.size() - 4);
    if (Crc32(bytes) != crc) {
        error = "the link is damaged: its check does not match (copy it again, whole)";
        return false;
    }

    // The check matched: what follows fails only for a link made wrongly.
    Reader in{bytes};
    FlightLink l;
    const uint8_t formatByte = in.Byte();
    l.adapter = char(in.Byte());
    const uint8_t drill = in.Byte();
    const bool known = drill > 0 && judging::IsDrillKind(model::DrillKind(drill - 1));
    if (known) {
        l.drill = model::DrillKind(drill - 1);
        l.seed = in.Number();
    }
    const uint64_t windFrom = in.Number(), windKnots = in.Number();
    const uint8_t flags = in.Byte();
    if (flags & WindHidden && !drill) l.seed = in.Number();
    const uint64_t passRate = in.Number();
    const uint64_t count = in.Number();
    std::string wrong;
    if (!in.ok || formatByte != LinkFormat)
        wrong = "its settings are cut short";
    else if (l.adapter != 'v' && l.adapter != 'e' && l.adapter != 'h')
        wrong = "its adapter is none of VGA, EGA and Hercules";
    else if (drill > 0 && !known)
        wrong = "its drill is of no known kind";
    else if (windFrom < 1 || windFrom > 360 || windKnots > uint64_t(model::MostWindKnots) ||
             (windKnots == 0 && flags & WindHidden))
        wrong = "its wind is out of range";
    else if (flags & ~KnownFlags)
        wrong = "its VOR receiver, panel or hood is of no known kind";
    else if (passRate > uint64_t(LinkMaxPassRate))
        wrong = "its pass rate is out of range";
    else if (count == 0 || count > in.bytes.size()) // every key takes a byte at least
        wrong = "its keys are cut short";
    l.wind = {int(windFrom), int(windKnots)};
    l.windHidden = flags & WindHidden;
    l.receiver =
        flags & StandardReceiver ? model::VorReceiver::Standard : model::VorReceiver::Classic;
    l.panel = {bool(flags & HsiPanel), bool(flags & RmiPanel)};
    l.passRate = int(passRate);
    l.hood = flags & Hood;
    uint64_t pass = 0;
    for (uint64_t i = 0; wrong.empty() && i < count; ++i) {
        const uint64_t packed = in.Number();
        const uint8_t place = packed & 15;
        const uint8_t code = place == OtherCode ? in.Byte() : CommonCodes[place];
        const uint64_t gap = (packed >> 4) + 1;
        if (!in.ok || pass + gap < pass) {
            wrong = "its keys are cut short";
        } else if (code == EscCode && i + 1 < count) {
            wrong = "its flight ends before its last key";
        } else {
            pass += gap;
            l.keys.push_back({pass, code});
        }
    }
    if (wrong.empty() && l.keys.back().code != EscCode) wrong = "its flight has no end (no Esc)";
    if (wrong.empty() && flags & Placings)
        wrong = ReadEvents(in, l, "placings", 3, [&](uint64_t pass, const uint64_t* n) {
            if (!InMapUnits(n[0]) || !InMapUnits(n[1]) || n[2] > 360) return false;
            model::Placement p{int(Unzigzag(n[0])), int(Unzigzag(n[1])), std::nullopt};
            if (n[2]) p.heading = int(n[2] - 1);
            l.placements.push_back({pass, p});
            return true;
        });
    if (wrong.empty() && flags & Marks)
        wrong = ReadEvents(in, l, "marks", 2, [&](uint64_t pass, const uint64_t* n) {
            if (!InMapUnits(n[0]) || !InMapUnits(n[1])) return false;
            l.marks.push_back({pass, int(Unzigzag(n[0])), int(Unzigzag(n[1]))});
            return true;
        });
    if (wrong.empty() && !in.bytes.empty()) wrong = "it holds more than a flight";
    if (!wrong.empty()) {
        error = "the link is damaged: " + wrong;
        return false;
    }
    link = std::move(l);
    return true;
}

std::optional<std::string> LinkInFile(const std::string& path) {
    if (path == "-") return std::nullopt; // standard input is read once, by the log's reader
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return std::nullopt;
    // A link is one line; a log's first line is its header, shorter than this.
    std::string text(4096, '\0');
    text.resize(std::fread(text.data(), 1, text.size(), file));
    const bool link = IsLink(std::string_view(text).substr(0, text.find('\n')));
    char buffer[4096];
    for (size_t n; link && (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
        text.append(buffer, n);
    const bool read = !std::ferror(file);
    std::fclose(file);
    if (!link || !read) return std::nullopt;
    return text;
}

} // namespace flightlog
