// The web poster: its two modes, the poster frame, the show step, the tap, the close and the
// saving of a downloaded poster. The fetch itself is the shared web fetch chain.
#include "promo/RingAlert.h"

#include <cstdio>
#include <new>

#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/files/FileUtils.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Director.h"
#include "engine/system/Log.h"
#include "engine/texture/TextureCache.h"
#include "promo/PosterLayout.h"
#include "promo/PosterRotation.h"
#include "shell/AdmobHelper.h"
#include "shell/ButtonFeedback.h"
#include "shell/DesignScale.h"
#include "shell/GameGlobals.h"
#include "shell/PopupHandshake.h"
#include "shell/SceneListeners.h"

namespace {

// Values of AlertIndex that pick the branch in init(): 201 fetches the current turn's poster from
// the web, 202 shows the saved poster of the turn closed last.
constexpr int kModeTitle = 201;
constexpr int kModeCached = 202;
constexpr const char* kPosterListFile = "bannerFile.json";
constexpr uint8_t kBackdropOpacity = 145;
constexpr float kBackdropFade = 1.0f;
constexpr float kCloseButtonZoom = 0.01f;
constexpr float kShrinkStep = 0.3f;

// Fields of one poster-list element, in this order.
enum PosterField { kLandscapeUrl, kPortraitUrl, kStoreLink };

// "banner1" .. "banner5" for turns 1 to 5; any other turn names nothing.
std::string posterListMember() {
    // The turn comes unchecked from the settings, so it is tested here: 3 gives "banner3", while
    // 0, which a missing key reads as, gives an empty name.
    const int turn = PosterRotation::currentTurn();
    if (turn < 1 || turn > PosterRotation::kTurns) return {};
    char name[16];
    std::snprintf(name, sizeof name, "banner%d", turn);
    return name;
}

// The title poster's web steps act only while the title still wants its poster.
bool titlePosterWanted() { return AlertIndex == kModeTitle && isSplash; }

}  // namespace

// The smart pointer takes over the new object before init() runs, so a failed init() releases it
// on the way out and the caller gets null.
eng::RefPtr<RingAlert> RingAlert::create() {
    auto* raw = new (std::nothrow) RingAlert();
    if (!raw) return nullptr;
    auto popup = eng::RefPtr<RingAlert>::adopt(raw);
    if (!popup->init()) return nullptr;
    return popup;
}

// The chain gets its three guards as functions because AlertIndex and isSplash can change while a
// request is under way; each call tests the values of that moment. The callbacks capture this, and
// bring the chain's results back to closeAtOnce(), onPosterList() and showPoster().
RingAlert::RingAlert()
    : visibleSize(eng::Director::getInstance()->getVisibleSize()),
      visibleOrigin(eng::Director::getInstance()->getVisibleOrigin()),
      chain(
          WebFetchChain::Description{
              .path = WebService::kPosterPath,
              .tag = "GET test1",
              .fileName = kPosterListFile,
              .memberName = posterListMember,
              .fields = WebDocument::kPosterFields,
              .maxEntries = 0,
              .listGuard = [] { return AlertIndex == kModeTitle; },
              // Once play has been tapped nothing of the chain follows.
              .writeGuard = [] { return !(AlertIndex == kModeTitle && !isSplash); },
              .readGuard = titlePosterWanted,
              .logDumpData = false,
              .logSavedPath = true,
          },
          WebFetchChain::Callbacks{
              .onListFailed = [this] { closeAtOnce(); },
              .onReadStarted = {},
              .onShortFile = [this] { closeAtOnce(); },
              .onDocument = [this](const std::vector<WebFetchChain::Entry>& entries) { onPosterList(entries); },
              .onImage =
                  [this](eng::RefPtr<eng::Texture> texture) {
                      // Tested again here, since the title may have moved on while the image was
                      // loading; a late image is then dropped and isWebPosterLoaded keeps its
                      // value.
                      if (!titlePosterWanted()) return;
                      isWebPosterLoaded = 1;
                      showPoster(texture.get(), true);
                  },
          },
          savedFilePath) {}

RingAlert::~RingAlert() = default;

// Landscape tables are written for 1024 x 768, so they are stretched by the visible size over that
// space and not by scaleX and scaleY. On a 2048 x 1536 landscape screen, (512, 384) becomes (1024,
// 768), the centre.
eng::Vec2 RingAlert::design(float x, float y) const {
    if (deviceOrientation != 1) return {x * scaleX, y * scaleY};
    const eng::Size visible = eng::Director::getInstance()->getVisibleSize();
    return {x * visible.width / 1024.0f, y * visible.height / 768.0f};
}

const PosterLayout& RingAlert::layout() const { return PosterLayout::forOrientation(deviceOrientation); }

bool RingAlert::init() {
    if (!eng::Layer::init()) return false;
    const DesignScale s = DesignScale::fromVisibleSize(visibleSize);
    scaleX = s.scaleX;
    scaleY = s.scaleY;
    scaleMin = s.scaleMin;
    // A poster file rewritten since it was last shown is decoded afresh.
    eng::TextureCache::instance().removeUnusedTextures();

    if (AlertIndex == kModeTitle) {
        if (AdmobHelper::isInternetConnected()) {
            // Built before the request goes out, so that showPoster() finds a frame when the image
            // comes; it returns early without one.
            buildPosterFrame();
            auto request = eng::make<eng::HttpRequest>();
            chain.sendListRequest(request.get(), this, &RingAlert::onHttpRequestCompleted);
        }
    } else if (AlertIndex == kModeCached) {
        const int last = PosterRotation::lastClosedTurn();
        // Both a turn that is not cached and the 0 of a missing key end up below 1, which means
        // there is no saved poster to show.
        const int turn = PosterRotation::isCached(last) ? last : -1;
        if (turn < 1) {
            RingIndex = 20;
            AlertIndex = 0;
            eng::Director::getInstance()->resume();
        } else {
            buildPosterFrame();
            showCachedPoster(turn);
        }
    }
    addMenuItem();
    return true;
}

// Makes the hidden frame that both modes share. It becomes visible in showPoster(), so a fetch
// that fails leaves no placeholder on the screen.
void RingAlert::buildPosterFrame() {
    const PosterLayout& l = layout();
    auto sprite = eng::Sprite::create(l.placeholder);
    if (!sprite) sprite = eng::Sprite::create();  // the missing image is logged; keep the frame
    sprite->setPosition(design(l.startX, l.startY));
    sprite->setScale(scaleMin);
    addChild(sprite, 0);
    sprite->setVisible(false);
    poster = sprite.get();

    if (auto button = eng::Button::create("web_close.png")) {
        button->setZoomScale(kCloseButtonZoom);
        button->setClickCallback([this](eng::Ref* sender) { onwebClose(sender); });
        // A child of the poster, so it moves and shrinks with it; its position is in poster pixels
        // and must not go through design().
        button->setPosition(l.closeX, l.closeY);
        poster->addChild(button);
        closeButton = button.get();
    }

    touchListener = SceneListeners::listenToTouches(this);
    // Over the whole scene it opens on, particles with a global z included.
    PopupHandshake::drawOverScene(this);
}

// Gives the frame its picture, fades in the backdrop and drops the poster into place. In portrait
// it runs from y -1500 up to 552, back to 472 and rests at 512, 0.8 s in all.
void RingAlert::showPoster(eng::Texture* texture, bool downloaded) {
    if (!poster) return;
    const PosterLayout& l = layout();
    poster->setTexture(texture);  // keeps the placeholder's size
    poster->setVisible(true);

    if (auto backdrop = eng::Sprite::create("black_screen.png")) {
        backdrop->setScale(scaleX, scaleY);
        // z -1 puts it behind the poster, which is at 0.
        addChild(backdrop, -1);
        backdrop->setPosition(design(l.backdropX, l.backdropY));
        backdrop->setOpacity(0);
        backdrop->runAction(eng::FadeTo::create(kBackdropFade, kBackdropOpacity));
        // buildPosterFrame() called drawOverScene() before this sprite existed, so its global z is
        // set here.
        backdrop->setGlobalZOrder(PopupHandshake::kPopUpGlobalZ);
    }

    poster->setPosition(design(l.startX, l.startY));
    eng::ActionList dropIn;
    for (const PosterLayout::Move& m : l.dropIn) dropIn.emplace_back(eng::MoveTo::create(m.seconds, design(m.x, m.y)));
    // Goes last in the sequence, so the saving starts once the poster is at rest. A poster read
    // from its own file is not saved again.
    if (downloaded) dropIn.emplace_back(eng::CallFunc::create([this] { generatePosterImage(); }));
    poster->runAction(eng::Sequence::create(std::move(dropIn)));
}

void RingAlert::showCachedPoster(int turn) {
    savedFilePath = eng::FileUtils::instance().getWritablePath() + PosterRotation::posterFileName(turn);
    // A file that is missing or does not decode leaves the poster without an image.
    showPoster(eng::TextureCache::instance().addImage(savedFilePath), false);
}

void RingAlert::onPosterList(const std::vector<WebFetchChain::Entry>& entries) {
    // With several entries the last one wins, since each pass overwrites both members.
    for (const WebFetchChain::Entry& e : entries) {
        webPosterURL = deviceOrientation == 1 ? e[kLandscapeUrl] : e[kPortraitUrl];
        webPosterGameLink = e[kStoreLink];
    }
    const int turn = PosterRotation::currentTurn();
    // Must be read before storeLink() overwrites it, or the comparison below would find the links
    // equal every time.
    const std::string oldLink = PosterRotation::storedLink(turn);
    PosterRotation::storeLink(turn, webPosterGameLink);
    if (oldLink == webPosterGameLink && PosterRotation::isCached(turn)) {
        isWebPosterLoaded = 1;
        showCachedPoster(turn);
        return;
    }
    // A changed link, or nothing cached for the turn yet. The saved poster belongs to the old
    // link, so the turn counts as not cached until the new poster has been shown and closed:
    // should its image never arrive, the next visit downloads it instead of showing the old
    // poster under the new link.
    if (oldLink != webPosterGameLink) PosterRotation::dropCachedPoster(turn);
    getProfilePictureFromServer(webPosterURL.c_str());
}

// Draws the poster's texture into an off-screen image and saves that as the turn's file. The image
// has the texture's size times scaleMin: 700 pixels at 0.5 make a width of 350, with the copy
// centred at 175.
void RingAlert::generatePosterImage() {
    eng::Texture* texture = poster ? poster->getTexture() : nullptr;
    if (!texture) return;
    const float w = static_cast<float>(texture->getPixelsWide());
    const float h = static_cast<float>(texture->getPixelsHigh());
    auto copy = eng::Sprite::createWithTexture(texture);
    copy->setPosition(w * scaleMin / 2, h * scaleMin / 2);
    copy->setScale(scaleMin);
    addChild(copy);
    if (auto target = eng::RenderTexture::create(static_cast<int>(w * scaleMin), static_cast<int>(h * scaleMin))) {
        target->begin();
        target->visit(copy.get());
        target->end();
        const std::string name = PosterRotation::posterFileName(PosterRotation::currentTurn());
        savedFilePath = eng::FileUtils::instance().getWritablePath() + name;
        // Written by the engine at its next rendering; nothing waits for it.
        target->saveToFile(name, eng::ImageFormat::PNG);
    }
    // Hidden only after visit(), which has to draw it; left visible, it would show in the layer's
    // lower left corner. It remains a child of the layer.
    copy->setVisible(false);
}

// Opens the stored link of the current turn when the visible title poster is tapped. In the cached
// mode a tap on the poster does nothing.
void RingAlert::onTouchesBegan(const std::vector<eng::Touch*>& touches, eng::Event*) {
    if (touches.empty() || AlertIndex != kModeTitle) return;
    const eng::Vec2 gl = eng::Director::getInstance()->convertToGL(touches.front()->getLocationInView());
    AlertIndexEx = 0;
    // The bounding box is in the layer's space, so the touch is converted to that space before the
    // test.
    if (!poster || !poster->isVisible() || !poster->getBoundingBox().containsPoint(convertToNodeSpace(gl)))
        return;
    eng::AudioEngine::instance().playEffect(ButtonFeedback::kClickSound);
    webPosterGameLink = PosterRotation::storedLink(PosterRotation::currentTurn());
    AdmobHelper::showMoreApps(webPosterGameLink);
    eng::log("Request to: %s", webPosterGameLink.c_str());
}

void RingAlert::onTouchesMoved(const std::vector<eng::Touch*>& touches, eng::Event*) {
    if (touches.empty()) return;
    const eng::Vec2 gl = eng::Director::getInstance()->convertToGL(touches.front()->getLocationInView());
    eng::log("Move: X= %f  and  Y=%f", gl.x, gl.y);
}

void RingAlert::onTouchesEnded(const std::vector<eng::Touch*>&, eng::Event*) {}

// Starts the closing animation; the globals and the layer itself are dealt with in
// onwebCloseDelay(), which the sequence calls at its end.
void RingAlert::onwebClose(eng::Ref*) {
    eng::AudioEngine::instance().playEffect(ButtonFeedback::kClickSound);
    // Comes first, so that a touch during the animation cannot open the store page.
    TouchStatus(false);
    if (!poster) return;
    eng::ActionList close;
    if (AlertIndex == kModeTitle) {
        const int turn = PosterRotation::currentTurn();
        // closeTurn() moves the rotation on, so a second press during the one-second slide would
        // skip a turn: closing turn 2 would leave 4 as the current turn instead of 3.
        if (closeButton) closeButton->setEnabled(false);
        PosterRotation::closeTurn(turn);
        for (const PosterLayout::Move& m : layout().slideOut)
            close.emplace_back(eng::MoveTo::create(m.seconds, design(m.x, m.y)));
    } else {
        // The poster already stands at scaleMin, so this step works as a 0.3 s pause before the
        // next one shrinks it to nothing.
        close.emplace_back(eng::ScaleTo::create(kShrinkStep, scaleMin));
        close.emplace_back(eng::ScaleTo::create(kShrinkStep, 0.0f));
    }
    close.emplace_back(eng::CallFunc::create([this] { onwebCloseDelay(); }));
    poster->runAction(eng::Sequence::create(std::move(close)));
}

void RingAlert::onwebCloseDelay() {
    const eng::RefPtr<RingAlert> keepAlive(this);  // removal may release the last owner
    RingIndex = 20;
    // Has to run before AlertIndex is cleared, as the test needs the mode. After a title poster
    // the value goes from 1, shown, to 2, closed.
    if (AlertIndex != kModeCached) isWebPosterLoaded = 2;
    AlertIndex = 0;
    eng::Director::getInstance()->resume();
    removeFromParent();
}

// Ends the pop-up without animation when the poster list fails or its file is too short. The
// poster is still hidden then, and isWebPosterLoaded is left as it was.
void RingAlert::closeAtOnce() {
    const eng::RefPtr<RingAlert> keepAlive(this);
    AlertIndex = 0;
    RingIndex = 20;
    eng::Director::getInstance()->resume();
    removeFromParent();
}

void RingAlert::TouchStatus(bool on) {
    // The listener is made in buildPosterFrame(), so it is null when no frame was built.
    if (touchListener) touchListener->setEnabled(on);
}

void RingAlert::addMenuItem() {}

// The request made in init() names this method as its receiver. It only passes the reply to the
// chain, which reports back through the callbacks given in the constructor.
void RingAlert::onHttpRequestCompleted(eng::HttpClient*, eng::HttpResponse* response) {
    chain.onListResponse(response);
}

void RingAlert::writeFileFromRequest(eng::HttpResponse* response, const std::string& fileName) {
    chain.writeFileFromRequest(response, fileName);
}

void RingAlert::loadDataWithRapidJson(eng::HttpResponse* response) { chain.loadDataWithRapidJson(response); }

// Starts the second download, the image itself, once onPosterList() has picked its address for the
// orientation; the reply comes to onImageDownloaded().
void RingAlert::getProfilePictureFromServer(const char* url) {
    chain.getProfilePictureFromServer(url, this, &RingAlert::onImageDownloaded);
}

void RingAlert::onImageDownloaded(eng::HttpClient*, eng::HttpResponse* response) {
    chain.onImageResponse(response);
}
