// The title scene's new-game icon: a pulsing ring with rays turning behind the icon of another of
// the maker's games, shown once its texture is held; the texture and its store link come from the
// web service's new-game list, fetched once per run. The tap itself is the title's touch handler's.
#include "engine/system/Log.h"
#include "shell/ActionPatterns.h"
#include "shell/AdmobHelper.h"
#include "shell/GameGlobals.h"
#include "shell/Splash.h"

namespace {

constexpr float kIconScale = 1.0784314f;  // the icon fills the ring's window
constexpr float kIconRaise = 13;          // frame pixels above the frame's centre
enum NewGameField { kIcon, kStoreLink };

}  // namespace

WebFetchChain Splash::makeNewGameChain() {
    WebFetchChain::Description list;
    list.path = WebService::kNewGamePath;
    list.fileName = "singlegame.json";
    list.memberName = [] { return std::string("singlegame"); };
    list.fields = WebDocument::kNewGameFields;

    WebFetchChain::Callbacks steps;
    steps.onDocument = [this](const std::vector<WebFetchChain::Entry>& entries) { useNewGameList(entries); };
    steps.onImage = [this](eng::RefPtr<eng::Texture> texture) { useNewGameTexture(std::move(texture)); };
    // A failed list or a short file leaves the icon hidden: nothing more to do.
    return WebFetchChain(std::move(list), std::move(steps), savedFilePath);
}

void Splash::requestNewGameIconWeb() {
    auto frame = eng::Sprite::create("web_New_Game_Frame.png");
    if (!frame) return;
    newGameFrame = frame.get();
    newGameFrame->setScale(scaleMin);
    addChild(frame, 14);
    newGameFrame->setPosition(iconPlace);
    newGameFrame->runAction(ActionPatterns::pulse(0.95f * scaleMin, scaleMin, 0.25f));

    const eng::Size f = newGameFrame->getContentSize();
    if (auto icon = eng::Sprite::create("web_new_game_icon.png")) {
        icon->setPosition(f.width / 2, f.height / 2 + kIconRaise);
        newGameFrame->addChild(icon, -1);
        icon->setScale(kIconScale);
        newGameIcon = icon.get();
    }
    if (auto rays = eng::Sprite::create("web_rays.png")) {
        rays->setPosition(f.width / 2, f.height / 2);
        newGameFrame->addChild(rays, -2);
        rays->runAction(ActionPatterns::spin(4));
    }
    newGameFrame->setVisible(false);

    if (isNewGameTextureLoaded) {
        newGameFrame->setVisible(true);
        if (newGameIcon) newGameIcon->setTexture(webNewGameTexture.get());
    } else if (AdmobHelper::isInternetConnected()) {
        newGameChain.sendListRequest(iconRequest, this, &Splash::onHttpRequestCompleted);
    }
}

void Splash::onHttpRequestCompleted(eng::HttpClient*, eng::HttpResponse* response) {
    newGameChain.onListResponse(response);
}

void Splash::writeFileFromRequest(eng::HttpResponse* response, const std::string& fileName) {
    newGameChain.writeFileFromRequest(response, fileName);
}

void Splash::loadDataWithRapidJson(eng::HttpResponse* response) { newGameChain.loadDataWithRapidJson(response); }

void Splash::useNewGameList(const std::vector<WebFetchChain::Entry>& entries) {
    // Every element is stored in turn, so the last one gives both the image and the link.
    for (size_t i = 0; i < entries.size(); ++i) {
        webStrIconURL1[1] = entries[i][kIcon];
        webIconLink_Stable = entries[i][kStoreLink];
        eng::log("URL Value icon is%d: %s", static_cast<int>(i), webStrIconURL1[1].c_str());
    }
    getProfilePictureFromServer(webStrIconURL1[1].c_str());
}

void Splash::getProfilePictureFromServer(const char* url) {
    iconRequest = newGameChain.getProfilePictureFromServer(url, this, &Splash::onNewGameIconCompleted);
}

void Splash::onNewGameIconCompleted(eng::HttpClient*, eng::HttpResponse* response) {
    newGameChain.onImageResponse(response);
}

void Splash::useNewGameTexture(eng::RefPtr<eng::Texture> texture) {
    // Once play has been tapped the title is on its way out: the texture is not kept.
    if (!isSplash) return;
    if (newGameFrame) newGameFrame->setVisible(true);
    if (newGameIcon) newGameIcon->setTexture(texture.get());  // keeps the placeholder's size
    webNewGameTexture = std::move(texture);
    isNewGameTextureLoaded = true;
}
