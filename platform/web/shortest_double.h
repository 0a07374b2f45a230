#pragma once
// A double in the fewest characters that read back as the same value, exactly as the plain
// std::to_chars(first, last, double) writes it: for C++ libraries that lack it.

namespace platform {

// Writes value at first; returns the end, or nullptr when [first, last) is too short.
char* WriteShortest(char* first, char* last, double value);

// Reads the decimal number at first as strtod reads one, but for its hexadecimal form (which
// from_chars does not read either); returns its end, or nullptr when none stands there.
const char* ReadDecimal(const char* first, const char* last, double& value);

} // namespace platform
