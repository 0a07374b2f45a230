// No display: the screen exists only in memory, and waiting takes no time at all.
#include "platform/video.h"

namespace platform::video {

namespace {

void Nothing() {}
void NoPause(unsigned) {}
void NoWait(std::chrono::steady_clock::time_point) {}

} // namespace

const Backend Headless = {Nothing, Nothing, Nothing, NoPause, NoWait, Nothing, Nothing, nullptr};

} // namespace platform::video
