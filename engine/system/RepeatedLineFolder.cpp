/*
 * Compares each line with the last one let through and returns what to print: A, A, A, B gives A,
 * nothing, nothing, then a count of 2 followed by B.
 */
#include "engine/system/RepeatedLineFolder.h"

namespace eng {

std::string RepeatedLineFolder::fold(const std::string& tag, const std::string& line) {
    if (any_ && line == last_) {
        ++held_;
        return {};
    }
    std::string out = flush();
    out += line;
    out += '\n';
    tag_ = tag;
    last_ = line;
    any_ = true;
    return out;
}

std::string RepeatedLineFolder::flush() {
    if (held_ == 0) return {};
    std::string out = "[" + tag_ + "] ... repeated " + std::to_string(held_) + (held_ == 1 ? " time\n" : " times\n");
    held_ = 0;
    // After a printed count, even the same line is shown in full again.
    any_ = false;
    return out;
}

}  // namespace eng
