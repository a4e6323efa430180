// The web service's list documents, through the reader and shape check every owner of the web
// fetch chain uses. Built once per shape (CUPCAKE_WEB_SHAPE picks the row): the more-games
// list, the poster ("banner") list of each turn, and the new-game ("singlegame") document.
#include "tests/fuzz/FuzzTarget.h"

#include "engine/system/Log.h"
#include "promo/WebFetchChain.h"

#include <vector>

namespace {

struct Shape {
    std::vector<std::string> members;  // each is tried on every input
    std::vector<std::string> fields;
    size_t maxEntries;
};

// As the owners describe their lists (RingAlert_MoreGame, RingAlert, Splash).
const Shape kShapes[] = {
    {{"moregame"}, {"icon", "ituneslink", "appname"}, 100},
    {{"banner1", "banner2", "banner3", "banner4", "banner5"}, {"bannerlandscape", "bannerportrait", "ituneslink"}, 0},
    {{"singlegame"}, {"icon", "ituneslink"}, 0},
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eng::setLogSink([](const eng::LogLine&) {}, false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Shape& shape = kShapes[CUPCAKE_WEB_SHAPE];
    const std::string body = fuzz::text(data, size);
    for (const std::string& member : shape.members) {
        const auto list = WebFetchChain::readList(body, member, shape.fields, shape.maxEntries);
        if (!list) continue;
        fuzz::fuzzCheck(shape.maxEntries == 0 || list->size() <= shape.maxEntries, "at most maxEntries entries");
        for (const WebFetchChain::Entry& entry : *list)
            fuzz::fuzzCheck(entry.size() == shape.fields.size(), "every field of every entry");
    }
    return 0;
}
