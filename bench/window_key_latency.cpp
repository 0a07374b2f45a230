// From a key typed on the display to the trainer's window drawn: = and - pressed by XTest at
// random moments, each timed to the first change of the window the X server reports (Damage).
// The trainer stands still, so that only those keys change its screen (the OBS and the VOR).
// Run by bench/window_keys.sh under a virtual X server; a measurement, not a test.
//
//   window_key_latency [KEYS [SPAN]]   on $DISPLAY, KEYS presses (150 by default); the seconds
//                                      from the first key typed to the last go to the file SPAN

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>

#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

Display* display = nullptr;
int damageEvent = 0;

// The top-level window whose name begins with "Vantorel"; 0 while there is none.
Window FindTrainer() {
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        return 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        char* name = nullptr;
        if (XFetchName(display, children[i], &name) && name) {
            if (std::strncmp(name, "Vantorel", 8) == 0) found = children[i];
            XFree(name);
        }
    }
    if (children) XFree(children);
    return found;
}

// Reads the display's events until `until`; true (and the time it came) at the first damage
// when stopAtDamage, otherwise each is taken and the wait goes on. The number of damages seen.
int TakeEvents(Clock::time_point until, bool stopAtDamage, Clock::time_point* at = nullptr) {
    int damages = 0;
    for (;;) {
        while (XPending(display)) {
            XEvent e;
            XNextEvent(display, &e);
            if (e.type != damageEvent + XDamageNotify) continue;
            ++damages;
            if (stopAtDamage) {
                if (at) *at = Clock::now();
                return damages;
            }
        }
        const auto now = Clock::now();
        if (now >= until) return damages;
        pollfd p{ConnectionNumber(display), POLLIN, 0};
        const auto left = std::chrono::duration_cast<std::chrono::microseconds>(until - now);
        poll(&p, 1, int(left.count() / 1000) + 1);
    }
}

void Type(KeySym key) {
    const KeyCode code = XKeysymToKeycode(display, key);
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    XFlush(display);
}

double Percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5))];
}

} // namespace

int main(int argc, char** argv) {
    const int keys = argc > 1 ? std::atoi(argv[1]) : 150;
    display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "window_key_latency: no display\n");
        return 2;
    }
    int base = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(display, &base, &error, &major, &minor) ||
        !XDamageQueryExtension(display, &damageEvent, &error)) {
        std::fprintf(stderr, "window_key_latency: the display lacks XTest or Damage\n");
        return 2;
    }
    Window trainer = 0;
    for (int i = 0; i < 200 && !(trainer = FindTrainer()); ++i)
        TakeEvents(Clock::now() + std::chrono::milliseconds(50), false);
    if (!trainer) {
        std::fprintf(stderr, "window_key_latency: no trainer's window on the display\n");
        return 2;
    }
    // With no window manager the keys go to the window under the pointer.
    XWindowAttributes a;
    XGetWindowAttributes(display, trainer, &a);
    int x = 0, y = 0;
    Window child = 0;
    XTranslateCoordinates(display, trainer, DefaultRootWindow(display), a.width / 2, a.height / 2,
                          &x, &y, &child);
    XTestFakeMotionEvent(display, DefaultScreen(display), x, y, CurrentTime);
    TakeEvents(Clock::now() + std::chrono::seconds(1), false);
    Type(XK_Return); // from the title page into the flight
    TakeEvents(Clock::now() + std::chrono::seconds(2), false);

    XDamageCreate(display, trainer, XDamageReportRawRectangles);
    TakeEvents(Clock::now() + std::chrono::milliseconds(500), false); // the window as it stands
    std::mt19937 random(1);
    std::uniform_int_distribution<int> gap(10, 110); // ms of quiet before each key
    std::vector<double> latencies;
    int unshown = 0, unbidden = 0;
    Clock::time_point first, last;
    for (int i = 0; i < keys; ++i) {
        // Quiet before the key: a change now is none of its doing.
        unbidden += TakeEvents(Clock::now() + std::chrono::milliseconds(gap(random)), false);
        const auto typed = Clock::now();
        Type(i % 2 ? XK_minus : XK_equal);
        (i == 0 ? first : last) = typed;
        Clock::time_point drawn;
        if (TakeEvents(typed + std::chrono::milliseconds(250), true, &drawn))
            latencies.push_back(std::chrono::duration<double, std::milli>(drawn - typed).count());
        else
            ++unshown;
        // The rest of what the key drew.
        TakeEvents(Clock::now() + std::chrono::milliseconds(30), false);
    }
    const double seconds = std::chrono::duration<double>(last - first).count();
    if (argc > 2) {
        if (std::FILE* span = std::fopen(argv[2], "w")) {
            std::fprintf(span, "%.6f\n", seconds);
            std::fclose(span);
        }
    }
    if (latencies.empty()) {
        std::fprintf(stderr, "window_key_latency: no key changed the window\n");
        return 1;
    }
    std::printf("  key to window drawn:  median %.1f ms, 90th percentile %.1f ms, slowest %.1f ms "
                "(%zu keys over %.0f s",
                Percentile(latencies, 0.5), Percentile(latencies, 0.9), Percentile(latencies, 1.0),
                latencies.size(), seconds);
    if (unshown) std::printf("; %d drew nothing within 250 ms", unshown);
    if (unbidden) std::printf("; %d changes came between keys", unbidden);
    std::printf(")\n");
    XCloseDisplay(display);
    return 0;
}
