/*
 * Turns the text of a saved list into rows of strings, all or nothing: one bad element among those
 * read discards the whole list. A caller that gets a value can therefore index each row by field
 * position without checking its length.
 */
#include "promo/WebDocument.h"

#include "engine/json/BoundedJson.h"

std::optional<std::vector<WebListEntry>> readWebList(const std::string& text, const std::string& member,
                                                     const std::vector<std::string>& fields,
                                                     size_t maxEntries) {
    if (text.size() <= 2 || member.empty()) return std::nullopt;
    rapidjson::Document document;
    if (!eng::parseBoundedJson(document, text) || !document.IsObject()) return std::nullopt;
    const auto found = document.FindMember(member.c_str());
    if (found == document.MemberEnd() || !found->value.IsArray()) return std::nullopt;

    std::vector<WebListEntry> entries;
    for (const auto& element : found->value.GetArray()) {
        // Tested before the element is looked at, so with maxEntries 5 a malformed sixth element
        // cannot spoil the list.
        if (maxEntries != 0 && entries.size() == maxEntries) break;
        if (!element.IsObject()) return std::nullopt;
        WebListEntry entry;
        entry.reserve(fields.size());
        for (const std::string& field : fields) {
            const auto value = element.FindMember(field.c_str());
            if (value == element.MemberEnd() || !value->value.IsString()) return std::nullopt;
            // Passing the length keeps a string with an embedded NUL whole.
            entry.emplace_back(value->value.GetString(), value->value.GetStringLength());
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}
