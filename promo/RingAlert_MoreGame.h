// The more-games page: a pop-up with a framed, vertically scrolling list of CallCount game boxes
// (icon and name); a tap on a box opens that game's store page. The page fills the game-wide
// more-games catalogue itself and keeps it for the process:
// - catalogue complete (isLoadedAllImageFromServer 1): built and popped in at once from it;
// - otherwise (the title's hidden prefetch): fetches "moregame.json" from the web service and
//   downloads the icons one after another, in catalogue order, into the catalogue.
// Opener's side: AlertIndex_MoreGame = 200, create(), add at z 101 with tag 1001. The page raises
// RingIndex 20 when it closes or fails. Main thread only.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/http/HttpRequest.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Layer.h"
#include "engine/texture/Sprite.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/ScrollView.h"
#include "promo/WebFetchChain.h"
#include "shell/GameGlobals.h"

class RingAlert_MoreGame : public eng::Layer {
public:
    // Null when the layer cannot init. Set AlertIndex_MoreGame to 200 first.
    static eng::RefPtr<RingAlert_MoreGame> create();

    RingAlert_MoreGame();
    ~RingAlert_MoreGame() override;

    bool init() override;
    void onTouchesBegan(const std::vector<eng::Touch*>& touches, eng::Event* event);
    void onTouchesMoved(const std::vector<eng::Touch*>& touches, eng::Event* event);
    void onTouchesEnded(const std::vector<eng::Touch*>& touches, eng::Event* event);

    // Click callback of every box: opens webStrMoregameURL[tag].
    void onwebMoreApp(eng::Ref* sender);
    // Click callback of the close button: the closing animation, then onwebCloseDelay.
    void onwebClose(eng::Ref* sender);
    // End of the closing animation: the close signal and removal.
    void onwebCloseDelay();
    // Switches the page's own touch listener, nothing else.
    void TouchStatus(bool on);
    // Nothing to add: the page's buttons are widgets.
    void addMenuItem();

    // The web fetch chain's page steps (the download road).
    void writeFileFromRequest(eng::HttpResponse* response, const std::string& fileName);
    void loadDataWithRapidJson(eng::HttpResponse* response);
    void getProfilePictureFromServer(const char* url);
    void onHttpRequestCompleted(eng::HttpClient* client, eng::HttpResponse* response);
    void onImageDownloaded(eng::HttpClient* client, eng::HttpResponse* response);

    const char* typeName() const override { return "RingAlert_MoreGame"; }

    eng::Size visibleSize;
    eng::Vec2 visibleOrigin;
    float scaleX = 1, scaleY = 1, scaleMin = 1;
    eng::Sprite* backdrop = nullptr;
    eng::Sprite* pageFrame = nullptr;
    eng::ScrollView* scrollView = nullptr;
    std::array<eng::Button*, CallCount> gameBoxes{};
    std::array<eng::Sprite*, CallCount> gameIcons{};
    eng::Button* upperFrame = nullptr;
    eng::Button* closeButton = nullptr;
    eng::Layer* connectingLayer = nullptr;
    eng::RefPtr<eng::EventListenerTouchAllAtOnce> touchListener;
    int nextIcon = 0;
    int columnToggle = 0;
    std::string savedFilePath;

private:
    // The more-games list as the shared chain fetches it, and the page's own steps in it.
    static WebFetchChain::Description listDescription();
    WebFetchChain::Callbacks chainSteps();
    void fillCatalogue(const std::vector<WebFetchChain::Entry>& games);
    void storeIcon(eng::RefPtr<eng::Texture> texture);
    void removeOnShortFile();

    // The page's nodes (backdrop, frame, list, boxes, icons, upper frame, close button).
    void buildPage(bool visible);
    void addLabels();
    void popIn();
    void createTouchListener();
    void showConnecting();
    void removeConnecting();
    // Sends the more-games list request.
    void requestList();
    // The title's web lock on the page's close or failure: isWebPosterLoaded 2, except while
    // the title's poster is showing (1), whose lock only the poster's own close may end.
    static void endWebPopupLock();

    WebFetchChain chain;  // after savedFilePath, which it writes
    eng::RefPtr<eng::HttpRequest> listRequest;
};
