// The window: the screen shown in an SDL window at 4:3, as on a monitor of its time, and the
// live keyboard read from it. The program's keyboard polls and the pauses between passes keep
// it alive; a changed screen is shown at most once per display refresh, except what a key
// changed, which is shown as soon as the pass that read it is over. The status stands in
// the margin beside the picture when there is room, in the title otherwise. After a flight the
// pilot ended, the window shows the text screen until a key is pressed or it is closed.
#include "platform/backend.h"
#include "platform/console/text_screen.h"
#include "platform/input/keyboard.h"
#include "platform/input/pointer.h"
#include "platform/screen/graphics.h"
#include "platform/screen/screen_state.h"
#include "platform/video.h"
#include "platform/window/status_margins.h"
#include "platform/window/window_scaler.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace platform::video {

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto PumpInterval = std::chrono::milliseconds(2);
// The longest a wait between passes goes without looking at the window's events.
constexpr auto LongestSleep = std::chrono::milliseconds(5);
constexpr int FallbackRefreshRate = 60;
constexpr unsigned PollsPerClockCheck = 64;

bool started = false;
SDL_Window* window = nullptr;

static_assert(console::PixelWidth <= screen::MaxWidth && console::PixelHeight <= screen::MaxHeight);

// The screen (or the text screen) as last shown, and how it is laid on the window.
uint32_t converted[screen::MaxWidth * screen::MaxHeight];
uint32_t shown[screen::MaxWidth * screen::MaxHeight];
int shownWidth = 0, shownHeight = 0;     // screen size the taps were made for
int surfaceWidth = 0, surfaceHeight = 0; // window size they were made for
int seenWidth = 0, seenHeight = 0;       // the surface's own size then
Box picture;
std::vector<Tap> columnTaps, rowTaps;
std::vector<uint32_t> staging; // for a window whose pixels are not 0xAARRGGBB

// The margin beside the picture, and the title as last set.
MarginText margin;
std::vector<uint32_t> marginPixels;
bool statusChanged = true;
std::string shownTitle;

// Graphics mode has ended and the window stays to show the text screen; what it held then.
bool textMode = false, textMonochrome = false;
uint64_t textVersionAtClose = 0;

unsigned pollsSinceClock = 0;
Clock::time_point lastPump, lastPresent;
Clock::duration frameInterval = std::chrono::seconds(1) / FallbackRefreshRate;
uint64_t presentedVersion = 0;
bool mustPresent = true;
// Whether a key was typed since the last wait for a pass began (what the passes after it drew
// is shown at once); and when the last pass was due, and whether a key started it before that.
bool keyTyped = false;
Clock::time_point lastDue;
bool ranAhead = false;

// A keypad key's character, whatever NumLock says; 0 for any other key.
char KeypadCharacter(SDL_Scancode s) {
    switch (s) {
    case SDL_SCANCODE_KP_0: return '0';
    case SDL_SCANCODE_KP_1: return '1';
    case SDL_SCANCODE_KP_2: return '2';
    case SDL_SCANCODE_KP_3: return '3';
    case SDL_SCANCODE_KP_4: return '4';
    case SDL_SCANCODE_KP_5: return '5';
    case SDL_SCANCODE_KP_6: return '6';
    case SDL_SCANCODE_KP_7: return '7';
    case SDL_SCANCODE_KP_8: return '8';
    case SDL_SCANCODE_KP_9: return '9';
    case SDL_SCANCODE_KP_PLUS: return '+';
    case SDL_SCANCODE_KP_MINUS: return '-';
    case SDL_SCANCODE_KP_ENTER: return '\r';
    default: return 0;
    }
}

// The PC scan code of a key without a character; 0 for any other key.
uint8_t ScanCode(SDL_Keycode k) {
    if (k >= SDLK_F1 && k <= SDLK_F10) return uint8_t(59 + (k - SDLK_F1));
    switch (k) {
    case SDLK_F11: return 133;
    case SDLK_F12: return 134;
    case SDLK_UP: return 72;
    case SDLK_DOWN: return 80;
    case SDLK_LEFT: return 75;
    case SDLK_RIGHT: return 77;
    case SDLK_HOME: return 71;
    case SDLK_END: return 79;
    case SDLK_PAGEUP: return 73;
    case SDLK_PAGEDOWN: return 81;
    case SDLK_INSERT: return 82;
    case SDLK_DELETE: return 83;
    default: return 0;
    }
}

void ToggleFullscreen() {
    const bool full = SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    mustPresent = true;
}

uint64_t PictureVersion() {
    return textMode ? console::TextVersion() : ScreenVersion();
}

// A keypad key is typed from its key-down; the text it may also produce is then dropped.
char keypadTextToDrop = 0;

void Type(uint8_t character, uint8_t scanCode = 0) {
    TypeKey(character, scanCode);
    keyTyped = true;
}

void OnKeyDown(const SDL_KeyboardEvent& e) {
    keypadTextToDrop = 0;
    const SDL_Scancode scan = e.keysym.scancode;
    // The window's own keys; the program never sees them.
    const bool enter = scan == SDL_SCANCODE_RETURN || scan == SDL_SCANCODE_KP_ENTER;
    if (scan == SDL_SCANCODE_F11 || (enter && (e.keysym.mod & KMOD_ALT))) {
        if (!e.repeat) ToggleFullscreen();
        return;
    }
    // The text screen waits for a key pressed, not one still held from the flight.
    if (textMode && e.repeat) return;
    // Handled by the keyboard itself, as on a PC: it never reaches the buffer.
    if (e.keysym.sym == SDLK_PAUSE) {
        if (e.repeat) return;
        PressPause();
        keyTyped = true;
        return;
    }
    if (const char c = KeypadCharacter(scan)) {
        Type(uint8_t(c));
        if (c != '\r') keypadTextToDrop = c;
        return;
    }
    switch (e.keysym.sym) {
    case SDLK_RETURN: Type(13); return;
    case SDLK_ESCAPE: Type(27); return;
    case SDLK_BACKSPACE: Type(8); return;
    case SDLK_TAB: Type(9); return;
    default: break;
    }
    if (const uint8_t code = ScanCode(e.keysym.sym)) Type(0, code);
}

// A press of the left button (or a finger, which SDL gives as that button too) on the
// picture, where it was on the screen; the release completes the gesture.
bool pressed = false;
ScreenPoint pressedAt;

void OnMouseButton(const SDL_MouseButtonEvent& e) {
    if (e.button != SDL_BUTTON_LEFT) return;
    ScreenPoint at;
    const bool onPicture = !textMode && GraphicsActive() &&
                           ScreenPixelAt(picture, shownWidth, shownHeight, e.x, e.y, at.x, at.y);
    if (e.state == SDL_PRESSED) {
        pressed = onPicture;
        pressedAt = at;
        return;
    }
    if (!pressed || textMode || !GraphicsActive()) return;
    pressed = false;
    PointerGesture gesture;
    gesture.pressed = pressedAt;
    gesture.released = at;
    PointerGestured(gesture);
    keyTyped = true; // shown as soon as the pass that takes it is over, as a key
}

void OnText(const char* text) {
    if (keypadTextToDrop && text[0] == keypadTextToDrop && text[1] == 0) {
        keypadTextToDrop = 0;
        return;
    }
    // Only single-byte characters exist on the PC's keyboard as the program reads it.
    for (const char* p = text; *p; ++p)
        if (*p >= 32 && *p < 127) Type(uint8_t(*p));
}

// The window's pixels, when they are laid out as 0xAARRGGBB words (or with the top byte unused).
bool NativeLayout(const SDL_Surface* s) {
    const SDL_PixelFormat* f = s->format;
    return f->BytesPerPixel == 4 && f->Rmask == 0xFF0000 && f->Gmask == 0x00FF00 &&
           f->Bmask == 0x0000FF;
}

// The rows and columns of the screen that changed since it was last shown; false for none.
bool ChangedBox(int w, int h, int& x0, int& x1, int& y0, int& y1) {
    y0 = -1;
    x0 = w;
    x1 = -1;
    for (int y = 0; y < h; ++y) {
        const uint32_t* now = converted + size_t(y) * w;
        const uint32_t* was = shown + size_t(y) * w;
        if (std::equal(now, now + w, was)) continue;
        if (y0 < 0) y0 = y;
        y1 = y;
        int first = 0, last = w - 1;
        while (now[first] == was[first]) ++first;
        while (now[last] == was[last]) --last;
        x0 = std::min(x0, first);
        x1 = std::max(x1, last);
    }
    return y0 >= 0;
}

// Puts ARGB pixels (`stride` a row) on the surface at (x, y), converted when its pixels are
// laid out otherwise.
void PutPixels(SDL_Surface* surface, const uint32_t* argb, int stride, int x, int y, int w, int h) {
    uint8_t* at = static_cast<uint8_t*>(surface->pixels) + size_t(y) * surface->pitch +
                  size_t(x) * surface->format->BytesPerPixel;
    SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_ARGB8888, argb, stride * 4, surface->format->format, at,
                      surface->pitch);
}

// The title the window shows: its own, with the status when the margin has no room for it
// and, on the text screen, how to leave it.
void ShowTitle() {
    std::string title = WindowTitle();
    const std::vector<std::string>& status = StatusLines();
    if (margin.scale == 0)
        for (size_t i = 0; i < status.size(); ++i) title += (i ? ", " : " - ") + status[i];
    if (textMode) title += " - press a key to close";
    if (title == shownTitle) return;
    shownTitle = title;
    SDL_SetWindowTitle(window, title.c_str());
}

// Lays the status out in the margin and draws it there (black without a status); false when
// the margin has no room, and the title has the status instead.
bool DrawStatus(SDL_Surface* surface) {
    const std::vector<std::string>& status = StatusLines();
    margin = LayOutMargin(surfaceHeight, picture, WindowTitle(), status);
    if (status.empty()) margin.rows.clear();
    ShowTitle();
    if (margin.scale == 0 || margin.bar.w == 0 || margin.bar.h == 0) return false;
    marginPixels.resize(size_t(margin.bar.w) * margin.bar.h);
    DrawMargin(margin, marginPixels.data(), margin.bar.w);
    PutPixels(surface, marginPixels.data(), margin.bar.w, margin.bar.x, margin.bar.y, margin.bar.w,
              margin.bar.h);
    return true;
}

// Shows the screen: all of it after the window changed, otherwise only the part that changed.
void Present() {
    bool whole = mustPresent;
    mustPresent = false;
    presentedVersion = PictureVersion();
    if (!window || (!GraphicsActive() && !textMode)) return;
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (!surface) return;
    const int w = textMode ? console::PixelWidth : ScreenWidth();
    const int h = textMode ? console::PixelHeight : ScreenHeight();
    // The picture goes on the part of the surface the window really shows, asked again
    // whenever the window may have changed.
    if (surface->w != seenWidth || surface->h != seenHeight) whole = true;
    int realW = surfaceWidth, realH = surfaceHeight;
    if (whole) {
        seenWidth = surface->w;
        seenHeight = surface->h;
        RealWindowSize(window, realW, realH);
        realW = std::clamp(realW, 0, surface->w);
        realH = std::clamp(realH, 0, surface->h);
    }
    if (realW != surfaceWidth || realH != surfaceHeight || w != shownWidth || h != shownHeight) {
        surfaceWidth = realW;
        surfaceHeight = realH;
        shownWidth = w;
        shownHeight = h;
        picture = FourByThree(surfaceWidth, surfaceHeight);
        columnTaps = MakeTaps(w, picture.w);
        rowTaps = MakeTaps(h, picture.h);
        whole = true;
    }
    if (textMode)
        ConvertTextScreen(converted, textMonochrome);
    else
        ConvertScreen(converted);
    int sx0 = 0, sx1 = w - 1, sy0 = 0, sy1 = h - 1;
    const bool changed = whole || ChangedBox(w, h, sx0, sx1, sy0, sy1);
    const bool status = whole || statusChanged;
    statusChanged = false;
    if (!changed && !status) return;
    if (!changed) sy0 = 0, sy1 = -1; // only the status to draw
    for (int y = sy0; y <= sy1; ++y)
        std::copy_n(converted + size_t(y) * w, w, shown + size_t(y) * w);

    int ox0 = 0, ox1 = -1, oy0 = 0, oy1 = -1;
    const bool visible = changed && picture.w > 0 && picture.h > 0 &&
                         OutputSpan(columnTaps, sx0, sx1, ox0, ox1) &&
                         OutputSpan(rowTaps, sy0, sy1, oy0, oy1);
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
    if (whole) SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    const bool marginDrawn = status && DrawStatus(surface);
    if (visible) {
        const int rw = ox1 - ox0 + 1, rh = oy1 - oy0 + 1;
        uint8_t* at = static_cast<uint8_t*>(surface->pixels) +
                      size_t(picture.y + oy0) * surface->pitch + size_t(picture.x + ox0) * 4;
        if (NativeLayout(surface)) {
            ScaleRegion(converted, w, columnTaps, rowTaps, ox0, ox1, oy0, oy1, at, surface->pitch);
        } else {
            staging.resize(size_t(rw) * rh);
            ScaleRegion(converted, w, columnTaps, rowTaps, ox0, ox1, oy0, oy1,
                        reinterpret_cast<uint8_t*>(staging.data()), rw * 4);
            PutPixels(surface, staging.data(), rw, picture.x + ox0, picture.y + oy0, rw, rh);
        }
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    if (whole) {
        SDL_UpdateWindowSurface(window);
        return;
    }
    SDL_Rect rects[2];
    int count = 0;
    if (visible) rects[count++] = {picture.x + ox0, picture.y + oy0, ox1 - ox0 + 1, oy1 - oy0 + 1};
    if (marginDrawn) rects[count++] = {margin.bar.x, margin.bar.y, margin.bar.w, margin.bar.h};
    if (count) SDL_UpdateWindowSurfaceRects(window, rects, count);
}

bool PresentPending() {
    return mustPresent || statusChanged || presentedVersion != PictureVersion();
}

void ReadRefreshRate() {
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(window);
    const int rate =
        display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 ? mode.refresh_rate : 0;
    frameInterval = std::chrono::duration_cast<Clock::duration>(std::chrono::seconds(1)) /
                    (rate > 0 ? rate : FallbackRefreshRate);
}

void OnWindowEvent(const SDL_WindowEvent& e) {
    switch (e.event) {
    case SDL_WINDOWEVENT_CLOSE: RequestClose(); break;
    // Out of sight the flight would go on unwatched: it waits for a key instead.
    case SDL_WINDOWEVENT_MINIMIZED: HoldPause(); break;
    case SDL_WINDOWEVENT_DISPLAY_CHANGED: ReadRefreshRate(); [[fallthrough]];
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_RESTORED: mustPresent = true; break;
    default: break;
    }
}

// Takes the window's events and shows a changed screen when the display may take it, or at
// once when atOnce.
void Pump(Clock::time_point now, bool atOnce = false) {
    lastPump = now;
    if (DisplayGone()) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT: RequestClose(); break;
        case SDL_KEYDOWN: OnKeyDown(e.key); break;
        case SDL_TEXTINPUT: OnText(e.text.text); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: OnMouseButton(e.button); break;
        case SDL_WINDOWEVENT: OnWindowEvent(e.window); break;
        default: break;
        }
    }
    if (DisplayGone()) return;
    if (PresentPending() && (atOnce || now - lastPresent >= frameInterval)) {
        lastPresent = now;
        Present();
    }
}

void CloseWindow() {
    WatchInput(nullptr);
    if (window && !DisplayGone()) SDL_DestroyWindow(window);
    window = nullptr;
    textMode = false;
    shownWidth = shownHeight = surfaceWidth = surfaceHeight = seenWidth = seenHeight = 0;
    margin = {};
    shownTitle.clear();
    statusChanged = true;
}

// Without its window the program could not be seen or steered: it ends as it would have
// at start without a display.
[[noreturn]] void CannotShow(const char* what) {
    std::fprintf(stderr,
                 "vantorel: the window could not be opened (%s: %s); set VANTOREL_VIDEO=headless "
                 "to run without one\n",
                 what, SDL_GetError());
    std::exit(2);
}

// The first size: the screen at 4:3 times the largest whole number that fits the desktop.
void FirstSize(int& w, int& h) {
    const int baseW = ScreenWidth(), baseH = ScreenWidth() * 3 / 4;
    SDL_Rect desk{0, 0, baseW, baseH};
    if (SDL_GetDisplayUsableBounds(0, &desk) != 0) SDL_GetDisplayBounds(0, &desk);
    const int k = std::max(1, std::min(desk.w / baseW, desk.h / baseH));
    w = k * baseW;
    h = k * baseH;
}

void OpenWindow() {
    int w = 0, h = 0;
    FirstSize(w, h);
    Uint32 flags = SDL_WINDOW_RESIZABLE;
    if (detail::CurrentSettings().fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window = SDL_CreateWindow(WindowTitle().c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              w, h, flags);
    if (!window) CannotShow("window");
    SDL_SetWindowMinimumSize(window, 160, 120);
    if (!SDL_GetWindowSurface(window)) CannotShow("window surface");
    ReadRefreshRate();
    SDL_StartTextInput();
    WatchDisplay(window);
    WatchInput(window);
}

void Opened() {
    if (DisplayGone()) return;
    textMode = false;
    if (!window) OpenWindow();
    mustPresent = true;
    lastPresent = Clock::time_point{};
    Pump(Clock::now());
}

// The title stands in the margin too.
void Retitled() {
    statusChanged = true;
    if (window) ShowTitle();
}

void StatusChanged() {
    statusChanged = true;
}

void ShowTextScreenAtExit();

// A window on a display, not one nobody can see (SDL's dummy and offscreen drivers).
bool Watched() {
    const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    return window && !DisplayGone() && driver != "dummy" && driver != "offscreen";
}

// A flight the pilot ended (not one whose keys were typed ahead, nor a window closed or a
// signal) leaves the window open for the text screen, shown when the program ends. A window
// nobody can see is closed at once.
bool KeepsTextScreen() {
    return Watched() && !CloseRequested() && detail::CurrentSettings().keys.empty();
}

void Closing() {
    if (KeepsTextScreen()) {
        textMode = true;
        textMonochrome = ScreenIsMonochrome();
        textVersionAtClose = console::TextVersion();
        mustPresent = true;
        static const bool atExit = [] { return std::atexit(ShowTextScreenAtExit) == 0; }();
        (void)atExit;
        return;
    }
    CloseWindow();
    if (DisplayGone()) return;
    // Events still queued belong to the closed window.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

void Poll() {
    if (++pollsSinceClock < PollsPerClockCheck) return;
    pollsSinceClock = 0;
    const Clock::time_point now = Clock::now();
    if (now - lastPump >= PumpInterval) Pump(now);
}

// Sleeps until the deadline, waking to look at the window's events whenever the display sends
// some, and to show a changed screen as soon as the display may take it; with keyEnds, a key
// typed ends the sleep.
void SleepUntil(Clock::time_point deadline, bool keyEnds) {
    for (;;) {
        const Clock::time_point now = Clock::now();
        Pump(now);
        if (now >= deadline || (keyEnds && keyTyped)) return;
        Clock::time_point wake = std::min(deadline, now + LongestSleep);
        if (PresentPending()) wake = std::min(wake, std::max(now, lastPresent + frameInterval));
        SleepUntilInput(wake);
    }
}

// The wait for the next pass. A key typed during it ends it, so that the pass that reads the
// key (the same pass as without the wait cut short) runs at once, and what it drew is shown as
// soon as it is over instead of up to a pass and a refresh later. The passes keep their clock:
// a pass started early is followed by one that waits for its own time, and none starts before
// the time of the pass before it, so a flight is never more than a pass ahead.
void WaitUntil(Clock::time_point deadline) {
    Pump(Clock::now(), keyTyped);
    keyTyped = false;
    if (ranAhead) SleepUntil(lastDue, false);
    if (!keyTyped) SleepUntil(deadline, true);
    ranAhead = Clock::now() < deadline;
    lastDue = deadline;
}

// A pause: no key ends it.
void Pause(unsigned ms) {
    SleepUntil(Clock::now() + std::chrono::milliseconds(ms), false);
}

// At the end of the program, as a PC's screen went on showing it: the text the console wrote
// after graphics mode (the closing notice, a drill's verdict), until a key is pressed or the
// window is closed. Registered after SDL's clean-up, so it runs before it.
void ShowTextScreenAtExit() {
    if (textMode && window && !DisplayGone() && !CloseRequested() &&
        console::TextVersion() != textVersionAtClose) {
        std::fflush(stdout);
        mustPresent = true;
        // Keys typed before the text screen was there are not the answer to it.
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_KEYDOWN, SDL_TEXTINPUT);
        while (KeyPressed() && !CloseRequested()) ReadKey();
        for (;;) {
            Pump(Clock::now());
            if (KeyPressed()) break; // a key, the window closed, or a stop signal
            // Not SDL_WaitEventTimeout: SDL 2.26 wakes such a wait by an event sent to the
            // window on a second connection, which the display may take after the window is
            // destroyed, and the program then ends on an X error (BadWindow, exit code 1).
            SDL_Delay(20);
        }
    }
    CloseWindow();
}

// SDL's clean-up would talk to a display that is gone.
void QuitUnlessDisplayGone() {
    if (!DisplayGone()) SDL_Quit();
}

} // namespace

bool StartWindowSystem(std::string& error) {
    if (started) return true;
    const auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    // SDL would fall back to drawing nowhere; without a desktop to show it on, say so. An
    // explicit SDL_VIDEODRIVER is the user's own choice and is taken as it is.
    const bool driverChosen = set("SDL_VIDEODRIVER");
    const char* reason = nullptr;
    if (!driverChosen && !set("DISPLAY") && !set("WAYLAND_DISPLAY")) {
        reason = "neither DISPLAY nor WAYLAND_DISPLAY is set";
    } else {
        // Our own handlers turn SIGINT, SIGTERM and SIGHUP into Esc; SDL must not take them over.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        // Only the changed part of the picture is sent to the display, straight from shared
        // memory where the system has it; a texture in between would send all of it each time.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            reason = SDL_GetError();
        } else if (!driverChosen) {
            const std::string_view driver = SDL_GetCurrentVideoDriver();
            if (driver == "offscreen" || driver == "dummy") {
                SDL_Quit();
                reason = "no X11 or Wayland display could be reached";
            }
        }
    }
    if (reason) {
        error = std::string("no display to open a window on (") + reason +
                "); set VANTOREL_VIDEO=headless to run without one";
        return false;
    }
    std::atexit(QuitUnlessDisplayGone);
    started = true;
    return true;
}

const Backend Window = {Opened, Closing, Poll, Pause, WaitUntil, Retitled, StatusChanged, Watched};

} // namespace platform::video
