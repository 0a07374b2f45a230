// The window: the screen shown in an SDL window, the live keyboard read from it. The
// program's keyboard polls keep it alive; they pump its events at most every few
// milliseconds and show a changed screen at most 60 times a second.
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/video.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace platform::video {

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto PumpInterval = std::chrono::milliseconds(2);
constexpr auto FrameInterval = std::chrono::microseconds(16667);
constexpr unsigned PollsPerClockCheck = 64;
constexpr int ShownWidth = 960, ShownHeight = 720; // the window's first size, 4:3

bool started = false;
SDL_Window* window = nullptr;
SDL_Renderer* renderer = nullptr;
SDL_Texture* texture = nullptr;
int textureWidth = 0, textureHeight = 0;

unsigned pollsSinceClock = 0;
Clock::time_point lastPump, lastPresent;
uint64_t presentedVersion = 0;
bool mustPresent = true;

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

// A keypad key is typed from its key-down; the text it may also produce is then dropped.
char keypadTextToDrop = 0;

void OnKeyDown(const SDL_KeyboardEvent& e) {
    keypadTextToDrop = 0;
    if (const char c = KeypadCharacter(e.keysym.scancode)) {
        TypeKey(uint8_t(c));
        if (c != '\r') keypadTextToDrop = c;
        return;
    }
    switch (e.keysym.sym) {
    case SDLK_RETURN: TypeKey(13); return;
    case SDLK_ESCAPE: TypeKey(27); return;
    case SDLK_BACKSPACE: TypeKey(8); return;
    case SDLK_TAB: TypeKey(9); return;
    default: break;
    }
    if (const uint8_t scan = ScanCode(e.keysym.sym)) TypeKey(0, scan);
}

void OnText(const char* text) {
    // Only single-byte characters exist on the PC's keyboard as the program reads it.
    if (keypadTextToDrop && text[0] == keypadTextToDrop && text[1] == 0) {
        keypadTextToDrop = 0;
        return;
    }
    for (const char* p = text; *p; ++p)
        if (*p >= 32 && *p < 127) TypeKey(uint8_t(*p));
}

void Present() {
    if (!renderer || !texture || !GraphicsActive()) return;
    const int w = ScreenWidth(), h = ScreenHeight();
    if (w != textureWidth || h != textureHeight) return;
    void* target = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &target, &pitch) == 0) {
        const bool mono = ScreenIsMonochrome();
        uint32_t argb[16];
        for (int i = 0; i < 16; ++i) {
            const Rgb c = mono ? MonochromeColours[i != 0] : EgaVgaColours[i];
            argb[i] = 0xFF000000u | (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b;
        }
        const uint8_t* src = ScreenPixels();
        for (int y = 0; y < h; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target) + y * pitch);
            for (int x = 0; x < w; ++x) row[x] = argb[src[y * w + x] & 15];
        }
        SDL_UnlockTexture(texture);
    }
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
    presentedVersion = ScreenVersion();
    mustPresent = false;
}

void Pump(Clock::time_point now) {
    lastPump = now;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT: RequestClose(); break;
        case SDL_KEYDOWN: OnKeyDown(e.key); break;
        case SDL_TEXTINPUT: OnText(e.text.text); break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) RequestClose();
            mustPresent = true; // exposed, resized, moved: show the screen again
            break;
        default: break;
        }
    }
    if ((mustPresent || presentedVersion != ScreenVersion()) &&
        now - lastPresent >= FrameInterval) {
        lastPresent = now;
        Present();
    }
}

void DestroyTexture() {
    if (texture) SDL_DestroyTexture(texture);
    texture = nullptr;
    textureWidth = textureHeight = 0;
}

void CloseWindow() {
    DestroyTexture();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    renderer = nullptr;
    window = nullptr;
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

void Opened() {
    if (!window) {
        window = SDL_CreateWindow("Vantorel", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  ShownWidth, ShownHeight, SDL_WINDOW_RESIZABLE);
        if (!window) CannotShow("window");
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
        if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        if (!renderer) CannotShow("renderer");
        // Every mode is shown at 4:3, as on the PC's monitor.
        SDL_RenderSetLogicalSize(renderer, ShownWidth, ShownHeight);
        SDL_StartTextInput();
    }
    if (ScreenWidth() != textureWidth || ScreenHeight() != textureHeight) {
        DestroyTexture();
        texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                    ScreenWidth(), ScreenHeight());
        if (texture) {
            textureWidth = ScreenWidth();
            textureHeight = ScreenHeight();
        }
    }
    mustPresent = true;
    lastPresent = Clock::time_point{};
    Pump(Clock::now());
}

void Closing() {
    CloseWindow();
    // Events still queued belong to the closed window.
    SDL_PumpEvents();
}

void Poll() {
    if (++pollsSinceClock < PollsPerClockCheck) return;
    pollsSinceClock = 0;
    const Clock::time_point now = Clock::now();
    if (now - lastPump >= PumpInterval) Pump(now);
}

void Pause(unsigned ms) {
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        const Clock::time_point now = Clock::now();
        Pump(now);
        if (now >= end) return;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - now);
        SDL_Delay(Uint32(std::clamp<long long>(left.count(), 1, 2)));
    }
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
        // Our own handlers turn SIGINT and SIGTERM into Esc; SDL must not take them over.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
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
    std::atexit(SDL_Quit);
    started = true;
    return true;
}

const Backend Window = {Opened, Closing, Poll, Pause};

} // namespace platform::video
