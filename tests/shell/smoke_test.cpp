/*
 * Runs the whole program once, leaving its title page with Esc.
 */
#include "support/test_support.h"

#include <gtest/gtest.h>

TEST(Program, EscOnTheTitlePageEndsWithExitCodeZero) {
    const auto r = testing_support::RunProgram({"VANTOREL_KEYS=Esc"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
}
