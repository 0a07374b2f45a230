#pragma once

#include <cstddef>

namespace platform {

// Writes all of size bytes to fd, as write(2) may take them in parts or be interrupted by a
// signal; false with errno set when it can't (EIO for a write that takes nothing).
bool WriteAll(int fd, const void* data, size_t size);

} // namespace platform
