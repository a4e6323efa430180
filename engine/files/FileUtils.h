// File utilities: the writable folder (set by the host), the packaged-asset search path and
// whole-file reads and writes. Every call is safe from any thread (the paths sit behind a
// mutex), though the host sets the folders on the main thread before launch.
#pragma once

#include <mutex>
#include <string>
#include <vector>

namespace eng {

class FileUtils {
public:
    static FileUtils& instance();

    // The writable folder, always ending in '/'; empty until the host sets it.
    std::string getWritablePath() const;
    // Creates the folder and its parents if needed. Returns false (and keeps the old folder)
    // when it cannot be created.
    bool setWritablePath(const std::string& dir);

    // Folders searched, in order, for packaged files named by bare file name.
    void setSearchPaths(const std::vector<std::string>& dirs);
    void addSearchPath(const std::string& dir);
    std::vector<std::string> searchPaths() const;

    // Full path of a file: an absolute path is kept as it is when the file exists; a bare
    // (relative) name is looked up in the search paths, then in the writable folder. A
    // relative name with a ".." segment is refused. Empty when not found.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& nameOrPath) const;

    // Whole file (by full path or packaged name); a missing file reads empty.
    std::string getStringFromFile(const std::string& nameOrPath) const;
    std::vector<unsigned char> getDataFromFile(const std::string& nameOrPath) const;

    // Writes a whole file atomically: a temporary file in the same folder, flushed to disk,
    // then renamed over `fullPath`. Readers see the old file or the new one, never a torn one.
    // Returns false on failure (the old file is left as it was).
    static bool writeFileAtomically(const std::string& fullPath, const std::string& bytes);

private:
    mutable std::mutex mutex_;
    std::string writablePath_;
    std::vector<std::string> searchPaths_;
};

}  // namespace eng
