// Folds runs of one repeated line for a terminal: a line equal to the one before it is held
// back and counted; when a different line comes (or flush() is called) the count is shown once,
// as "[tag] ... repeated N times", N the lines held back. Not thread-safe (the log locks).
#pragma once

#include <cstddef>
#include <string>

namespace eng {

class RepeatedLineFolder {
public:
    // What to print for `line` ("[tag] text", no newline): nothing for a repeat, else the count
    // of the run before it (if any) and the line, each ending in a newline.
    std::string fold(const std::string& tag, const std::string& line);
    // The count of the run still held back (empty when there is none); the run ends.
    std::string flush();

private:
    std::string tag_;
    std::string last_;
    bool any_ = false;
    size_t held_ = 0;
};

}  // namespace eng
