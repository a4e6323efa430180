// File utilities: folder bookkeeping, name resolution, whole-file reads and atomic writes.
// Any thread.
#include "engine/files/FileUtils.h"

#include "engine/system/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace eng {
namespace {

// An empty folder stays empty instead of becoming "/", so a name joined to it remains relative and
// does not point at the root.
std::string withSlash(std::string dir) {
    if (!dir.empty() && dir.back() != '/') dir.push_back('/');
    return dir;
}

// Uses stat, which follows symbolic links, so a link to a regular file counts; a folder, a device
// or a failed stat does not.
bool isRegularFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// True when one of the '/'-separated segments of `name` is "..".
bool hasParentSegment(const std::string& name) {
    // Whole segments are compared, not substrings. For "a/../b" the second pass has start 2 and
    // end 4, which is exactly "..", so the name is caught; "a..b" is one segment and passes. A
    // final segment without a slash ends at name.size(), and start then moves past it to end the
    // loop.
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        if (name.compare(start, end - start, "..") == 0) return true;
        start = end + 1;
    }
    return false;
}

template <typename Bytes>
Bytes readWhole(const std::string& path) {
    Bytes out;
    // A failed lookup arrives here as an empty path, which is how a missing file comes to read as
    // empty.
    if (path.empty()) return out;
    std::ifstream in(path, std::ios::binary);
    if (!in) return out;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return out;
}

bool writeAll(int fd, const std::string& bytes) {
    // One write() may accept only part of the buffer, so done marks where the next call resumes:
    // with 10 bytes and a first result of 6, the second call sends the last 4.
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            // A signal interrupted the call before it wrote anything; the same range is tried
            // again.
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

FileUtils& FileUtils::instance() {
    static FileUtils utils;
    return utils;
}

std::string FileUtils::getWritablePath() const {
    std::lock_guard lock(mutex_);
    return writablePath_;
}

bool FileUtils::setWritablePath(const std::string& dir) {
    if (dir.empty()) {
        log("FileUtils: empty writable folder refused");
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // The second test catches a path that is present without being a folder.
    if (ec || !std::filesystem::is_directory(dir, ec)) {
        log("FileUtils: cannot create the writable folder %s", dir.c_str());
        return false;
    }
    // Kept absolute: full paths built from it must not be mistaken for packaged names.
    const std::string absolute = std::filesystem::absolute(dir, ec).lexically_normal().string();
    // The lock is taken only now, so the disk work above does not hold up threads that read the
    // paths.
    std::lock_guard lock(mutex_);
    // If no absolute form could be made, the folder is stored as given; either way it gets the
    // closing slash that lookups rely on when they append a name.
    writablePath_ = withSlash(ec ? dir : absolute);
    return true;
}

void FileUtils::setSearchPaths(const std::vector<std::string>& dirs) {
    std::lock_guard lock(mutex_);
    searchPaths_.clear();
    for (const auto& dir : dirs) searchPaths_.push_back(withSlash(dir));
}

void FileUtils::addSearchPath(const std::string& dir) {
    std::lock_guard lock(mutex_);
    searchPaths_.push_back(withSlash(dir));
}

std::vector<std::string> FileUtils::searchPaths() const {
    std::lock_guard lock(mutex_);
    return searchPaths_;
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return {};
    // An absolute path is only tested for existence; the folders below are not consulted.
    if (name.front() == '/') return isRegularFile(name) ? name : std::string{};
    // A packaged name never climbs out of its folder; names built from outside data must not
    // reach other files that way.
    if (hasParentSegment(name)) {
        log("FileUtils: refused file name with '..': %s", name.c_str());
        return {};
    }
    std::lock_guard lock(mutex_);
    // The first match wins: if "a/" and "b/" both hold x.png and "a/" was added first, the result
    // is a/x.png. The writable folder comes last, so a packaged file hides a written one of the
    // same name.
    for (const auto& dir : searchPaths_) {
        std::string candidate = dir + name;
        if (isRegularFile(candidate)) return candidate;
    }
    if (!writablePath_.empty()) {
        std::string candidate = writablePath_ + name;
        if (isRegularFile(candidate)) return candidate;
    }
    return {};
}

bool FileUtils::isFileExist(const std::string& nameOrPath) const {
    return !fullPathForFilename(nameOrPath).empty();
}

std::string FileUtils::getStringFromFile(const std::string& nameOrPath) const {
    return readWhole<std::string>(fullPathForFilename(nameOrPath));
}

std::vector<unsigned char> FileUtils::getDataFromFile(const std::string& nameOrPath) const {
    return readWhole<std::vector<unsigned char>>(fullPathForFilename(nameOrPath));
}

bool FileUtils::writeFileAtomically(const std::string& fullPath, const std::string& bytes) {
    // A path ending in '/' names a folder, so there is no file to replace.
    if (fullPath.empty() || fullPath.back() == '/') return false;
    // mkstemp fills in the six X characters in place, hence the mutable copy. Keeping the
    // temporary file beside the target keeps the rename within one folder, which makes it atomic.
    std::string temp = fullPath + ".tmpXXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        log("FileUtils: cannot create a temporary file for %s: %s", fullPath.c_str(),
            std::strerror(errno));
        return false;
    }
    ::fchmod(fd, 0644);
    // The data must reach the disk before the rename; otherwise a crash could leave the final name
    // on an incomplete file.
    const bool written = writeAll(fd, bytes) && ::fsync(fd) == 0;
    // Kept out of the expression above so that the descriptor is closed even when writing failed.
    const bool closed = ::close(fd) == 0;
    // The rename is attempted only if every earlier step succeeded, so until then the old file has
    // not been touched.
    if (!written || !closed || std::rename(temp.c_str(), fullPath.c_str()) != 0) {
        log("FileUtils: cannot write %s: %s", fullPath.c_str(), std::strerror(errno));
        ::unlink(temp.c_str());
        return false;
    }
    // Make the rename itself durable: flush the folder entry too.
    const size_t slash = fullPath.find_last_of('/');
    // For "/data/save.json" this gives "/data/"; a bare "save.json" gives ".", the current folder.
    const std::string dir = slash == std::string::npos ? "." : fullPath.substr(0, slash + 1);
    const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    // The new content is already in place here, so a folder that could not be opened or flushed
    // does not turn the result into a failure.
    return true;
}

}  // namespace eng
