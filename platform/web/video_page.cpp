// The window back end in a web page: the screen drawn on the page's canvas, keys taken from
// the canvas while it has the keyboard (and from the page's own keys), and the program's waits
// handed back to the browser (the build's asyncify turns them into returns to the event loop).
// The page itself (web/index.html) scales the picture and shows the console text.
#include "platform/backend.h"
#include "platform/input/key_script.h"
#include "platform/input/keyboard.h"
#include "platform/input/pointer.h"
#include "platform/screen/graphics.h"
#include "platform/screen/screen_state.h"
#include "platform/video.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string_view>

namespace platform::video {

namespace {

using Clock = std::chrono::steady_clock;

// The longest the program runs without giving the browser its turn (an unpaced run, a long
// pass): one display frame.
constexpr auto LongestBusy = std::chrono::milliseconds(16);
constexpr unsigned PollsPerClockCheck = 64;
constexpr const char* Target = "#screen";

uint8_t shown[screen::MaxWidth * screen::MaxHeight]; // colour numbers as last sent
uint32_t rgba[screen::MaxWidth * screen::MaxHeight]; // a changed rectangle, as a canvas takes it
int shownWidth = 0, shownHeight = 0;
uint64_t presentedVersion = 0;
bool mustPresent = true;
bool open = false;
// Rows that changed less than this far apart are sent together.
constexpr int RowGap = 8;
unsigned pollsSinceClock = 0;
Clock::time_point lastYield;
// Whether a key typed now ends the wait for the next pass; whether one was typed during the
// wait; and when the last pass was due, and whether a key started it before that.
bool keyEndsWait = false;
bool keyTyped = false;
Clock::time_point lastDue;
bool ranAhead = false;

// The page's side; each does nothing on a page without it.
// The rectangle w by h at x, y of a screen sw by sh.
EM_JS(void, PageShowRect, (const uint32_t* rect, int sw, int sh, int x, int y, int w, int h), {
    if (Module.page) Module.page.showRect(HEAPU8, rect, sw, sh, x, y, w, h);
});
EM_JS(void, PageGraphicsMode, (int on), {
    if (Module.page) Module.page.graphicsMode(!!on);
});
EM_JS(void, PageToggleFullscreen, (), {
    if (Module.page) Module.page.toggleFullscreen();
});
EM_JS(void, PageRetitled, (const char* title, size_t length), {
    const text = new TextDecoder().decode(HEAPU8.slice(title, title + length));
    if (Module.page) Module.page.retitled(text);
});
EM_JS(void, PageStatus, (const char* lines, size_t length), {
    const text = new TextDecoder().decode(HEAPU8.slice(lines, lines + length));
    if (Module.page && Module.page.status) Module.page.status(text ? text.split("\n") : []);
});

// The program's wait, as emscripten_sleep, which a key may end when keyEnds
// (platform/web/page_sleep.js); true when a key ended it.
extern "C" bool PageSleep(unsigned ms, bool keyEnds);

// A key typed ends the wait for the next pass (once its JavaScript is done) rather than the
// wait's timer: in Chromium that timer ran only after the next frame was drawn, up to 16 ms
// after the key.
EM_JS(void, PageWakeForKey, (), {
    if (Module.pageWake) Module.pageWake();
});

// The 16 colour numbers as ConvertScreen shows them, in the canvas's byte order R, G, B, A:
// only the rows that changed are turned into colours.
void CanvasColours(uint32_t table[16]) {
    const bool mono = ScreenIsMonochrome();
    for (int i = 0; i < 16; ++i) {
        const Rgb c = mono ? (i ? PhosphorColours[int(detail::CurrentSettings().phosphor)]
                                : MonochromeColours[0])
                           : EgaVgaColours[i];
        table[i] = 0xFF000000u | uint32_t(c.b) << 16 | uint32_t(c.g) << 8 | c.r;
    }
}

// The first and one past the last column where two rows differ; first == last when they don't.
// Eight columns at a time: the page's C library compares byte by byte.
void ChangedColumns(const uint8_t* now, const uint8_t* was, int width, int& first, int& last) {
    const auto differs = [&](int x) {
        uint64_t a, b;
        std::memcpy(&a, now + x, 8);
        std::memcpy(&b, was + x, 8);
        return a != b;
    };
    int x = 0;
    while (x + 8 <= width && !differs(x)) x += 8;
    while (x < width && now[x] == was[x]) ++x;
    first = last = x;
    if (x == width) return;
    int end = width;
    while (end - 8 > x && !differs(end - 8)) end -= 8;
    while (now[end - 1] == was[end - 1]) --end;
    last = end;
}

// Sends the band of rows y0 to y1, columns x0 to x1 (one past each), turned into colours.
void SendRect(const uint8_t* pixels, int w, int h, int x0, int x1, int y0, int y1,
              const uint32_t colours[16]) {
    uint32_t* out = rgba;
    for (int y = y0; y < y1; ++y) {
        const uint8_t* row = pixels + size_t(y) * w;
        for (int x = x0; x < x1; ++x) *out++ = colours[row[x] & 15];
    }
    PageShowRect(rgba, w, h, x0, y0, x1 - x0, y1 - y0);
}

// Sends what changed since the screen was last shown (all of it when told to), a rectangle for
// each band of nearby rows: a turn changes the map and the DI card, far apart, and a pass
// mostly changes a needle or a readout, a small part of its rows.
void Present() {
    const bool whole = mustPresent;
    mustPresent = false;
    presentedVersion = ScreenVersion();
    if (!GraphicsActive()) return;
    const int w = ScreenWidth(), h = ScreenHeight();
    const bool resized = w != shownWidth || h != shownHeight;
    shownWidth = w;
    shownHeight = h;
    uint32_t colours[16];
    CanvasColours(colours);
    const uint8_t* pixels = ScreenPixels();
    int y0 = -1, y1 = -1, x0 = w, x1 = 0;
    for (int y = 0; y < h; ++y) {
        const uint8_t* now = pixels + size_t(y) * w;
        uint8_t* was = shown + size_t(y) * w;
        int first = 0, last = w;
        if (!whole && !resized) {
            ChangedColumns(now, was, w, first, last);
            if (first == last) continue;
        }
        std::memcpy(was + first, now + first, size_t(last - first));
        if (y0 >= 0 && y - y1 > RowGap) {
            SendRect(pixels, w, h, x0, x1, y0, y1 + 1, colours);
            y0 = -1;
            x0 = w;
            x1 = 0;
        }
        if (y0 < 0) y0 = y;
        y1 = y;
        x0 = std::min(x0, first);
        x1 = std::max(x1, last);
    }
    if (y0 >= 0) SendRect(pixels, w, h, x0, x1, y0, y1 + 1, colours);
}

// The screen as it stands, when it changed: at every wait, so a pass's changes are shown as
// soon as the pass is over, and at most once a pass.
void PresentChanges() {
    if (open && (mustPresent || presentedVersion != ScreenVersion())) Present();
}

// A keypad key's character, whatever NumLock says; 0 for any other key.
char KeypadCharacter(std::string_view code) {
    if (code.size() == 7 && code.starts_with("Numpad") && code[6] >= '0' && code[6] <= '9')
        return code[6];
    if (code == "NumpadAdd") return '+';
    if (code == "NumpadSubtract") return '-';
    if (code == "NumpadEnter") return '\r';
    return 0;
}

struct NamedKey {
    std::string_view name;
    uint8_t character, scanCode;
};

// Keys without a character: a control code, or the PC's scan code after a 0.
constexpr NamedKey NamedKeys[] = {
    {"Enter", 13, 0},   {"Escape", 27, 0},    {"Backspace", 8, 0},  {"Tab", 9, 0},
    {"F1", 0, 59},      {"F2", 0, 60},        {"F3", 0, 61},        {"F4", 0, 62},
    {"F5", 0, 63},      {"F6", 0, 64},        {"F7", 0, 65},        {"F8", 0, 66},
    {"F9", 0, 67},      {"F10", 0, 68},       {"F11", 0, 133},      {"F12", 0, 134},
    {"ArrowUp", 0, 72}, {"ArrowDown", 0, 80}, {"ArrowLeft", 0, 75}, {"ArrowRight", 0, 77},
    {"Home", 0, 71},    {"End", 0, 79},       {"PageUp", 0, 73},    {"PageDown", 0, 81},
    {"Insert", 0, 82},  {"Delete", 0, 83},
};

// A key into the keyboard's buffer, or the Pause key: in the wait for the next pass, that pass
// runs at once.
void Typed() {
    keyTyped = true;
    if (keyEndsWait) PageWakeForKey();
}

void Type(uint8_t character, uint8_t scanCode = 0) {
    TypeKey(character, scanCode);
    Typed();
}

void Pause() {
    PressPause();
    Typed();
}

// True when the key was the trainer's: the browser then does nothing with it (no scrolling,
// no find bar, no reload, no help page).
EM_BOOL OnKeyDown(int, const EmscriptenKeyboardEvent* e, void*) {
    const std::string_view key = e->key, code = e->code;
    const bool enter = key == "Enter";
    // The page's own keys; the program never sees them.
    if (code == "F11" || (enter && e->altKey)) {
        if (!e->repeat) PageToggleFullscreen();
        return EM_TRUE;
    }
    // Handled by the keyboard itself, as on a PC: it never reaches the buffer.
    if (key == "Pause") {
        if (!e->repeat) Pause();
        return EM_TRUE;
    }
    // Shortcuts with Ctrl or the system key stay the browser's (AltGr comes as Ctrl+Alt).
    if (e->metaKey || (e->ctrlKey && !e->altKey)) return EM_FALSE;
    if (const char c = KeypadCharacter(code)) {
        Type(uint8_t(c));
        return EM_TRUE;
    }
    for (const NamedKey& k : NamedKeys) {
        if (key != k.name) continue;
        Type(k.character, k.scanCode);
        return EM_TRUE;
    }
    // A character as the keyboard layout types it; only single bytes exist on the PC's keyboard.
    if (key.size() == 1 && key[0] >= 32 && key[0] < 127) {
        Type(uint8_t(key[0]));
        return EM_TRUE;
    }
    return EM_FALSE;
}

// True when a key ended the wait.
bool Yield(unsigned ms) {
    PresentChanges();
    const bool woken = PageSleep(ms, keyEndsWait);
    lastYield = Clock::now();
    return woken;
}

void Opened() {
    mustPresent = true;
    if (!open) {
        open = true;
        emscripten_set_keydown_callback(Target, nullptr, EM_TRUE, OnKeyDown);
    }
    PageGraphicsMode(1);
    Present();
}

// The canvas keeps the last screen, whole, as graphics mode leaves it.
void Closing() {
    if (open) Present();
    open = false;
    emscripten_set_keydown_callback(Target, nullptr, EM_TRUE, nullptr);
    PageGraphicsMode(0);
    shownWidth = shownHeight = 0;
}

} // namespace

void PagePoll() {
    if (++pollsSinceClock < PollsPerClockCheck) return;
    pollsSinceClock = 0;
    if (Clock::now() - lastYield >= LongestBusy) Yield(0);
}

namespace {

void SleepUntil(Clock::time_point deadline) {
    PresentChanges();
    for (;;) {
        const Clock::time_point now = Clock::now();
        if (now >= deadline) return;
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - now);
        if (Yield(unsigned(left.count()))) return;
    }
}

} // namespace

// The wait for the next pass. A key typed during it ends it, so that the pass that reads the
// key (the same pass as without the wait cut short) runs and shows it at once instead of up to
// a pass later. The passes keep their clock: a pass started early is followed by one that
// waits for its own time, and none starts before the time of the pass before it, so a flight
// is never more than a pass ahead. Keys typed before the wait are read by the passes as they
// come.
void PageWaitUntil(Clock::time_point deadline) {
    keyTyped = false;
    if (ranAhead) SleepUntil(lastDue);
    if (!keyTyped) {
        keyEndsWait = true;
        SleepUntil(deadline);
        keyEndsWait = false;
    }
    ranAhead = Clock::now() < deadline;
    lastDue = deadline;
}

// A pause: no key ends it.
void PagePause(unsigned ms) {
    SleepUntil(Clock::now() + std::chrono::milliseconds(ms));
}

namespace {

// The page shows the title beside the screen: a drill's task and seed stand there.
void Retitled() {
    const std::string& title = WindowTitle();
    PageRetitled(title.data(), title.size());
}

// And the status below it, a line each.
void StatusChanged() {
    std::string text;
    for (const std::string& line : StatusLines()) text += (text.empty() ? "" : "\n") + line;
    PageStatus(text.data(), text.size());
}

} // namespace

// The page is there from the start: nothing to find or open.
bool StartWindowSystem(std::string&) {
    return true;
}

// The page is in sight while it runs: hidden, it pauses.
bool Watched() {
    return true;
}

const Backend Window = {Opened,        Closing,  PagePoll,      PagePause,
                        PageWaitUntil, Retitled, StatusChanged, Watched};

} // namespace platform::video

// The page outlives every run it starts: its display never goes away under one.
bool platform::DisplayLost() {
    return false;
}

// The page closes the program as a window is closed (Esc at the next poll), before it starts
// another run with other settings.
extern "C" EMSCRIPTEN_KEEPALIVE void vantorel_close() {
    platform::RequestClose();
}

// The page's pause button (as the Pause key: pauses, or ends a pause), and the page hidden
// (hold: pauses unless paused already).
extern "C" EMSCRIPTEN_KEEPALIVE void vantorel_pause(int hold) {
    if (hold)
        platform::HoldPause();
    else
        platform::PressPause();
}

// A press on the page's screen and its release (a click, a tap, a drag), in screen pixels,
// which the page works out from where they were on its canvas. In the wait for the next pass,
// that pass runs at once, as for a key.
extern "C" EMSCRIPTEN_KEEPALIVE void vantorel_pointer(int pressedX, int pressedY, int releasedX,
                                                      int releasedY) {
    if (!platform::GraphicsActive()) return;
    platform::PointerGesture gesture;
    gesture.pressed = {pressedX, pressedY};
    gesture.released = {releasedX, releasedY};
    platform::PointerGestured(gesture);
    platform::video::Typed();
}

namespace {

// The key the page asks to type, Module.typedKey, as a key script names it; its length.
EM_JS(int, PageTypedKey, (char* name, int size), {
    const key = Module.typedKey || "";
    stringToUTF8(key, name, size);
    return lengthBytesUTF8(key);
});

} // namespace

// A key typed on the page's own keys (its touch controls) into the same buffer as the real
// ones, named as a key script names it ("8", "Space", "Esc"); false for a name that is not one
// key. (Called directly while the program waits: a call through ccall would take that wait
// for its own.)
extern "C" EMSCRIPTEN_KEEPALIVE bool vantorel_type_key() {
    char name[32];
    if (PageTypedKey(name, sizeof name) >= int(sizeof name)) return false;
    std::string error;
    const auto items = platform::ParseKeyScript(name, error);
    if (!items || items->size() != 1) return false;
    const platform::ScriptItem& key = items->front();
    if (key.repeat != 1) return false;
    if (key.kind == platform::ScriptItem::Kind::Pause) {
        platform::video::Pause();
        return true;
    }
    if (key.kind != platform::ScriptItem::Kind::Key) return false;
    platform::video::Type(key.codes[0], key.codeCount == 2 ? key.codes[1] : 0);
    return true;
}
