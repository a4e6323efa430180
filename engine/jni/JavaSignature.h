// The JNI method signatures the Java layer's static methods use: any number of String
// parameters and a void or boolean result, e.g. "(Ljava/lang/String;)V" or "()Z". Any other
// signature does not parse, and the JNI backend refuses to call it. Pure; any thread.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace eng {

struct JavaSignature {
    enum class Result { Void, Boolean };

    size_t textArgs = 0;
    Result result = Result::Void;

    static std::optional<JavaSignature> parse(std::string_view signature);
};

}  // namespace eng
