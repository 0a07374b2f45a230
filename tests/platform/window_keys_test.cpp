// The window's keyboard, with SDL's windowless driver and the events a desktop would send.
#include "platform/input/keyboard.h"
#include "platform/screen/graphics.h"
#include "platform/system.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// One event to be sent. A Down carries the key fields and an empty text; a Text carries only its
// characters, as SDL reports them apart from the key press.
struct Event {
    enum { Down, Text } kind;
    SDL_Scancode scan;
    SDL_Keycode sym;
    Uint16 mod;
    const char* text;
};

Event Down(SDL_Scancode scan, SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
    return {Event::Down, scan, sym, mod, ""};
}
// Only the pointer is kept, so the characters must outlive the event; string literals do.
Event Text(const char* text) {
    return {Event::Text, SDL_SCANCODE_UNKNOWN, 0, 0, text};
}

class WindowKeys : public ::testing::Test {
  protected:
    void SetUp() override {
        // SDL reads this when its video starts, so it must be set before InitGraph opens the
        // window.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        platform::Settings s;
        s.video = platform::Video::Window;
        platform::Initialise(s);
        int16_t driver = VGA, mode = VGAHi;
        InitGraph(driver, mode, "");
        ASSERT_TRUE(platform::GraphicsActive());
        window = SDL_GetKeyboardFocus();
        // The window belongs to the platform code, so it has to be looked up. If none has the
        // keyboard focus, SDL's first window has id 1.
        if (!window) window = SDL_GetWindowFromID(1);
        ASSERT_NE(window, nullptr);
        Delay(1); // the opening's own events
        // Empties the buffer, or codes left from the opening would show up in the first Send.
        Typed();
    }
    void TearDown() override { CloseGraph(); }

    // Sends the events, lets the window take them and returns the codes the program reads.
    std::string Send(const std::vector<Event>& events) {
        for (const Event& e : events) {
            // Zeroed, so that the text copied below, at most one byte short of the array, stays
            // terminated.
            SDL_Event ev = {};
            if (e.kind == Event::Down) {
                ev.type = SDL_KEYDOWN;
                ev.key.state = SDL_PRESSED;
                ev.key.keysym.scancode = e.scan;
                ev.key.keysym.sym = e.sym;
                ev.key.keysym.mod = e.mod;
            } else {
                ev.type = SDL_TEXTINPUT;
                std::strncpy(ev.text.text, e.text, sizeof ev.text.text - 1);
            }
            SDL_PushEvent(&ev);
        }
        // The whole list is queued before this one wait, so nothing is read between its events.
        Delay(1);
        return Typed();
    }

    // Reads until no key waits, giving decimal codes with spaces between them, or an empty string.
    // A key without a character takes two reads: Up gives "0 72".
    static std::string Typed() {
        std::string codes;
        while (KeyPressed()) {
            if (!codes.empty()) codes += ' ';
            codes += std::to_string(ReadKey());
        }
        return codes;
    }

    SDL_Window* window = nullptr;
};

} // namespace

// A keypad key types from its key press, so the text that follows it with NumLock on must not type
// again. Its place on the keyboard decides, not its symbol: keypad 9 sent as PgUp still gives 57.
// Main character keys type through their text instead. In the case of the two zeros, the keypad's
// press brings no text, and the text that comes later must still count for the main key.
TEST_F(WindowKeys, KeypadKeysTypeOnceWhateverNumLockAndLayoutTextIsTakenAsTyped) {
    const struct {
        const char* what;
        std::vector<Event> events;
        const char* codes;
    } cases[] = {
        {"keypad 8, NumLock on", {Down(SDL_SCANCODE_KP_8, SDLK_KP_8), Text("8")}, "56"},
        {"keypad 8, NumLock off", {Down(SDL_SCANCODE_KP_8, SDLK_KP_8)}, "56"},
        {"keypad 9, 3 and 7, NumLock off: PgUp, PgDn and Home",
         {Down(SDL_SCANCODE_KP_9, SDLK_PAGEUP), Down(SDL_SCANCODE_KP_3, SDLK_PAGEDOWN),
          Down(SDL_SCANCODE_KP_7, SDLK_HOME)},
         "57 51 55"},
        {"keypad +", {Down(SDL_SCANCODE_KP_PLUS, SDLK_KP_PLUS), Text("+")}, "43"},
        {"keypad -, NumLock off", {Down(SDL_SCANCODE_KP_MINUS, SDLK_KP_MINUS)}, "45"},
        {"keypad Enter", {Down(SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER)}, "13"},
        {"keypad 0 then main 0",
         {Down(SDL_SCANCODE_KP_0, SDLK_KP_0), Down(SDL_SCANCODE_0, SDLK_0), Text("0")},
         "48 48"},
        {"+ as shift and = types it",
         {Down(SDL_SCANCODE_EQUALS, SDLK_EQUALS, KMOD_LSHIFT), Text("+")},
         "43"},
        {"+ on its own key of another layout",
         {Down(SDL_SCANCODE_RIGHTBRACKET, SDLK_PLUS), Text("+")},
         "43"},
        {"Enter and Esc",
         {Down(SDL_SCANCODE_RETURN, SDLK_RETURN), Down(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE)},
         "13 27"},
        {"a key without a character", {Down(SDL_SCANCODE_UP, SDLK_UP)}, "0 72"},
        {"characters the PC keyboard has not", {Text("\xC3\xA9")}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Send(c.events), c.codes);
    }
}

TEST_F(WindowKeys, F11AndAltEnterToggleFullscreenAndAreNotTyped) {
    const auto fullscreen = [&] {
        // SDL_WINDOW_FULLSCREEN_DESKTOP includes the bit of plain fullscreen, so either kind
        // counts.
        return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    };
    // Each step starts from the state the last one left: F11 turns fullscreen on, left Alt with
    // Enter off, right Alt with keypad Enter on.
    ASSERT_FALSE(fullscreen());
    EXPECT_EQ(Send({Down(SDL_SCANCODE_F11, SDLK_F11)}), "");
    EXPECT_TRUE(fullscreen());
    EXPECT_EQ(Send({Down(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT)}), "");
    EXPECT_FALSE(fullscreen());
    EXPECT_EQ(Send({Down(SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_RALT)}), "");
    EXPECT_TRUE(fullscreen());
    EXPECT_EQ(Send({Down(SDL_SCANCODE_F10, SDLK_F10)}), "0 68"); // its neighbour still types
}

TEST_F(WindowKeys, TheLiveBufferDropsKeysBeyondFifteen) {
    std::vector<Event> many;
    for (int i = 0; i < 20; ++i) many.push_back(Down(SDL_SCANCODE_KP_1, SDLK_KP_1));
    // One code and fourteen more make fifteen, out of twenty presses sent without a read between
    // them.
    std::string expected = "49";
    for (int i = 1; i < 15; ++i) expected += " 49";
    EXPECT_EQ(Send(many), expected);
}
