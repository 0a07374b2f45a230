/*
 * Every read yields Esc at once, so a loop draining waiting keys never ends.
 */
#include "platform/keyboard.h"
bool KeyPressed() {
    return true;
}
uint8_t ReadKey() {
    return 27;
}
namespace platform {
void TypeKey(uint8_t, uint8_t) {}
void RequestClose() {}
bool CloseRequested() {
    return false;
}
} // namespace platform
