// A wait the window's display can cut short: the connection to the X server or the Wayland
// compositor is watched while the program sleeps, so that a key typed meanwhile is taken as
// soon as it comes, not at the next look at the window's events.
#include "platform/video.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <poll.h>
#include <wayland-client.h>

#include <thread>

namespace platform::video {

namespace {

int connection = -1;    // the display's socket; -1: none to watch
Display* x11 = nullptr; // the X connection, for the events Xlib holds already

} // namespace

void WatchInput(SDL_Window* window) {
    connection = -1;
    x11 = nullptr;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info)) return;
    if (info.subsystem == SDL_SYSWM_X11) {
        x11 = info.info.x11.display;
        connection = ConnectionNumber(x11);
    } else if (info.subsystem == SDL_SYSWM_WAYLAND) {
        connection = wl_display_get_fd(info.info.wl.display);
    }
}

void SleepUntilInput(std::chrono::steady_clock::time_point deadline) {
    const auto now = std::chrono::steady_clock::now();
    if (now >= deadline) return;
    if (connection < 0 || DisplayGone()) return std::this_thread::sleep_until(deadline);
    // Events Xlib read while answering another call wait in its queue, not on the socket.
    if (x11 && XEventsQueued(x11, QueuedAlready) > 0) return;
    const auto left = std::chrono::duration_cast<std::chrono::nanoseconds>(deadline - now).count();
    const timespec timeout{time_t(left / 1000000000), long(left % 1000000000)};
    pollfd watched{connection, POLLIN, 0};
    // A connection that broke has nothing more to say: the rest of the wait is slept.
    if (ppoll(&watched, 1, &timeout, nullptr) > 0 && !(watched.revents & POLLIN))
        std::this_thread::sleep_until(deadline);
}

} // namespace platform::video
