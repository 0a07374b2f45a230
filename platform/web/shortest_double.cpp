#include "platform/web/shortest_double.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace platform {

namespace {

#ifdef __EMSCRIPTEN__
// The page reads a number's text with the browser's reader, which rounds to the nearest double
// as strtod does; strtod would bring the C library's reader of numbers, which works in long
// double, done in software there: 20 KB of the page.
// The text is a few ASCII characters: taken one by one, faster than a TextDecoder.
EM_JS(double, PageNumber, (const char* text, size_t length), {
    let s = "";
    for (let i = 0; i < length; ++i) s += String.fromCharCode(HEAPU8[text + i]);
    return Number(s);
});
#endif

// The value of a decimal number's whole text, [first, last): on the page without a copy of it,
// as every field of every log row comes this way.
double ValueOf(const char* first, const char* last) {
#ifdef __EMSCRIPTEN__
    return PageNumber(first, size_t(last - first));
#else
    return std::strtod(std::string(first, last).c_str(), nullptr);
#endif
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Whether text at [at, last) begins with word, in either case; at moves past it if so.
bool Takes(const char*& at, const char* last, const char* word) {
    const size_t n = std::strlen(word);
    if (size_t(last - at) < n) return false;
    for (size_t i = 0; i < n; ++i)
        if ((at[i] | 0x20) != word[i]) return false;
    at += n;
    return true;
}

// The value's digits without a point, and the power of ten of the last one.
struct Decimal {
    char digits[24];
    int count = 0;
    int exponent = 0;
};

// The p significant digits printf rounds to, as a Decimal.
Decimal Rounded(double v, int p) {
    char text[40];
    std::snprintf(text, sizeof text, "%.*e", p - 1, v);
    Decimal d;
    const char* at = text;
    for (; *at != 'e'; ++at)
        if (*at >= '0' && *at <= '9') d.digits[d.count++] = *at;
    d.exponent = std::atoi(at + 1) - (d.count - 1);
    return d;
}

double Value(const Decimal& d) {
    char text[40];
    std::memcpy(text, d.digits, size_t(d.count));
    const int n = std::snprintf(text + d.count, sizeof text - size_t(d.count), "e%d", d.exponent);
    return ValueOf(text, text + d.count + n);
}

// The last digit moved by step (+1 or -1); false when that changes the number of digits.
bool Step(Decimal& d, int step) {
    int i = d.count - 1;
    if (step > 0) {
        while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
        if (i < 0) return false;
        ++d.digits[i];
    } else {
        while (i >= 0 && d.digits[i] == '0') d.digits[i--] = '9';
        if (i < 0 || (i == 0 && d.digits[0] == '1' && d.count > 1)) return false;
        --d.digits[i];
    }
    return true;
}

// The p digits nearest v that read back as v, if any. Near a power of two the gap below is
// half the gap above, so the nearest rounding may miss where its neighbour hits.
bool ReadsBack(double v, int p, Decimal& out) {
    const Decimal d = Rounded(v, p);
    if (Value(d) == v) {
        out = d;
        return true;
    }
    for (const int step : {1, -1}) {
        Decimal n = d;
        if (Step(n, step) && Value(n) == v) {
            out = n;
            return true;
        }
    }
    return false;
}

// The fewest digits that read back as v; of several, the nearest. Whatever p digits can
// hold, p + 1 can: the fewest are found by halving the range. Most of a flight's values need
// 15 digits or more, so those are tried first (each try costs a printf and a reading back).
Decimal Shortest(double v) {
    Decimal best;
    if (!ReadsBack(v, 15, best)) {
        if (!ReadsBack(v, 16, best)) best = Rounded(v, 17); // 17 digits always read back
        return best;
    }
    int low = 1, high = 15;
    while (low < high) {
        const int mid = (low + high) / 2;
        Decimal d;
        if (ReadsBack(v, mid, d)) {
            best = d;
            high = mid;
        } else {
            low = mid + 1;
        }
    }
    return best;
}

// Trailing zeros go into the exponent: 1e+22 has one digit.
void Trim(Decimal& d) {
    while (d.count > 1 && d.digits[d.count - 1] == '0') {
        --d.count;
        ++d.exponent;
    }
}

// The text of value, its length.
int Write(char (&text)[400], double value) {
    int length = 0;
    if (std::isnan(value)) {
        length = std::snprintf(text, sizeof text, "%s", std::signbit(value) ? "-nan" : "nan");
    } else if (std::isinf(value)) {
        length = std::snprintf(text, sizeof text, "%s", value < 0 ? "-inf" : "inf");
    } else if (value == 0) {
        length = std::snprintf(text, sizeof text, "%s", std::signbit(value) ? "-0" : "0");
    } else {
        Decimal d = Shortest(std::fabs(value));
        Trim(d);
        const int point = d.count + d.exponent; // digits before the decimal point
        const int sciExponent = point - 1;
        const int sciLength =
            d.count + (d.count > 1 ? 1 : 0) + 2 + (std::abs(sciExponent) >= 100 ? 3 : 2);
        const int fixedLength = d.exponent >= 0 ? point : point > 0 ? d.count + 1 : 2 - d.exponent;
        char* at = text;
        if (value < 0) *at++ = '-';
        if (fixedLength <= sciLength) {
            if (d.exponent >= 0) {
                // A whole number is written exactly, as printf does.
                at += std::snprintf(at, sizeof text - 1, "%.0f", std::fabs(value));
            } else if (point > 0) {
                std::memcpy(at, d.digits, size_t(point));
                at += point;
                *at++ = '.';
                std::memcpy(at, d.digits + point, size_t(d.count - point));
                at += d.count - point;
            } else {
                *at++ = '0';
                *at++ = '.';
                for (int i = point; i < 0; ++i) *at++ = '0';
                std::memcpy(at, d.digits, size_t(d.count));
                at += d.count;
            }
        } else {
            *at++ = d.digits[0];
            if (d.count > 1) {
                *at++ = '.';
                std::memcpy(at, d.digits + 1, size_t(d.count - 1));
                at += d.count - 1;
            }
            at +=
                std::snprintf(at, 8, "e%c%02d", sciExponent < 0 ? '-' : '+', std::abs(sciExponent));
        }
        length = int(at - text);
    }
    return length;
}

// The text of values written lately, by their bits: a flight's log writes most of its values
// again from one pass to the next (the speed, the turn, the course).
struct Written {
    uint64_t bits = 0;
    int length = 0; // none yet
    char text[32];
};
thread_local Written recent[16];

} // namespace

char* WriteShortest(char* first, char* last, double value) {
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    Written& known = recent[(bits ^ bits >> 29 ^ bits >> 47) % 16];
    char text[400];
    const char* written = known.text;
    int length = known.length;
    if (length == 0 || known.bits != bits) {
        length = Write(text, value);
        written = text;
        if (length <= int(sizeof known.text)) {
            known.bits = bits;
            known.length = length;
            std::memcpy(known.text, text, size_t(length));
        }
    }
    if (last - first < length) return nullptr;
    std::memcpy(first, written, size_t(length));
    return first + length;
}

const char* ReadDecimal(const char* first, const char* last, double& value) {
    const char* at = first;
    const bool negative = at < last && *at == '-';
    if (at < last && (*at == '-' || *at == '+')) ++at;
    const char* digits = at;
    while (at < last && IsDigit(*at)) ++at;
    bool any = at > digits;
    if (at < last && *at == '.') {
        const char* fraction = ++at;
        while (at < last && IsDigit(*at)) ++at;
        any = any || at > fraction;
    }
    if (!any) {
        at = digits;
        if (Takes(at, last, "inf")) {
            Takes(at, last, "inity");
            value = negative ? -HUGE_VAL : HUGE_VAL;
            return at;
        }
        if (!Takes(at, last, "nan")) return nullptr;
        const char* close = at < last && *at == '(' ? at + 1 : at;
        while (close < last && (IsDigit(*close) || *close == '_' ||
                                ((*close | 0x20) >= 'a' && (*close | 0x20) <= 'z')))
            ++close;
        if (close < last && *close == ')') at = close + 1;
        value = std::copysign(NAN, negative ? -1.0 : 1.0);
        return at;
    }
    // An exponent counts only with its digits: "1e" is 1 and the letter.
    if (at < last && (*at | 0x20) == 'e') {
        const char* exponent = at + 1;
        if (exponent < last && (*exponent == '-' || *exponent == '+')) ++exponent;
        if (exponent < last && IsDigit(*exponent)) {
            at = exponent;
            while (at < last && IsDigit(*at)) ++at;
        }
    }
    value = ValueOf(first, at);
    return at;
}

#ifdef __EMSCRIPTEN__
// The C library's reader of floating-point numbers for scanf, which the program never asks
// for (numbers are read above): standing in for it keeps its long double arithmetic out of
// the page. A scanf that did ask would stop the program here, in the page's tests.
extern "C" long double __floatscan(FILE*, int, int) {
    std::fputs("vantorel: scanf reads no floating-point number on the page\n", stderr);
    std::abort();
}
#endif

} // namespace platform
