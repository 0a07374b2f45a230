// The flight's trigonometry (platform/math/trig.h) over millions of arguments: the committed
// fingerprints, which the page's build must give as well (tests/web/same_flights.test.mjs), and
// glibc's generic routines themselves, as the system's C library runs them on a processor
// without FMA.
#include "math/routine_fingerprint.h"

#include <gnu/libc-version.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace {

const char* const Committed = VANTOREL_SOURCE_DIR "/tests/math/fingerprints.txt";

std::string ReadFile(const char* path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(Trigonometry, GivesTheCommittedFingerprints) {
    EXPECT_EQ(math_fingerprint::Fingerprints(math_fingerprint::Ours()), ReadFile(Committed));
}

// The C library's routines with the processor's FMA and AVX2 masked from glibc's choice of
// variant: the generic code, which ours is compiled from.
TEST(Trigonometry, IsTheSystemGlibcsGenericCode) {
    if (std::string(gnu_get_libc_version()) != VANTOREL_GLIBC_VERSION)
        GTEST_SKIP() << "the system's glibc is " << gnu_get_libc_version()
                     << ", the source built from " << VANTOREL_GLIBC_VERSION;
    FILE* child = popen("GLIBC_TUNABLES=glibc.cpu.hwcaps=-AVX2,-FMA,-FMA4 " MATH_FINGERPRINT_BINARY
                        " --c-library",
                        "r");
    ASSERT_NE(child, nullptr);
    std::string out;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, child)) > 0;) out.append(buffer, n);
    ASSERT_EQ(pclose(child), 0);
    EXPECT_EQ(out, ReadFile(Committed));
}

} // namespace
