// The pointer's one gesture waiting to be taken.
#include "platform/input/pointer.h"

namespace platform {

bool detail::gestureWaiting = false;

namespace {

PointerGesture waiting;

} // namespace

std::optional<PointerGesture> TakePointer() {
    if (!detail::gestureWaiting) return std::nullopt;
    detail::gestureWaiting = false;
    return waiting;
}

void DropPointer() {
    detail::gestureWaiting = false;
}

void PointerGestured(const PointerGesture& gesture) {
    waiting = gesture;
    detail::gestureWaiting = true;
}

} // namespace platform
