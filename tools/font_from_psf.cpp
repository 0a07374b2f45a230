// Build-time converter: reads console fonts 8 pixels wide in PSF form (version 1 or 2,
// optionally gzipped), all 8 or all 16 rows high, and writes a C++ source holding 256 glyphs in
// code page 437 order (Font8x8 or Font8x16), so the program carries its text fonts and reads
// no file at run time. Each character is taken from the first font that has it.
//
// usage: font_from_psf FONT.psf[.gz]... OUTPUT.cpp

#include "../platform/console/cp437.h"

#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

[[noreturn]] void Fail(const std::string& why) {
    std::fprintf(stderr, "font_from_psf: %s\n", why.c_str());
    std::exit(1);
}

std::vector<uint8_t> ReadAll(const char* path) {
    gzFile f = gzopen(path, "rb");
    if (!f) Fail(std::string("cannot open ") + path);
    std::vector<uint8_t> data;
    uint8_t buf[4096];
    int n;
    while ((n = gzread(f, buf, sizeof buf)) > 0) data.insert(data.end(), buf, buf + n);
    gzclose(f);
    return data;
}

struct Font {
    std::vector<uint8_t> data;
    unsigned height = 0;
    std::vector<const uint8_t*> glyphs;
    std::map<char32_t, size_t> byCodePoint;
};

void ParsePsf1(Font& font) {
    const std::vector<uint8_t>& d = font.data;
    const int mode = d[2];
    font.height = d[3];
    if (font.height != 8 && font.height != 16) Fail("the font is not 8 or 16 pixels high");
    const size_t count = (mode & 1) ? 512 : 256, size = font.height;
    if (d.size() < 4 + count * size) Fail("the font file is cut short");
    for (size_t i = 0; i < count; ++i) font.glyphs.push_back(&d[4 + i * size]);
    if (mode & 6) {
        size_t pos = 4 + count * size, glyph = 0;
        bool inSequence = false;
        while (pos + 1 < d.size() && glyph < count) {
            const unsigned v = d[pos] | (d[pos + 1] << 8);
            pos += 2;
            if (v == 0xFFFF) {
                ++glyph;
                inSequence = false;
            } else if (v == 0xFFFE) {
                inSequence = true;
            } else if (!inSequence) {
                font.byCodePoint.emplace(v, glyph);
            }
        }
    }
}

uint32_t Le32(const std::vector<uint8_t>& d, size_t at) {
    return d[at] | (d[at + 1] << 8) | (d[at + 2] << 16) | (uint32_t(d[at + 3]) << 24);
}

void ParsePsf2(Font& font) {
    const std::vector<uint8_t>& d = font.data;
    const uint32_t headerSize = Le32(d, 8), flags = Le32(d, 12), count = Le32(d, 16),
                   charSize = Le32(d, 20), height = Le32(d, 24), width = Le32(d, 28);
    if ((height != 8 && height != 16) || width != 8 || charSize != height)
        Fail("the font is not 8x8 or 8x16");
    font.height = height;
    if (d.size() < headerSize + size_t(count) * charSize) Fail("the font file is cut short");
    for (uint32_t i = 0; i < count; ++i) font.glyphs.push_back(&d[headerSize + i * charSize]);
    if (flags & 1) {
        size_t pos = headerSize + size_t(count) * charSize, glyph = 0;
        bool inSequence = false;
        while (pos < d.size() && glyph < count) {
            const uint8_t b = d[pos];
            if (b == 0xFF) {
                ++glyph, ++pos, inSequence = false;
                continue;
            }
            if (b == 0xFE) {
                ++pos, inSequence = true;
                continue;
            }
            // One UTF-8 sequence.
            int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
            char32_t cp = extra == 0 ? b : (b & (0x3F >> extra));
            ++pos;
            for (int i = 0; i < extra && pos < d.size(); ++i) cp = (cp << 6) | (d[pos++] & 0x3F);
            if (!inSequence) font.byCodePoint.emplace(cp, glyph);
        }
    }
}

Font ReadFont(const char* path) {
    Font font;
    font.data = ReadAll(path);
    const std::vector<uint8_t>& data = font.data;
    if (data.size() >= 4 && data[0] == 0x36 && data[1] == 0x04)
        ParsePsf1(font);
    else if (data.size() >= 32 && Le32(data, 0) == 0x864AB572)
        ParsePsf2(font);
    else
        Fail(std::string(path) + " is not a PSF font");
    return font;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) Fail("usage: font_from_psf FONT.psf[.gz]... OUTPUT.cpp");
    const char* output = argv[argc - 1];
    std::vector<Font> fonts;
    for (int i = 1; i < argc - 1; ++i) fonts.push_back(ReadFont(argv[i]));
    const unsigned height = fonts[0].height;
    for (const Font& f : fonts)
        if (f.height != height) Fail("the fonts are not all of one height");
    const std::string name = "Font8x" + std::to_string(height);

    std::ofstream out(output);
    out << "// Generated at build time from";
    for (int i = 1; i < argc - 1; ++i) out << " " << argv[i];
    out << "; do not edit.\n"
        << "#include \"platform/screen/font8x" << height << ".h\"\n\n"
        << "namespace platform {\n\nconst uint8_t " << name << "[256][" << height << "] = {\n";
    for (int code = 0; code < 256; ++code) {
        const uint8_t* glyph = nullptr;
        const char32_t cp = platform::Cp437ToUnicode[code];
        // Code 0 and the space are blank; everything else is looked up by its character,
        // falling back to the glyph at the same position of a font that has no table.
        for (const Font& font : fonts) {
            if (glyph || code == 0 || code == 32) break;
            if (auto it = font.byCodePoint.find(cp); it != font.byCodePoint.end())
                glyph = font.glyphs[it->second];
            else if (font.byCodePoint.empty() && size_t(code) < font.glyphs.size())
                glyph = font.glyphs[code];
        }
        out << "    {";
        for (unsigned row = 0; row < height; ++row) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "0x%02X", glyph ? glyph[row] : 0);
            out << hex << (row + 1 < height ? ", " : "");
        }
        out << "}, // " << code << "\n";
    }
    out << "};\n\n} // namespace platform\n";
    if (!out) Fail(std::string("cannot write ") + output);
    return 0;
}
