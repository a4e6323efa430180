// The web service's list documents, through the reader and shape check every owner of the web
// fetch chain uses. Built once per shape (CUPCAKE_WEB_SHAPE picks the row): the more-games
// list, the poster ("banner") list of each turn, and the new-game ("singlegame") document.
#include "tests/fuzz/FuzzTarget.h"

#include "engine/system/Log.h"
#include "promo/WebDocument.h"

#include <vector>

namespace {

struct Shape {
    std::vector<std::string> members;  // each is tried on every input
    std::vector<std::string> fields;
    size_t maxEntries;
};

// As the owners read their lists (RingAlert_MoreGame, RingAlert, Splash).
const Shape kShapes[] = {
    {{"moregame"}, WebDocument::kMoreGameFields, 100},
    {{"banner1", "banner2", "banner3", "banner4", "banner5"}, WebDocument::kPosterFields, 0},
    {{"singlegame"}, WebDocument::kNewGameFields, 0},
};

}  // namespace

// Lists nested far deeper than any stack takes: too deep is a document that does not parse.
std::vector<std::string> fuzz::generatedSeeds() {
    const std::string& member = kShapes[CUPCAKE_WEB_SHAPE].members.front();
    const std::string deep = std::string(140000, '[') + std::string(140000, ']');
    return {"{\"" + member + "\":" + deep + "}", deep, std::string(140000, '{')};
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eng::setLogSink([](const eng::LogLine&) {}, false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Shape& shape = kShapes[CUPCAKE_WEB_SHAPE];
    const std::string body = fuzz::text(data, size);
    for (const std::string& member : shape.members) {
        const auto list = readWebList(body, member, shape.fields, shape.maxEntries);
        if (!list) continue;
        fuzz::fuzzCheck(shape.maxEntries == 0 || list->size() <= shape.maxEntries, "at most maxEntries entries");
        for (const WebListEntry& entry : *list)
            fuzz::fuzzCheck(entry.size() == shape.fields.size(), "every field of every entry");
    }
    return 0;
}
