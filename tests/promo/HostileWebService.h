// A loopback web service that answers with what a broken or hostile service could send: lists
// nested far too deep, images that declare a huge size or are not PNG or JPEG at all, game names
// far too long or not UTF-8, and answers that never come. Each builder gives the body; the
// serve* helpers put it behind a path. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/files/FileUtils.h"
#include "tests/engine/texture/TestImages.h"
#include "tests/promo/LoopbackWebService.h"

namespace test {

class HostileWebService : public LoopbackWebService {
public:
    static constexpr const char* kMoreGamesPath = "/webservice/api/moregames/26";
    static constexpr const char* kPosterPath = "/webservice/api/banner/26";
    static constexpr const char* kNewGamePath = "/webservice/api/singlegame/26";

    // `{"member": [[[ ... ]]]}` with `depth` arrays inside the member: about 2 bytes a level.
    static std::string deepList(const std::string& member, size_t depth) {
        return "{\"" + member + "\":" + std::string(depth, '[') + std::string(depth, ']') + "}";
    }

    // A real, decodable w x h PNG.
    static std::string png(int w, int h) {
        return eng::test::pngBytes(w, h, eng::FileUtils::instance().getWritablePath() + "hostile.png");
    }
    static std::string pngDeclaring(uint32_t w, uint32_t h) { return eng::test::pngDeclaring(w, h); }
    static std::string jpegDeclaring(uint16_t w, uint16_t h) { return eng::test::jpegDeclaring(w, h); }
    static std::string svg(int w, int h) { return eng::test::svgDeclaring(w, h); }

    // A name of `bytes` bytes of 'W', the widest common glyph.
    static std::string longName(size_t bytes) { return std::string(bytes, 'W'); }
    // A name with a stray continuation byte, a cut-short sequence, an overlong slash and a
    // surrogate among ordinary letters.
    static std::string invalidUtf8Name() { return "Cup\x80" "cake \xE2\x82 Maker \xC0\xAF Pro \xED\xA0\x80!"; }

    // A more-games list of `names`, the icons of each at /icon<i>.png.
    std::string moreGamesList(const std::vector<std::string>& names) const {
        std::string json = "{\"moregame\":[";
        for (size_t i = 0; i < names.size(); ++i) {
            json += (i ? "," : "") + std::string("{\"icon\":\"") + url("/icon" + std::to_string(i) + ".png") +
                    "\",\"ituneslink\":\"market://more" + std::to_string(i) + "\",\"appname\":\"" + names[i] + "\"}";
        }
        return json + "]}";
    }
    // A poster list whose five turns all show /poster.png and link to `link`.
    std::string posterList(const std::string& link = "market://poster") const {
        std::string json = "{";
        for (int turn = 1; turn <= 5; ++turn) {
            json += (turn > 1 ? ",\"banner" : "\"banner") + std::to_string(turn) + "\":[{\"bannerlandscape\":\"" +
                    url("/poster.png") + "\",\"bannerportrait\":\"" + url("/poster.png") + "\",\"ituneslink\":\"" +
                    link + "\"}]";
        }
        return json + "}";
    }
    std::string newGameList() const {
        return "{\"singlegame\":[{\"icon\":\"" + url("/newgame.png") + "\",\"ituneslink\":\"market://new\"}]}";
    }

    // An image at `path` (any bytes, served as an image).
    void serveImage(const std::string& path, std::string bytes) { answer(path, std::move(bytes), "image/png"); }
    // An answer that does not come while the test runs (the server gives up when it stops).
    void serveNever(const std::string& path) { answer(path, png(8, 8), "image/png", 200, 600000); }
};

}  // namespace test
