#include "platform/write_all.h"

#include <unistd.h>

#include <cerrno>

namespace platform {

bool WriteAll(int fd, const void* data, size_t size) {
    const char* at = static_cast<const char*>(data);
    const char* const end = at + size;
    while (at < end) {
        const ssize_t n = write(fd, at, size_t(end - at));
        if (n > 0) {
            at += n;
        } else if (n == 0) {
            errno = EIO;
            return false;
        } else if (errno != EINTR) { // a stop signal only asks the run to end
            return false;
        }
    }
    return true;
}

} // namespace platform
