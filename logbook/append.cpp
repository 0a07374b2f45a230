#include "logbook/append.h"

#include "logbook/columns.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace logbook {

namespace {

std::string Reason(int error) {
    return std::strerror(error ? error : EIO);
}

// The folders above path, each made when missing, as the XDG base directories ask: for the
// user alone.
bool MakeFolders(const std::string& path, std::string& error) {
    for (size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        const std::string folder = path.substr(0, slash);
        if (mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST) continue;
        error = "can't make the folder " + folder + ": " + Reason(errno);
        return false;
    }
    return true;
}

// The first line of an open file, as much of it as a header can be.
std::string FirstLine(int fd) {
    std::string text(HeaderLine().size() * 2 + 4096, '\0');
    const ssize_t n = pread(fd, text.data(), text.size(), 0);
    text.resize(n > 0 ? size_t(n) : 0);
    return text.substr(0, text.find('\n'));
}

std::string NotALogbook(const std::string& path) {
    return path + " is not a logbook: its first line is not a logbook's header";
}

} // namespace

bool MayTakeRows(const std::string& path, std::string& error) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return true; // missing, or not readable: said when a row is written
    struct stat st;
    const bool foreign =
        fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 && !IsHeader(FirstLine(fd));
    close(fd);
    if (foreign) error = NotALogbook(path);
    return !foreign;
}

bool AppendRow(const std::string& path, std::string_view row, bool makeFolder, std::string& error) {
    if (makeFolder && !MakeFolders(path, error)) return false;
    // Read too, where allowed: the header and the last byte are checked before writing.
    bool readable = true;
    int fd = open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0 && errno == EACCES) {
        readable = false;
        fd = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    }
    if (fd < 0) {
        error = "can't open " + path + ": " + Reason(errno);
        return false;
    }
    // Trainers finishing together take turns: the one that finds the file empty writes the
    // header, and no other row comes between a torn one and the end that closes it. Where the
    // system has no locks, each row is still one write.
    flock(fd, LOCK_EX);
    struct stat st;
    const bool regular = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    const off_t size = regular ? st.st_size : 0;
    std::string text;
    if (regular && size == 0) {
        text = HeaderLine();
    } else if (regular && readable) {
        char last = '\n';
        if (!IsHeader(FirstLine(fd))) {
            error = NotALogbook(path);
            close(fd);
            return false;
        }
        if (pread(fd, &last, 1, size - 1) == 1 && last != '\n') text.push_back('\n');
    }
    text += row;
    ssize_t written;
    do {
        written = write(fd, text.data(), text.size());
    } while (written < 0 && errno == EINTR);
    int cause = errno;
    const bool whole = written == ssize_t(text.size());
    if (!whole && written > 0 && regular) {
        // A disk that took part of the row: the rest, offered again, tells why it was refused,
        // and what it took is taken back, the lock keeping any other row from coming after it
        // meanwhile.
        const size_t rest = text.size() - size_t(written);
        cause = write(fd, text.data() + written, rest) < 0 ? errno : ENOSPC;
        (void)!ftruncate(fd, size);
    }
    if (close(fd) != 0 && errno != EINTR && whole) {
        error = "writing " + path + " failed: " + Reason(errno);
        return false;
    }
    if (!whole) error = "writing " + path + " failed: " + Reason(written == 0 ? ENOSPC : cause);
    return whole;
}

} // namespace logbook
