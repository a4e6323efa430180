/*
 * Opens the path without waiting, checks type and size on the open descriptor, then reads to the
 * end of the file into a buffer that may grow to one byte over the cap. The size from fstat is
 * only a first guess, so the cap is tested again as bytes arrive. I/O failures come back as a
 * status with a reason.
 */
#include "engine/settings/RegularFile.h"

#include <cerrno>
#include <algorithm>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace eng {
namespace {

RegularFile::Result failure(RegularFile::Status status, std::string error) {
    RegularFile::Result r;
    r.status = status;
    r.error = std::move(error);
    return r;
}

}  // namespace

RegularFile::Result RegularFile::read(const std::string& path, size_t maxBytes) {
    // O_NONBLOCK: opening a FIFO with no writer returns at once instead of waiting for one.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        const int err = errno;
        return failure(err == ENOENT ? Status::Missing : Status::Unreadable, std::strerror(err));
    }
    struct FdCloser {
        int fd;
        ~FdCloser() { ::close(fd); }
    } closer{fd};

    struct stat st {};
    // Asking the descriptor, not the path, ensures the file checked is the file read, even if the
    // path is replaced meanwhile.
    if (::fstat(fd, &st) != 0) return failure(Status::Unreadable, std::strerror(errno));
    if (S_ISDIR(st.st_mode)) return failure(Status::Unreadable, std::strerror(EISDIR));
    if (!S_ISREG(st.st_mode)) return failure(Status::Unreadable, "not a regular file");
    const auto tooLarge = [maxBytes] {
        return failure(Status::TooLarge, "larger than " + std::to_string(maxBytes) + " bytes");
    };
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) return tooLarge();

    Result r;
    r.status = Status::Read;
    r.bytes.resize(static_cast<size_t>(st.st_size));
    size_t got = 0;
    // The file may grow while it is read: one byte past the cap is enough to tell.
    for (;;) {
        // A full buffer must grow even at the expected size, since only a zero-byte read into free
        // space proves the end: 3000 bytes grow to 6000, an empty buffer to 4096.
        if (got == r.bytes.size()) {
            if (r.bytes.size() > maxBytes) return tooLarge();
            r.bytes.resize(std::min(maxBytes + 1, std::max<size_t>(r.bytes.size() * 2, 4096)));
        }
        const ssize_t n = ::read(fd, r.bytes.data() + got, r.bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return failure(Status::Unreadable, std::strerror(errno));
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    if (got > maxBytes) return tooLarge();
    r.bytes.resize(got);
    return r;
}

}  // namespace eng
