/*
 * Drives the keyboard through KeyPressed and ReadKey, as a program would, and compares the codes
 * it hands out with an expected trace. Keys come from a script given at the start, from live
 * typing, or from Esc once closing is asked for. The tests cover how these sources are ordered,
 * how waits and pauses hold keys back, and how headless and window modes differ when the script
 * runs out. The keyboard is shared state behind free functions, so a test calls Start before it
 * polls.
 */
#include "platform/backend.h"
#include "platform/input/keyboard.h"
#include "platform/input/pointer.h"
#include "platform/system.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>

namespace {

// The headless start runs in both modes and supplies the parsed keys; window mode then starts the
// keyboard again with them. What differs for the tests is the script's end: headless goes on to
// give Esc (27), a window gives nothing until a key is typed or closing is requested.
void Start(const char* script, platform::Video video = platform::Video::Headless) {
    const auto keys = testing_support::StartHeadless(script);
    // A window's keyboard without a window: the live keys are typed by the test.
    if (video == platform::Video::Window) platform::detail::StartKeyboard(keys, false);
}

// Polls as the program does, once per pass: a key read when one is waiting, "-" when not.
std::string Passes(int count) {
    // ReadKey is called only after KeyPressed says yes, so a pass never blocks. A two-code key
    // takes two passes, and a wait shows as one "-" per poll.
    std::string trace;
    for (int i = 0; i < count; ++i) {
        if (!trace.empty()) trace += ' ';
        trace += KeyPressed() ? std::to_string(ReadKey()) : "-";
    }
    return trace;
}

} // namespace

TEST(Keyboard, PassesSeeTheScriptThenEscOnceItIsUsedUp) {
    // In "8 wait:2 +" the wait costs two passes, giving 56 - - 43, while wait:0 costs none. A
    // repeat covers the whole token: Up*2 sends 0 72 twice, and wait:2*2 holds for four polls.
    const struct {
        const char* script;
        int passes;
        const char* trace;
    } cases[] = {
        {"", 2, "27 27"},
        {"8 +", 4, "56 43 27 27"},
        {"F3", 3, "0 61 27"},
        {"Up*2", 5, "0 72 0 72 27"},
        {"code:0 code:200", 3, "0 200 27"},
        {"8 wait:2 +", 5, "56 - - 43 27"},
        {"wait:0 8", 2, "56 27"},
        {"8*3 wait:1*2", 6, "56 56 56 - - 27"},
        {"wait:2*2 q", 6, "- - - - 113 27"},
        {"Enter wait:1", 3, "13 - 27"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        Start(c.script);
        EXPECT_EQ(Passes(c.passes), c.trace);
    }
}

TEST(Keyboard, PauseStopsUntilTheNextKeyWhichItSwallows) {
    // In the first row q ends the pause and is lost, so + (43) follows 8 directly. No "-" appears
    // for a pause, because the poll that meets it returns only once it is over.
    const struct {
        const char* script;
        int passes;
        const char* trace;
    } cases[] = {
        {"8 Pause q +", 3, "56 43 27"},
        {"Pause wait:3 8 +", 2, "43 27"}, // its waits pass inside the pause
        {"Pause Pause 8", 2, "56 27"},    // Pause again ends it too
        {"Pause*2 8", 2, "56 27"},
        {"F3 Pause q", 3, "0 61 27"}, // the scan code is typed already
        {"8 Pause", 2, "56 27"},      // headless, the script's end closes it
        {"wait:2 Pause q 8", 4, "- - 56 27"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        Start(c.script);
        EXPECT_EQ(Passes(c.passes), c.trace);
        EXPECT_FALSE(platform::Paused());
    }
}

TEST(Keyboard, ReadKeyStopsAtAPauseBehindTheWaits) {
    // ReadKey skips the hundred polls, meets the pause, gives q up to end it and returns the 8.
    Start("wait:100 Pause q 8");
    EXPECT_EQ(ReadKey(), 56);
}

TEST(Keyboard, TheKeyThatEndsAPauseIsLostEvenBeforeThePauseBegan) {
    Start("", platform::Video::Window);
    platform::PressPause();
    platform::TypeKey('q');
    platform::TypeKey('w');
    // Both keys were typed before any poll; q (113) is used up ending the pause and w (119) is the
    // first one read.
    EXPECT_EQ(Passes(2), "119 -");
    platform::PressPause();
    platform::PressPause(); // pressed twice: no pause at all
    platform::TypeKey('e');
    EXPECT_EQ(Passes(2), "101 -");
}

TEST(Keyboard, KeyPressedStaysTrueUntilBothCodesOfATwoCodeKeyAreRead) {
    Start("F12 8");
    EXPECT_TRUE(KeyPressed());
    EXPECT_TRUE(KeyPressed()); // polling takes nothing
    EXPECT_EQ(ReadKey(), 0);
    EXPECT_TRUE(KeyPressed());
    EXPECT_EQ(ReadKey(), 134);
    EXPECT_EQ(ReadKey(), 56);
}

TEST(Keyboard, ReadKeyDoesNotWaitOutThePauses) {
    // The waits add up to 2000000000 polls, which ReadKey must pass over without counting them off
    // one at a time. The wait at the end is skipped too, on the way to Esc.
    Start("wait:1000000000 wait:1000*1000000 8 wait:5");
    EXPECT_EQ(ReadKey(), 56);
    EXPECT_EQ(ReadKey(), 27);
}

TEST(Keyboard, ARepeatedKeyIsTypedEveryTime) {
    Start("8*100000 q");
    // The loop also consumes the q that stops it, so a lost or extra repeat changes the count.
    int eights = 0;
    while (ReadKey() == 56) ++eights;
    EXPECT_EQ(eights, 100000);
}

TEST(Keyboard, ClosingPutsEscAheadOfTheWaitingKeysAndThenForEver) {
    Start("8 +");
    platform::RequestClose();
    EXPECT_TRUE(platform::CloseRequested());
    // Esc comes first, the script's keys are still delivered, and Esc then repeats.
    EXPECT_EQ(Passes(5), "27 56 43 27 27");
}

TEST(Keyboard, ClosingEndsAPauseButNotATwoCodeKey) {
    Start("wait:100 8");
    // This poll uses one of the hundred; closing drops the others, so no "-" comes before the 8.
    EXPECT_FALSE(KeyPressed());
    platform::RequestClose();
    EXPECT_EQ(Passes(3), "27 56 27");

    Start("Left 8", platform::Video::Window);
    EXPECT_EQ(ReadKey(), 0);
    platform::RequestClose();
    // The 0 of Left has been read already, so its 75 must come before Esc; otherwise the program
    // would take 0 27 as one key.
    EXPECT_EQ(Passes(4), "75 27 56 27");
}

TEST(Keyboard, AStopSignalClosesAtTheNextPoll) {
    for (int sig : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(sig);
        Start("8 wait:3", platform::Video::Window);
        // raise returns only after the handler has run, so the check below sees the state between
        // the signal and the next poll.
        std::raise(sig);
        EXPECT_FALSE(platform::CloseRequested()); // not before the program polls
        EXPECT_EQ(Passes(3), "27 56 27");
    }
}

TEST(Keyboard, InAWindowTheLiveKeysFollowTheScriptAndNothingCloses) {
    Start("8", platform::Video::Window);
    platform::TypeKey('q');
    platform::TypeKey(0, 61);
    EXPECT_EQ(Passes(5), "56 113 0 61 -");
    EXPECT_FALSE(platform::CloseRequested());
}

TEST(Keyboard, TheLiveBufferHoldsFifteenKeystrokesAndDropsTheRest) {
    Start("", platform::Video::Window);
    // Even steps type two-code keys and odd steps type letters, to show that room is counted in
    // keystrokes, not codes. The first fifteen make 8 pairs and 7 letters, 23 codes in all, so
    // pass 24 must find nothing.
    for (int i = 0; i < 20; ++i) platform::TypeKey(i % 2 ? uint8_t('a' + i) : 0, uint8_t(100 + i));
    std::string expected;
    for (int i = 0; i < platform::detail::LiveKeyCapacity; ++i) {
        if (!expected.empty()) expected += ' ';
        expected += i % 2 ? std::to_string('a' + i) : "0 " + std::to_string(100 + i);
    }
    EXPECT_EQ(Passes(24), expected + " -");

    // Once read, there is room again.
    platform::TypeKey('z');
    EXPECT_EQ(Passes(2), "122 -");
}
