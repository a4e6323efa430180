// Names one static Java method: class path (slash-separated), method name and JNI signature.
// The key of the desktop table and of every call into the Java layer. Plain value type.
#pragma once

#include <compare>
#include <string>

namespace eng {

struct JavaMethod {
    std::string classPath;
    std::string name;
    std::string signature;

    auto operator<=>(const JavaMethod&) const = default;
    bool operator==(const JavaMethod&) const = default;
};

}  // namespace eng
