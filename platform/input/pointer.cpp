// The pointer's one gesture waiting to be taken.
#include "platform/input/pointer.h"

namespace platform {

namespace {

std::optional<PointerGesture> waiting;

} // namespace

std::optional<PointerGesture> TakePointer() {
    if (!waiting) return std::nullopt; // every pass asks
    std::optional<PointerGesture> gesture = waiting;
    waiting.reset();
    return gesture;
}

void DropPointer() {
    waiting.reset();
}

void PointerGestured(const PointerGesture& gesture) {
    waiting = gesture;
}

} // namespace platform
