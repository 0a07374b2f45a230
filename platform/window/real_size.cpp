// The size the window really has on the display. SDL's own idea of it can be wrong: asked for
// fullscreen on an X display without a window manager, SDL takes the window to be as large as
// the display while it stays as it was.
#include "platform/video.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace platform::video {

void RealWindowSize(SDL_Window* window, int& w, int& h) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    XWindowAttributes a;
    if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11 &&
        XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &a)) {
        w = a.width;
        h = a.height;
        return;
    }
    SDL_GetWindowSize(window, &w, &h);
}

} // namespace platform::video
