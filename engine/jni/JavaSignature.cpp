/*
 * Strips one String parameter at a time, then accepts just two exact endings.
 */
#include "engine/jni/JavaSignature.h"

namespace eng {

std::optional<JavaSignature> JavaSignature::parse(std::string_view s) {
    constexpr std::string_view kString = "Ljava/lang/String;";
    if (s.empty() || s.front() != '(') return std::nullopt;
    s.remove_prefix(1);
    JavaSignature sig;
    while (s.starts_with(kString)) {
        ++sig.textArgs;
        s.remove_prefix(kString.size());
    }
    // For "(Ljava/lang/String;)Z" one argument was counted and ")Z" is left; extra characters
    // after the result type match neither ending.
    if (s == ")V") sig.result = Result::Void;
    else if (s == ")Z") sig.result = Result::Boolean;
    else return std::nullopt;
    return sig;
}

}  // namespace eng
