// Reads a whole file from outside input (the writable folder, a runner script) without ever
// throwing or blocking: only a regular file is read (a folder, FIFO or device is refused at
// once), and only up to a size cap. Any thread.
#pragma once

#include <cstddef>
#include <string>

namespace eng {

class RegularFile {
public:
    enum class Status {
        Read,        // `bytes` holds the whole file
        Missing,     // nothing at that path
        Unreadable,  // it exists but is not a regular file we may read; `error` says why
        TooLarge,    // a regular file over the cap
    };

    struct Result {
        Status status = Status::Missing;
        std::string bytes;
        std::string error;  // a short reason when not Read ("Is a directory", ...)
    };

    static Result read(const std::string& path, size_t maxBytes);
};

}  // namespace eng
