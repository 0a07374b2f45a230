#include "shell/claimed_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace shell {

namespace {

struct Claim {
    int fd;
    std::string path; // made by the claim, not yet begun: removed at exit
};
std::vector<Claim> made;

void RemoveUnbegun() {
    for (const Claim& c : made) unlink(c.path.c_str());
}

} // namespace

int ClaimFile(const std::string& path) {
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
        static const bool registered = std::atexit(RemoveUnbegun) == 0;
        (void)registered;
        made.push_back({fd, path});
        return fd;
    }
    if (errno != EEXIST) return -1;
    fd = open(path.c_str(), O_WRONLY | O_CLOEXEC);
    // A symbolic link to where nothing is yet: what it names is made, and stays.
    if (fd < 0 && errno == ENOENT) fd = open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    return fd;
}

bool BeginClaimedFile(int fd) {
    std::erase_if(made, [fd](const Claim& c) { return c.fd == fd; });
    struct stat st;
    if (fstat(fd, &st) != 0) return false;
    return !S_ISREG(st.st_mode) || st.st_size == 0 || ftruncate(fd, 0) == 0;
}

} // namespace shell
