#include "platform/input/key_script.h"

#include <gtest/gtest.h>

using platform::ParseKeyScript;
using platform::ScriptItem;
using Kind = ScriptItem::Kind;

namespace {

// The one item a single-token script gives, written as kind codes/polls/path and repeat.
std::string Describe(const ScriptItem& s) {
    std::string d;
    switch (s.kind) {
    case Kind::Key:
        d = "key";
        for (int i = 0; i < s.codeCount; ++i) d += " " + std::to_string(s.codes[i]);
        break;
    case Kind::Wait: d = "wait " + std::to_string(s.polls); break;
    case Kind::Shot: d = "shot " + s.path; break;
    case Kind::Pause: d = "pause"; break;
    }
    return d + " x" + std::to_string(s.repeat);
}

} // namespace

TEST(KeyScript, EachKindOfTokenGivesItsItem) {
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
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.token);
        std::string error;
        const auto items = ParseKeyScript(c.token, error);
        ASSERT_TRUE(items) << error;
        ASSERT_EQ(items->size(), 1u);
        EXPECT_EQ(Describe((*items)[0]), c.item);
    }
}

TEST(KeyScript, TokensAreSeparatedByAnyWhiteSpace) {
    std::string error;
    const auto items = ParseKeyScript("  8\t+\n Enter\r\nshot:/tmp/a.png\fUp  ", error);
    ASSERT_TRUE(items) << error;
    std::vector<std::string> got;
    for (const ScriptItem& s : *items) got.push_back(Describe(s));
    EXPECT_EQ(got, (std::vector<std::string>{"key 56 x1", "key 43 x1", "key 13 x1",
                                             "shot /tmp/a.png x1", "key 0 72 x1"}));
}

TEST(KeyScript, AnEmptyScriptHasNoItems) {
    std::string error;
    for (const char* text : {"", "   ", "\n\t"}) {
        const auto items = ParseKeyScript(text, error);
        ASSERT_TRUE(items) << error;
        EXPECT_TRUE(items->empty());
    }
}

TEST(KeyScript, ABadTokenIsNamedInAOneLineError) {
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
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        std::string error;
        EXPECT_FALSE(ParseKeyScript(c.script, error));
        EXPECT_NE(error.find(c.named), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

// Counts beyond any real script are refused, and the message says the limit.
TEST(KeyScript, RepeatsAndWaitsAreBoundedAndTheMessageSaysTheBound) {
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
        std::string error;
        EXPECT_FALSE(ParseKeyScript(c.script, error)) << c.script;
        EXPECT_EQ(error, c.error);
    }
}
