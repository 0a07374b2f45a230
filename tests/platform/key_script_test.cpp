/*
 * Runs ParseKeyScript over short scripts and checks both of its results: the list of items when
 * the text is good, and the error message when it is not. Good items are flattened to one line of
 * text by a helper, so a table can pair a token with the string it should give. Further tests
 * cover the white space between tokens, empty scripts, the quoting of a bad token and the exact
 * wording at the limits.
 */
#include "platform/input/key_script.h"

#include <gtest/gtest.h>

using platform::ParseKeyScript;
using platform::ScriptItem;
using Kind = ScriptItem::Kind;

namespace {

// The one item a single-token script gives, written as kind codes/polls/path and repeat.
std::string Describe(const ScriptItem& s) {
    // Every string ends in the repeat count, even when it is 1, so a count lost or wrongly applied
    // shows up as a mismatch. F3*2 comes out as "key 0 61 x2".
    std::string d;
    switch (s.kind) {
    case Kind::Key:
        d = "key";
        // Only the first codeCount entries belong to the key: one for a plain character, two for a
        // function or cursor key, whose first code is 0.
        for (int i = 0; i < s.codeCount; ++i) d += " " + std::to_string(s.codes[i]);
        break;
    case Kind::Wait: d = "wait " + std::to_string(s.polls); break;
    case Kind::Shot: d = "shot " + s.path; break;
    case Kind::Pause: d = "pause"; break;
    case Kind::Pointer:
        d = s.pointer.kind == platform::PointerGesture::Kind::Mark ? "mark " : "place ";
        d += std::to_string(s.pointer.x) + " " + std::to_string(s.pointer.y);
        // A mark has no heading, so only a placing prints a third number.
        if (s.pointer.kind == platform::PointerGesture::Kind::Place)
            d += " " + std::to_string(s.pointer.heading);
        break;
    }
    return d + " x" + std::to_string(s.repeat);
}

} // namespace

TEST(KeyScript, EachKindOfTokenGivesItsItem) {
    // Plain characters give their ASCII code, so 8 is 56, and letter case counts for them (q is
    // 113, Q is 81) though not for names such as esc or f12. A star starts a repeat only when
    // something precedes it and a number follows: **3 is the star key three times, while
    // shot:a*b.png keeps its star in the path. Several rows sit exactly on a limit:
    // wait:1000*1000000 makes 1000000000 polls, the most one token may wait.
    const struct {
        const char* token;
        const char* item;
    } cases[] = {
        {"8", "key 56 x1"},
        {"+", "key 43 x1"},
        {"q", "key 113 x1"},
        {"Q", "key 81 x1"},
        {"*", "key 42 x1"},
        {"~", "key 126 x1"},
        {"Enter", "key 13 x1"},
        {"esc", "key 27 x1"},
        {"Space", "key 32 x1"},
        {"Tab", "key 9 x1"},
        {"Backspace", "key 8 x1"},
        {"F1", "key 0 59 x1"},
        {"F3", "key 0 61 x1"},
        {"F10", "key 0 68 x1"},
        {"F11", "key 0 133 x1"},
        {"f12", "key 0 134 x1"},
        {"Up", "key 0 72 x1"},
        {"Down", "key 0 80 x1"},
        {"Left", "key 0 75 x1"},
        {"Right", "key 0 77 x1"},
        {"Home", "key 0 71 x1"},
        {"End", "key 0 79 x1"},
        {"PgUp", "key 0 73 x1"},
        {"PgDn", "key 0 81 x1"},
        {"Ins", "key 0 82 x1"},
        {"Del", "key 0 83 x1"},
        {"pause*2", "pause x2"},
        {"code:0", "key 0 x1"},
        {"code:255", "key 255 x1"},
        {"wait:0", "wait 0 x1"},
        {"wait:250", "wait 250 x1"},
        {"shot:out/title.png", "shot out/title.png x1"},
        {"shot:a*b.png", "shot a*b.png x1"},
        {"shot:a.png*2", "shot a.png x2"},
        {"8*20", "key 56 x20"},
        {"**3", "key 42 x3"},
        {"F3*2", "key 0 61 x2"},
        {"wait:5*4", "wait 5 x4"},
        {"8*1000000", "key 56 x1000000"},
        {"wait:1000000000", "wait 1000000000 x1"},
        {"wait:1000*1000000", "wait 1000 x1000000"},
        {"mark:120,-40", "mark 120 -40 x1"},
        {"MARK:-32767,32767", "mark -32767 32767 x1"},
        {"place:-5,0,90", "place -5 0 90 x1"},
        {"place:0,0,0", "place 0 0 360 x1"}, // north, told as 360
        {"place:10,-20,360*3", "place 10 -20 360 x3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.token);
        std::string error;
        const auto items = ParseKeyScript(c.token, error);
        // ASSERT leaves the test function at once, which keeps the lines below from reading a
        // missing list or item; the remaining rows are then not run.
        ASSERT_TRUE(items) << error;
        ASSERT_EQ(items->size(), 1u);
        EXPECT_EQ(Describe((*items)[0]), c.item);
    }
}

TEST(KeyScript, TokensAreSeparatedByAnyWhiteSpace) {
    std::string error;
    // Space, tab, line feed, carriage return and form feed each part tokens here, also doubled and
    // at both ends. The form feed directly after the path shows that a shot's path ends at white
    // space.
    const auto items = ParseKeyScript("  8\t+\n Enter\r\nshot:/tmp/a.png\fUp  ", error);
    ASSERT_TRUE(items) << error;
    std::vector<std::string> got;
    for (const ScriptItem& s : *items) got.push_back(Describe(s));
    EXPECT_EQ(got, (std::vector<std::string>{"key 56 x1", "key 43 x1", "key 13 x1",
                                             "shot /tmp/a.png x1", "key 0 72 x1"}));
}

TEST(KeyScript, AnEmptyScriptHasNoItems) {
    std::string error;
    // No items is a success with an empty list, distinct from the failed result a bad token gives.
    for (const char* text : {"", "   ", "\n\t"}) {
        const auto items = ParseKeyScript(text, error);
        ASSERT_TRUE(items) << error;
        EXPECT_TRUE(items->empty());
    }
}

TEST(KeyScript, ABadTokenIsNamedInAOneLineError) {
    // The expected text includes the quotation marks, so a token must be quoted whole and not just
    // mentioned. Bytes outside printable ASCII must appear as escapes: the two bytes C3 A9 become
    // the eight characters \xC3\xA9. The numeric rows cover a missing number, a stray sign,
    // trailing text, a value one past its range (code:256, mark:32768,0, place:1,2,361) and digits
    // too long for a 64-bit integer.
    const struct {
        const char* script;
        const char* named; // what the error must quote
    } cases[] = {
        {"8 F13", "\"F13\""},
        {"Enterr", "\"Enterr\""},
        {"ab", "\"ab\""},
        {"\xC3\xA9", "\"\\xC3\\xA9\""},
        {"code:256", "\"code:256\""},
        {"code:-1", "\"code:-1\""},
        {"code:", "\"code:\""},
        {"code:1x", "\"code:1x\""},
        {"wait:", "\"wait:\""},
        {"wait:-3", "\"wait:-3\""},
        {"wait:99999999999999999999999", "\"wait:99999999999999999999999\""},
        {"shot:", "\"shot:\""},
        {"8*0", "\"8*0\""},
        {"8*x", "\"8*x\""},
        {"8*", "\"8*\""},
        {"*8", "\"*8\""},
        {"8*99999999999999999999999", "\"8*99999999999999999999999\""},
        {"\x01", "\"\\x01\""},
        {"mark:", "\"mark:\""},
        {"mark:1", "\"mark:1\""},
        {"mark:1,2,3", "\"mark:1,2,3\""},
        {"mark:1,", "\"mark:1,\""},
        {"mark:,1", "\"mark:,1\""},
        {"mark:1,-", "\"mark:1,-\""},
        {"mark:+1,2", "\"mark:+1,2\""},
        {"mark:1.5,2", "\"mark:1.5,2\""},
        {"mark:32768,0", "\"mark:32768,0\""},
        {"place:1,2", "\"place:1,2\""},
        {"place:1,2,361", "\"place:1,2,361\""},
        {"place:1,2,-1", "\"place:1,2,-1\""},
        {"place:1,2,3,4", "\"place:1,2,3,4\""},
        {"place:1,,90", "\"place:1,,90\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        std::string error;
        // One bad token fails the whole script, even after a good one, as in "8 F13".
        EXPECT_FALSE(ParseKeyScript(c.script, error));
        // A substring search leaves the rest of the wording free; the two tests below pin full
        // messages.
        EXPECT_NE(error.find(c.named), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

// What a mark and a placing take is said in full.
TEST(KeyScript, AMalformedMarkOrPlacingSaysWhatItTakes) {
    std::string error;
    // The valid Enter in front must not appear in the message, which starts with the failing token
    // itself.
    EXPECT_FALSE(ParseKeyScript("Enter mark:12", error));
    EXPECT_EQ(error, "\"mark:12\" is not a mark: mark:X,Y takes whole map units east and south "
                     "of the station, -32767 to 32767, as in mark:120,-40");
    // The same string is passed again without clearing it, so the exact comparison below also
    // proves that a new message replaces the old one.
    EXPECT_FALSE(ParseKeyScript("place:1,2,400", error));
    EXPECT_EQ(error, "\"place:1,2,400\" is not a placing: place:X,Y,HEADING takes whole map "
                     "units east and south of the station, -32767 to 32767 and the compass "
                     "heading, 0 to 360, as in place:120,-40,090");
}

// Counts beyond any real script are refused, and the message says the limit.
TEST(KeyScript, RepeatsAndWaitsAreBoundedAndTheMessageSaysTheBound) {
    // The long digit runs exceed 32 and 64 bits, and must still be reported as too large, not
    // wrapped into range or called malformed. Zero repeats gets its own wording. In the last row
    // both numbers are allowed alone, but 1001 times 1000000 is 1001000000 polls, over the limit
    // for one token, so the product has to be checked as well.
    const struct {
        const char* script;
        const char* error;
    } cases[] = {
        {"8*1000001", "\"8*1000001\" repeats too often: *N takes a number from 1 to 1000000"},
        {"8*99999999999",
         "\"8*99999999999\" repeats too often: *N takes a number from 1 to 1000000"},
        {"8*99999999999999999999999",
         "\"8*99999999999999999999999\" repeats too often: *N takes a number from 1 to 1000000"},
        {"8*0", "\"8*0\" repeats nothing: *N takes a number from 1 to 1000000"},
        {"wait:1000000001", "\"wait:1000000001\" waits too long: wait:N takes a whole number of "
                            "polls from 0 to 1000000000"},
        {"wait:99999999999999999999", "\"wait:99999999999999999999\" waits too long: wait:N takes "
                                      "a whole number of polls from 0 to 1000000000"},
        {"wait:1001*1000000",
         "\"wait:1001*1000000\" waits too long: a token waits at most 1000000000 polls in all"},
    };
    for (const auto& c : cases) {
        // A fresh string for each row keeps a message left by the previous one from passing the
        // comparison.
        std::string error;
        EXPECT_FALSE(ParseKeyScript(c.script, error)) << c.script;
        EXPECT_EQ(error, c.error);
    }
}
