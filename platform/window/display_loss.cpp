// The display going away under a running window (its X server or Wayland compositor ended):
// noticed, said once, and the run asked to close, so that it ends through its closing path.
#include "platform/input/keyboard.h"
#include "platform/system.h"
#include "platform/video.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <wayland-client.h>

#include <cstdio>

namespace platform {

namespace {

bool lost = false;
wl_display* wayland = nullptr;

void Lost(const char* what) {
    if (lost) return;
    lost = true;
    std::fprintf(stderr, "vantorel: the connection to the %s was lost; the flight ends here\n",
                 what);
    RequestClose();
}

// Xlib's default would exit at once, without the log's end or the closing notice, and the
// exit would run SDL's clean-up into the dead connection. This handler may return because
// the exit handler below returns too: the connection stays dead, the process goes on.
int OnXConnectionLost(Display*) {
    Lost("X server");
    return 0;
}

void StayAfterXConnectionLost(Display*, void*) {}

} // namespace

bool DisplayLost() {
    return lost;
}

namespace video {

void WatchDisplay(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info)) return;
    if (info.subsystem == SDL_SYSWM_X11) {
        XSetIOErrorHandler(OnXConnectionLost);
        XSetIOErrorExitHandler(info.info.x11.display, StayAfterXConnectionLost, nullptr);
    } else if (info.subsystem == SDL_SYSWM_WAYLAND) {
        wayland = info.info.wl.display;
    }
}

bool DisplayGone() {
    // SDL reports a compositor that went away as a request to quit; the connection says why.
    if (!lost && wayland && wl_display_get_error(wayland) != 0) Lost("Wayland compositor");
    return lost;
}

} // namespace video

} // namespace platform
