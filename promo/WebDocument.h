// The web service's list documents as the game reads them: a top-level object whose named member
// is an array of objects, each holding the same string members. One free function checks a saved
// body for that shape and takes the strings out; the field lists of the three lists sit beside
// it, so every reader of these documents (the fetch chain, fuzzing) checks the same shape.
// Safe on any thread.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// The string members of one list element, in the order the fields were asked for.
using WebListEntry = std::vector<std::string>;

namespace WebDocument {

// Fields of an element of the more-games list ("moregame"), the poster list ("banner1" ..
// "banner5") and the new-game list ("singlegame").
inline const std::vector<std::string> kMoreGameFields{"icon", "ituneslink", "appname"};
inline const std::vector<std::string> kPosterFields{"bannerlandscape", "bannerportrait", "ituneslink"};
inline const std::vector<std::string> kNewGameFields{"icon", "ituneslink"};

}  // namespace WebDocument

// The list held by `member` in the NUL-terminated `text`: each element's `fields`, for at most
// `maxEntries` elements (0: all). Nothing when the text is 2 bytes or fewer or the document is
// not of that shape: it does not parse (nesting too deep counts as not parsing), its top level is
// not an object, the member is missing, empty-named or not an array, an element is not an
// object, or a field is missing or not a string.
std::optional<std::vector<WebListEntry>> readWebList(const std::string& text, const std::string& member,
                                                     const std::vector<std::string>& fields,
                                                     size_t maxEntries = 0);
