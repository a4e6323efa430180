// The more-games page's download road (the title's hidden prefetch): the more-games list through
// the shared web fetch chain, then the icons one after another, in catalogue order, into the
// catalogue. Every step acts only while AlertIndex_MoreGame is 200. Main thread only.
#include <algorithm>

#include "engine/actions/Actions.h"
#include "engine/label/Utf8.h"
#include "engine/scene/Director.h"
#include "engine/system/Log.h"
#include "promo/MoreGameLayout.h"
#include "promo/RingAlert_MoreGame.h"
#include "promo/WebService.h"

namespace {

constexpr int kWanted = 200;
// Caps both the parsed list and the copy into the webStr arrays, which therefore need room for at
// least 100 entries.
constexpr size_t kCatalogueSize = 100;
// Positions within an Entry; they have to follow the field order of WebDocument::kMoreGameFields.
constexpr int kIconField = 0, kLinkField = 1, kNameField = 2;

bool pageWanted() { return AlertIndex_MoreGame == kWanted; }

}  // namespace

// The same guard covers the list response and the file read, so changing AlertIndex_MoreGame from
// 200 is what calls the road off.
WebFetchChain::Description RingAlert_MoreGame::listDescription() {
    WebFetchChain::Description d;
    d.path = WebService::kMoreGamesPath;
    d.tag = "GET test1";
    d.fileName = "moregame.json";
    d.memberName = [] { return std::string("moregame"); };
    d.fields = WebDocument::kMoreGameFields;
    d.maxEntries = kCatalogueSize;
    d.listGuard = pageWanted;
    d.readGuard = pageWanted;
    d.logDumpData = true;
    d.logSavedPath = true;
    return d;
}

// The callbacks capture the bare page pointer, so the page must be alive whenever the chain runs
// them; the response handlers hold a reference for that reason.
WebFetchChain::Callbacks RingAlert_MoreGame::chainSteps() {
    WebFetchChain::Callbacks c;
    // A failed list clears the wanted state and sends the close signal, but unlike
    // removeOnShortFile it leaves the page in its parent.
    c.onListFailed = [this] {
        removeConnecting();
        AlertIndex_MoreGame = 0;
        RingIndex = 20;
        endWebPopupLock();
    };
    c.onReadStarted = [this] {
        if (!pageFrame) buildPage(false);
    };
    c.onShortFile = [this] { removeOnShortFile(); };
    c.onDocument = [this](const std::vector<WebFetchChain::Entry>& games) { fillCatalogue(games); };
    c.onImage = [this](eng::RefPtr<eng::Texture> texture) { storeIcon(std::move(texture)); };
    return c;
}

void RingAlert_MoreGame::requestList() {
    // Held in a member, so the request object outlives this call.
    listRequest = eng::make<eng::HttpRequest>();
    chain.sendListRequest(listRequest.get(), this, &RingAlert_MoreGame::onHttpRequestCompleted);
}

void RingAlert_MoreGame::onHttpRequestCompleted(eng::HttpClient*, eng::HttpResponse* response) {
    const eng::RefPtr<RingAlert_MoreGame> keepAlive(this);  // the short-file path removes the page
    chain.onListResponse(response);
}

void RingAlert_MoreGame::writeFileFromRequest(eng::HttpResponse* response, const std::string& fileName) {
    chain.writeFileFromRequest(response, fileName);
}

void RingAlert_MoreGame::loadDataWithRapidJson(eng::HttpResponse* response) {
    chain.loadDataWithRapidJson(response);
}

void RingAlert_MoreGame::getProfilePictureFromServer(const char* url) {
    chain.getProfilePictureFromServer(url, this, &RingAlert_MoreGame::onImageDownloaded);
}

void RingAlert_MoreGame::onImageDownloaded(eng::HttpClient*, eng::HttpResponse* response) {
    const eng::RefPtr<RingAlert_MoreGame> keepAlive(this);
    chain.onImageResponse(response);
}

void RingAlert_MoreGame::removeOnShortFile() {
    AlertIndex_MoreGame = 0;
    RingIndex = 20;
    eng::Director::getInstance()->resume();
    removeFromParent();  // the response callback holds the page until it returns
}

// Copies at most 100 entries: a list of 130 would fill slots 0 to 99, while a list of 12 leaves
// slots 12 and up as they were.
void RingAlert_MoreGame::fillCatalogue(const std::vector<WebFetchChain::Entry>& games) {
    const size_t count = std::min(games.size(), kCatalogueSize);
    for (size_t i = 0; i < count; ++i) {
        webStrIconURL[i] = games[i][kIconField];
        webStrMoregameURL[i] = games[i][kLinkField];
        // Cut between whole characters before anything draws or logs it.
        webStrName[i] = eng::utf8::truncated(games[i][kNameField], MoreGameList::kMaxNameChars);
        const int n = static_cast<int>(i);
        eng::log("URL Value icon is%d: %s", n, webStrIconURL[i].c_str());
        eng::log("URL Value ituneslink is%d: %s", n, webStrMoregameURL[i].c_str());
        eng::log("URL Value appname is%d: %s", n, webStrName[i].c_str());
    }
    addLabels();
    // Asks for the first icon only; storeIcon requests each later one when its predecessor has
    // arrived.
    getProfilePictureFromServer(webStrIconURL[0].c_str());
}

// nextIcon is both the slot to fill and, once raised, the next URL to fetch. With CallCount 3, the
// first icon goes into slot 0 and URL 1 is requested; the third raises nextIcon to 3, so nothing
// more is requested and the loaded flag is set.
void RingAlert_MoreGame::storeIcon(eng::RefPtr<eng::Texture> texture) {
    if (!pageWanted()) return;
    if (!isSplash) {
        // Play has been tapped: the title is going, so the prefetch stops here.
        AlertIndex_MoreGame = 0;
        RingIndex = 20;
        eng::Director::getInstance()->resume();
        return;
    }
    // Keeps an extra response from writing past the last expected slot.
    if (nextIcon >= CallCount) return;
    // The sprite must take the texture before the move on the next line empties the pointer.
    if (gameIcons[nextIcon]) gameIcons[nextIcon]->setTexture(texture.get());
    webTexture[nextIcon] = std::move(texture);
    ++nextIcon;

    // True for the first icon to arrive while the page is hidden. The page is made visible just
    // below, so later icons do not add a second touch listener or repeat the pop-in.
    if (pageFrame && !pageFrame->isVisible()) {
        createTouchListener();
        popIn();
        removeConnecting();
    }
    if (backdrop) backdrop->setVisible(true);
    if (pageFrame) pageFrame->setVisible(true);

    if (nextIcon < CallCount) getProfilePictureFromServer(webStrIconURL[nextIcon].c_str());
    if (nextIcon == CallCount) isLoadedAllImageFromServer = 1;
}
