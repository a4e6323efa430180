// The settings file's format: one JSON object of key -> bool, int or string. Reading is
// iterative and bounded (size and nesting depth), so no file can exhaust the stack or the
// memory; members of other types are skipped. Writing always gives valid UTF-8 JSON: bytes that
// are not UTF-8 become U+FFFD. Pure; any thread.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace eng {

using SettingsValue = std::variant<bool, int, std::string>;
using SettingsValues = std::map<std::string, SettingsValue>;

class SettingsFile {
public:
    // A settings file is a handful of short entries; anything bigger is not ours.
    static constexpr size_t kMaxBytes = 4u << 20;
    // The format is flat; a member nested deeper than this makes the file corrupt.
    static constexpr int kMaxDepth = 32;

    struct Parsed {
        std::optional<SettingsValues> values;  // nullopt: corrupt
        std::string problem;                   // why it is corrupt
        std::vector<std::string> skipped;      // keys of members that are not bool, int or string
    };

    static Parsed parse(std::string_view text);
    static std::string serialise(const SettingsValues& values);
    // `text` with every byte sequence that is not UTF-8 replaced by U+FFFD.
    static std::string validUtf8(std::string_view text);
};

}  // namespace eng
