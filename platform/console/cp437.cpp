#include "platform/console/cp437.h"

namespace platform {

namespace {

// Characters code page 437 lacks, and the one a reader takes for each.
struct Stand {
    char32_t character;
    char code;
};
constexpr Stand Stands[] = {
    {0x00D7, 'x'},                                                               // multiplication
    {0x2010, '-'},  {0x2011, '-'},  {0x2012, '-'}, {0x2013, '-'}, {0x2014, '-'}, // hyphens, dashes
    {0x2212, '-'},                                                               // minus
    {0x2018, '\''}, {0x2019, '\''}, {0x201C, '"'}, {0x201D, '"'},                // curly quotes
};

constexpr char32_t Invalid = 0xFFFFFFFF;

// The next character of UTF-8 text at `at`, which moves past it; Invalid for a byte that begins
// none (that byte is passed over).
char32_t NextCharacter(std::string_view text, size_t& at) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned lead = byte(at++);
    if (lead < 0x80) return lead;
    const int more = lead >= 0xC2 && lead < 0xE0   ? 1
                     : lead >= 0xE0 && lead < 0xF0 ? 2
                     : lead >= 0xF0 && lead < 0xF5 ? 3
                                                   : -1;
    if (more < 0 || at + size_t(more) > text.size()) return Invalid;
    char32_t c = lead & (0x3F >> more);
    for (int i = 0; i < more; ++i) {
        if ((byte(at + size_t(i)) & 0xC0) != 0x80) return Invalid;
        c = (c << 6) | (byte(at + size_t(i)) & 0x3F);
    }
    at += size_t(more);
    return c;
}

} // namespace

std::string Cp437FromUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        const char32_t c = NextCharacter(text, at);
        char code = '?';
        // Control codes show pictures in the font, not the text; between them the sets agree.
        if (c >= 0x20 && c < 0x7F) {
            code = char(c);
        } else if (c >= 0x80 && c != Invalid) {
            for (int i = 128; i < 256; ++i)
                if (Cp437ToUnicode[i] == c) code = char(i);
            for (const Stand& s : Stands)
                if (s.character == c) code = s.code;
        }
        out += code;
    }
    return out;
}

} // namespace platform
