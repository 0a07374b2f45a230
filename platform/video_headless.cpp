// No display: the screen exists only in memory, and waiting takes no time at all.
#include "platform/video.h"

namespace platform::video {

namespace {

void Nothing() {}
void NoPause(unsigned) {}

} // namespace

const Backend Headless = {Nothing, Nothing, Nothing, NoPause};

} // namespace platform::video
