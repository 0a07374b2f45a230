/*
 * Turns environment variables into settings and checks both outcomes: a value taken, with the
 * fields it sets, or a refusal with a one-line message. The in-process tests give ParseSettings a
 * map in place of the real environment, so the variables of the machine running them play no part.
 * One list of bad values serves twice, first against the parser and then against the whole
 * program, which must refuse them with the same wording. Scratch supplies folders that exist,
 * since named paths are checked when they are read.
 */
#include "platform/screen/graphics.h"
#include "platform/system.h"
#include "scratch.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using testing_support::RunProgram;

namespace {

// An absent name gives null and an empty value gives "", so unset and empty stay apart: unset
// VANTOREL_VIDEO means a window, empty is refused. The pointers lead into vars, which must live
// until ParseSettings returns; a map written in the call does.
std::optional<platform::Settings> Parse(const std::map<std::string, std::string>& vars,
                                        std::string& error) {
    return platform::ParseSettings(
        [&](const char* name) -> const char* {
            const auto it = vars.find(name);
            return it == vars.end() ? nullptr : it->second.c_str();
        },
        error);
}

// Settings the program refuses, each with what its error line must say.
struct BadValue {
    const char* variable;
    std::string value;
    // Matched as a part of the message, so a row may give just the piece that matters, such as the
    // quoted value.
    std::string says;
};

std::vector<BadValue> BadValues() {
    // No folder named gone is made, so the path fails on its folder, not on the file. Each call
    // makes new folders, so the messages fit only the values of the same list.
    const std::string missing = Scratch() + "/gone/shot.png";
    const std::string folder = Scratch();
    // Ranges are tried just past their ends: 100001 passes, 361 degrees, 51 knots. 99999999999
    // doesn't fit in 32 bits and must be refused, not wrapped to some accepted number. The newline
    // in a path comes back as the four characters \x0A, which keeps the message on one line.
    return {
        {"VANTOREL_VIDEO", "tv", "VANTOREL_VIDEO must be window or headless, not \"tv\""},
        {"VANTOREL_VIDEO", "", "VANTOREL_VIDEO must be window or headless, not \"\""},
        {"VANTOREL_ADAPTER", "svga", "VANTOREL_ADAPTER must be one of vga, ega, hercules"},
        {"VANTOREL_ADAPTER", "", "VANTOREL_ADAPTER must be one of"},
        {"VANTOREL_ADAPTER", "vga ", "not \"vga \""},
        {"VANTOREL_KEYS", "8 F13 Esc", "VANTOREL_KEYS: \"F13\" is not a key"},
        {"VANTOREL_KEYS", "code:999", "VANTOREL_KEYS: \"code:999\""},
        {"VANTOREL_KEYS", "Enter shot:" + missing,
         "VANTOREL_KEYS: \"shot:" + missing + "\" must name a file in an existing folder"},
        {"VANTOREL_SCREENSHOT", missing, "VANTOREL_SCREENSHOT must be a file path in an existing"},
        {"VANTOREL_SCREENSHOT", "", "VANTOREL_SCREENSHOT must be"},
        {"VANTOREL_SCREENSHOT", folder, "VANTOREL_SCREENSHOT must be"},
        {"VANTOREL_SCREENSHOT", folder + "/", "VANTOREL_SCREENSHOT must be"},
        {"VANTOREL_SCREENSHOT", "/gone\n/b.png", "not \"/gone\\x0A/b.png\""},
        {"VANTOREL_PASS_RATE", "fast", "VANTOREL_PASS_RATE must be a whole number of passes a"},
        {"VANTOREL_PASS_RATE", "-1", "not \"-1\""},
        {"VANTOREL_PASS_RATE", "100001", "to 100000, not \"100001\""},
        {"VANTOREL_PASS_RATE", "99999999999", "not \"99999999999\""},
        {"VANTOREL_PASS_RATE", "", "VANTOREL_PASS_RATE must be"},
        {"VANTOREL_FULLSCREEN", "yes", "VANTOREL_FULLSCREEN must be 0 or 1, not \"yes\""},
        {"VANTOREL_FULLSCREEN", "", "VANTOREL_FULLSCREEN must be 0 or 1"},
        {"VANTOREL_PHOSPHOR", "blue", "VANTOREL_PHOSPHOR must be amber, green or white, not"},
        {"VANTOREL_WIND", "gusty", "VANTOREL_WIND must be calm, random or FROM/KNOTS, the degrees"},
        {"VANTOREL_WIND", "", "VANTOREL_WIND must be calm, random or FROM/KNOTS"},
        {"VANTOREL_WIND", "361/10", "not \"361/10\""},
        {"VANTOREL_WIND", "240/51", "not \"240/51\""},
        {"VANTOREL_WIND", "240/-5", "not \"240/-5\""},
        {"VANTOREL_WIND", "240/", "not \"240/\""},
        {"VANTOREL_WIND", "/15", "not \"/15\""},
        {"VANTOREL_WIND", "240 / 15", "not \"240 / 15\""},
        {"VANTOREL_WIND", "240/15/5", "not \"240/15/5\""},
        {"VANTOREL_WIND", "24015", "not \"24015\""},
        {"VANTOREL_WIND", "240.5/15", "not \"240.5/15\""},
        {"VANTOREL_VOR", "digital", "VANTOREL_VOR must be classic or standard, not \"digital\""},
        {"VANTOREL_VOR", "", "VANTOREL_VOR must be classic or standard, not \"\""},
        {"VANTOREL_HOOD", "on", "VANTOREL_HOOD must be 0 or 1, not \"on\""},
        {"VANTOREL_KEYS", "Enter place:1,2", "VANTOREL_KEYS: \"place:1,2\" is not a placing"},
        {"VANTOREL_PANEL", "hsi rmi",
         "VANTOREL_PANEL must be classic, hsi, rmi or hsi,rmi, not \"hsi rmi\""},
        {"VANTOREL_LOGBOOK", "", "VANTOREL_LOGBOOK must be a file path or none, not \"\""},
        {"VANTOREL_LOGBOOK", Scratch() + "/gone/logbook.csv",
         "VANTOREL_LOGBOOK must be a file path in an existing folder, or none, not"},
        {"VANTOREL_LOGBOOK", folder, "VANTOREL_LOGBOOK must be a file path in an existing folder"},
    };
}

testing_support::RunResult RunWithVideo(const std::string& value) {
    return testing_support::RunProgram({"VANTOREL_VIDEO=" + value});
}

} // namespace

TEST(Settings, UnsetVariablesGiveAWindowedVgaWithNoKeysAndNoScreenshot) {
    std::string error;
    const auto s = Parse({}, error);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->video, platform::Video::Window);
    EXPECT_EQ(s->adapter, VGA);
    EXPECT_TRUE(s->keys.empty());
    EXPECT_EQ(s->screenshotPath, "");
    EXPECT_EQ(s->passRate, 120);
    EXPECT_FALSE(s->fullscreen);
    EXPECT_EQ(s->phosphor, platform::Phosphor::Green);
    EXPECT_FALSE(s->hood);
    EXPECT_TRUE(Parse({{"VANTOREL_HOOD", "1"}}, error)->hood);
    EXPECT_FALSE(Parse({{"VANTOREL_HOOD", "0"}}, error)->hood);
}

TEST(Settings, PaceFullscreenAndPhosphorTakeEachOfTheirValues) {
    using platform::Phosphor;
    // Each row sets one variable but lists all three fields, so a value that disturbed another
    // field's default of 120, false or Green would show.
    const struct {
        const char* variable;
        const char* value;
        int passRate;
        bool fullscreen;
        Phosphor phosphor;
    } cases[] = {
        {"VANTOREL_PASS_RATE", "0", 0, false, Phosphor::Green},
        {"VANTOREL_PASS_RATE", "1", 1, false, Phosphor::Green},
        {"VANTOREL_PASS_RATE", "100000", 100000, false, Phosphor::Green},
        {"VANTOREL_PASS_RATE", "0250", 250, false, Phosphor::Green},
        {"VANTOREL_FULLSCREEN", "1", 120, true, Phosphor::Green},
        {"VANTOREL_FULLSCREEN", "0", 120, false, Phosphor::Green},
        {"VANTOREL_PHOSPHOR", "Amber", 120, false, Phosphor::Amber},
        {"VANTOREL_PHOSPHOR", "WHITE", 120, false, Phosphor::White},
        {"VANTOREL_PHOSPHOR", "green", 120, false, Phosphor::Green},
    };
    // 0250 is read in base ten; taken as octal it would be 168.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.variable) + "=" + c.value);
        std::string error;
        const auto s = Parse({{c.variable, c.value}}, error);
        ASSERT_TRUE(s) << error;
        EXPECT_EQ(s->passRate, c.passRate);
        EXPECT_EQ(s->fullscreen, c.fullscreen);
        EXPECT_EQ(s->phosphor, c.phosphor);
    }
}

TEST(Settings, WindAndVorTakeEachOfTheirValues) {
    using Kind = platform::WindSetting::Kind;
    // Directions run from 1 to 360 once parsed, so 0/50 is kept as 360. Without knots the
    // direction is dropped as well: 270/0 gives the same three fields as calm. Leading zeros are
    // plain decimal, so 090/05 is 90 and 5.
    const struct {
        const char* value;
        Kind kind;
        int from, knots;
    } winds[] = {
        {"calm", Kind::Calm, 360, 0},     {"Random", Kind::Random, 360, 0},
        {"240/15", Kind::Given, 240, 15}, {"0/50", Kind::Given, 360, 50}, // north is 360
        {"360/1", Kind::Given, 360, 1},   {"090/05", Kind::Given, 90, 5},
        {"270/0", Kind::Calm, 360, 0}, // no knots: calm whatever the direction
    };
    for (const auto& w : winds) {
        std::string error;
        const auto s = Parse({{"VANTOREL_WIND", w.value}}, error);
        ASSERT_TRUE(s) << w.value << ": " << error;
        EXPECT_EQ(s->wind.kind, w.kind) << w.value;
        EXPECT_EQ(s->wind.from, w.from) << w.value;
        EXPECT_EQ(s->wind.knots, w.knots) << w.value;
    }
    std::string error;
    EXPECT_EQ(Parse({}, error)->wind.kind, Kind::Calm);
    // No value here, rather than a default kind, so a caller can tell an unset variable from a
    // chosen one.
    EXPECT_EQ(Parse({}, error)->vor, std::nullopt);
    EXPECT_EQ(Parse({{"VANTOREL_VOR", "Standard"}}, error)->vor, platform::Vor::Standard);
    EXPECT_EQ(Parse({{"VANTOREL_VOR", "classic"}}, error)->vor, platform::Vor::Classic);
    EXPECT_EQ(Parse({}, error)->panel, platform::PanelChoice{});
    // The two flags are hsi and rmi in that order. Names joined by a comma may come in either
    // order, while a space between them is among the refused values.
    const struct {
        const char* value;
        platform::PanelChoice panel;
    } panels[] = {{"classic", {}},
                  {"HSI", {true, false}},
                  {"rmi", {false, true}},
                  {"hsi,rmi", {true, true}},
                  {"rmi,hsi", {true, true}}};
    for (const auto& p : panels) {
        const auto s = Parse({{"VANTOREL_PANEL", p.value}}, error);
        ASSERT_TRUE(s) << p.value << ": " << error;
        EXPECT_EQ(s->panel, p.panel) << p.value;
    }
}

TEST(Settings, TheLogbookIsTheFileNamedNoneOrAtTheDefaultPlace) {
    const std::string dir = Scratch();
    // A named path is kept as written, and atDefault is true only when the path was built from
    // XDG_DATA_HOME or HOME. The word none, or None, turns the logbook off even with XDG_DATA_HOME
    // set; ./none gets round that to name a real file. The default paths need no existing folder
    // here, unlike a named one.
    const struct {
        std::map<std::string, std::string> vars;
        std::string path;
        bool atDefault;
    } cases[] = {
        {{{"VANTOREL_LOGBOOK", dir + "/book.csv"}}, dir + "/book.csv", false},
        {{{"VANTOREL_LOGBOOK", "none"}, {"XDG_DATA_HOME", dir}}, "", false},
        {{{"VANTOREL_LOGBOOK", "None"}}, "", false},
        {{{"VANTOREL_LOGBOOK", "./none"}}, "./none", false},
        {{{"XDG_DATA_HOME", "/data"}, {"HOME", "/home/pilot"}}, "/data/vantorel/logbook.csv", true},
        // XDG_DATA_HOME counts only as an absolute path.
        {{{"XDG_DATA_HOME", "data"}, {"HOME", "/home/pilot"}},
         "/home/pilot/.local/share/vantorel/logbook.csv",
         true},
        {{{"XDG_DATA_HOME", ""}, {"HOME", "/home/pilot"}},
         "/home/pilot/.local/share/vantorel/logbook.csv",
         true},
    };
    for (const auto& c : cases) {
        std::string error;
        const auto s = Parse(c.vars, error);
        ASSERT_TRUE(s) << error;
        EXPECT_EQ(s->logbook.path, c.path);
        EXPECT_EQ(s->logbook.atDefault, c.atDefault);
    }
    // Settings made in the program, not read, keep none.
    EXPECT_EQ(platform::Settings{}.logbook.path, "");
    EXPECT_FALSE(platform::Settings{}.logbook.atDefault);
}

TEST(Settings, EachValueIsTakenInAnyCase) {
    const std::string dir = Scratch();
    std::string error;
    // Only words lose their case: the paths must come back exactly as given.
    const auto s = Parse({{"VANTOREL_VIDEO", "Headless"},
                          {"VANTOREL_ADAPTER", "HERCULES"},
                          {"VANTOREL_KEYS", "Enter shot:" + dir + "/a.png q"},
                          {"VANTOREL_SCREENSHOT", dir + "/last.png"}},
                         error);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->video, platform::Video::Headless);
    EXPECT_EQ(s->adapter, HercMono);
    // Enter, the shot and q: a shot token takes an entry of its own among the keys.
    EXPECT_EQ(s->keys.size(), 3u);
    EXPECT_EQ(s->screenshotPath, dir + "/last.png");
}

// For a key script empty is a good value, while an empty video, adapter or pass rate is refused.
TEST(Settings, AnEmptyKeyScriptMeansNoKeys) {
    std::string error;
    const auto s = Parse({{"VANTOREL_KEYS", ""}}, error);
    ASSERT_TRUE(s) << error;
    EXPECT_TRUE(s->keys.empty());
}

TEST(Settings, EveryAdapterNameGivesItsDriverNumber) {
    // The numbers are written out, so a constant changed in graphics.h can show here, where a
    // comparison with VGA or EGA would still pass.
    const struct {
        const char* name;
        int16_t driver;
    } cases[] = {
        {"vga", 9},     {"ega", 3},     {"hercules", 7}, {"cga", 1},     {"mcga", 2},  {"ega64", 4},
        {"egamono", 5}, {"ibm8514", 6}, {"att400", 8},   {"pc3270", 10}, {"none", -2},
    };
    for (const auto& c : cases) {
        std::string error;
        const auto s = Parse({{"VANTOREL_ADAPTER", c.name}}, error);
        ASSERT_TRUE(s) << c.name << ": " << error;
        EXPECT_EQ(s->adapter, c.driver) << c.name;
    }
}

TEST(Settings, ABadValueGivesOneLineNamingTheVariable) {
    for (const BadValue& b : BadValues()) {
        SCOPED_TRACE(std::string(b.variable) + "=" + b.value);
        std::string error;
        EXPECT_FALSE(Parse({{b.variable, b.value}}, error));
        EXPECT_NE(error.find(b.says), std::string::npos) << error;
        // Not even a final newline: the program test expects one, so it is added when the line is
        // printed.
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

TEST(SettingsProgram, ABadValueEndsWithExitCode2BeforeAnythingIsWritten) {
    const std::string dir = Scratch();
    for (const BadValue& b : BadValues()) {
        SCOPED_TRACE(std::string(b.variable) + "=" + b.value);
        // A screenshot path that is good: a refused start must not write it either.
        const bool video = b.variable == std::string("VANTOREL_VIDEO");
        // Each run but one kind pairs the bad value with a second variable that is good. The
        // screenshot path can't be that when it is itself under test, so a key script of Esc
        // stands in; a bad video value runs alone.
        const auto r = video ? RunWithVideo(b.value)
                             : RunProgram({std::string(b.variable) + "=" + b.value,
                                           b.variable == std::string("VANTOREL_SCREENSHOT")
                                               ? "VANTOREL_KEYS=Esc"
                                               : "VANTOREL_SCREENSHOT=" + dir + "/never.png"});
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err.rfind("vantorel: ", 0), 0u) << r.err;
        EXPECT_NE(r.err.find(b.says), std::string::npos) << r.err;
        // The first newline is also the last character: one line, with nothing after it.
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    }
    // One check does for the whole list, since each run that names never.png names the same file.
    EXPECT_EQ(testing_support::ReadFile(dir + "/never.png"), "");
}

TEST(SettingsProgram, AWindowWithNoDisplayIsRefusedWithHowToRunHeadless) {
    const auto r = RunWithVideo("window"); // the environment has no DISPLAY
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("display"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("VANTOREL_VIDEO=headless"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
}

TEST(SettingsProgram, EachAdapterRunsHeadlessToExitCode0) {
    // These are the names of the driver-number test above, none included, so a new adapter belongs
    // in both lists.
    for (const char* name : {"vga", "ega", "hercules", "cga", "mcga", "ega64", "egamono", "ibm8514",
                             "att400", "pc3270", "none"}) {
        SCOPED_TRACE(name);
        // No Esc is scripted: the run has to end without it, with code 0.
        const auto r = RunProgram(
            {std::string("VANTOREL_ADAPTER=") + name, "VANTOREL_KEYS=wait:5 Enter 8 6 wait:50"});
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_EQ(r.err, "");
        EXPECT_FALSE(r.out.empty()); // a notice, whichever path was taken
    }
}
