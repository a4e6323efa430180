// The more-games page: its two roads in init, the page's nodes, the box taps and the close.
// The web steps of the download road live in MoreGameDownloadRoad.cpp.
#include "promo/RingAlert_MoreGame.h"

#include <new>

#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/label/Label.h"
#include "engine/scene/Director.h"
#include "engine/system/Log.h"
#include "engine/system/SystemServices.h"
#include "engine/texture/TextureCache.h"
#include "promo/MoreGameLayout.h"
#include "shell/ActionPatterns.h"
#include "shell/AdmobHelper.h"
#include "shell/ButtonFeedback.h"
#include "shell/DesignScale.h"
#include "shell/PopupHandshake.h"
#include "shell/SceneListeners.h"

namespace {

constexpr int kWanted = 200;  // AlertIndex_MoreGame while the page is wanted
constexpr uint8_t kDimOpacity = 145;
constexpr int kConnectingZ = 15;
constexpr float kBoxZoom = 0.01f;
constexpr float kSpinnerTurnSeconds = 1.5f;

}  // namespace

eng::RefPtr<RingAlert_MoreGame> RingAlert_MoreGame::create() {
    auto* raw = new (std::nothrow) RingAlert_MoreGame();
    if (!raw) return nullptr;
    auto page = eng::RefPtr<RingAlert_MoreGame>::adopt(raw);
    if (!page->init()) return nullptr;
    return page;
}

RingAlert_MoreGame::RingAlert_MoreGame()
    : visibleSize(eng::Director::getInstance()->getVisibleSize()),
      visibleOrigin(eng::Director::getInstance()->getVisibleOrigin()),
      chain(listDescription(), chainSteps(), savedFilePath) {}

RingAlert_MoreGame::~RingAlert_MoreGame() = default;

// Returns true on all three roads and also when AlertIndex_MoreGame is not 200, so create() giving
// a page does not mean that the page has any content; only a failed base init gives null.
bool RingAlert_MoreGame::init() {
    if (!eng::Layer::init()) return false;

    const DesignScale design = DesignScale::fromVisibleSize(visibleSize);
    scaleX = design.scaleX;
    scaleY = design.scaleY;
    scaleMin = design.scaleMin;
    eng::TextureCache::instance().removeUnusedTextures();

    if (AlertIndex_MoreGame == kWanted) {
        // The catalogue is complete, so no request is needed. The order matters: buildPage makes
        // the boxes and icons that the texture loop and addLabels fill, and the frame that popIn
        // grows.
        if (isLoadedAllImageFromServer == 1) {
            buildPage(true);
            for (int i = 0; i < CallCount; ++i)
                if (gameIcons[i] && webTexture[i]) gameIcons[i]->setTexture(webTexture[i].get());
            addLabels();
            popIn();
            createTouchListener();
        } else if (AdmobHelper::isInternetConnected()) {
            showConnecting();
            requestList();
        } else {
            // Raises the same signals as onwebCloseDelay but removes nothing: this runs inside
            // create(), before the opener has had a chance to add the page to a parent.
            AlertIndex_MoreGame = 0;
            RingIndex = 20;
            endWebPopupLock();
            eng::Director::getInstance()->resume();
            eng::messageBox("Please check your internet connection and try again", "No connection to store");
        }
    }
    addMenuItem();
    // Over the whole scene it opens on; the builders below lift what they add later.
    PopupHandshake::drawOverScene(this);
    return true;
}

void RingAlert_MoreGame::addMenuItem() {}

void RingAlert_MoreGame::endWebPopupLock() {
    if (isWebPosterLoaded != 1) isWebPosterLoaded = 2;
}

// The flag reaches only the backdrop and the frame; the list, the upper frame and the close button
// hang from the frame. When an image fails to load, its member stays null, and later code tests
// for that.
void RingAlert_MoreGame::buildPage(bool visible) {
    const MoreGameLayout& layout = moreGameLayout(deviceOrientation);

    if (auto sprite = eng::Sprite::create("black_screen.png")) {
        sprite->setPosition(moreGameDesignPoint(layout, layout.backdrop, visibleSize));
        sprite->setScale(scaleX, scaleY);
        addChild(sprite, 0);
        sprite->setOpacity(kDimOpacity);
        sprite->setVisible(visible);
        backdrop = sprite.get();
    }
    auto frame = eng::Sprite::create(layout.frameImage);
    // Without a frame there is nothing to hold the list, so the build ends here with scrollView,
    // the boxes and closeButton still null; addLabels, popIn and onwebClose all cope with that.
    if (!frame) return;
    frame->setPosition(moreGameDesignPoint(layout, layout.frame, visibleSize));
    // Starts at nothing because popIn grows it; until popIn has run, a visible frame still shows
    // nothing.
    frame->setScale(0);
    frame->setVisible(visible);
    addChild(frame, 0);
    pageFrame = frame.get();
    // Children are placed in the frame's own space, so the list takes its width from this size and
    // not from the screen.
    const eng::Size frameSize = pageFrame->getContentSize();

    auto list = eng::ScrollView::create();
    list->setDirection(eng::ScrollView::Direction::Vertical);
    list->setPosition(layout.scrollView);
    list->setTouchEnabled(true);
    list->setContentSize({frameSize.width, layout.scrollHeight});
    list->setBounceEnabled(true);
    list->setInnerContainerSize({frameSize.width, MoreGameList::kInnerHeight});
    pageFrame->addChild(list);
    list->setScrollBarEnabled(false);
    scrollView = list.get();

    for (int i = 0; i < CallCount; ++i) {
        auto box = eng::Button::create(layout.boxImage);
        // A box that cannot be made leaves a null slot, and the indices of the others do not move,
        // so they still match the catalogue arrays.
        if (!box) continue;
        box->setClickCallback([this](eng::Ref* sender) { onwebMoreApp(sender); });
        // The tag is the box's catalogue index; onwebMoreApp reads it back to pick the link.
        box->setTag(i);
        box->setZoomScale(kBoxZoom);
        scrollView->addChild(box);
        gameBoxes[i] = box.get();
    }
    // Boxes 0 and 1 on the first row, each further box a row below the box two before it,
    // alternating between the columns.
    for (int i = 0; i < CallCount; ++i) {
        if (gameBoxes[i]) gameBoxes[i]->setPosition(layout.boxX[columnToggle], MoreGameList::boxY(i));
        // Flips outside the null test, so a missing box leaves a gap and does not push later ones
        // into the wrong column. From 0, boxes 0, 1, 2, 3 take columns 0, 1, 0, 1. The toggle is a
        // member and is not reset here, so the pattern relies on it being 0 on entry.
        columnToggle = 1 - columnToggle;
    }

    for (int i = 0; i < CallCount; ++i) {
        if (!gameBoxes[i]) continue;
        // A placeholder picture; on the catalogue road init swaps in the downloaded texture
        // straight after the build.
        auto icon = eng::Sprite::create("web_icon.png");
        if (!icon) continue;
        icon->setPosition(MoreGameList::kIcon);
        gameBoxes[i]->addChild(icon);
        gameIcons[i] = icon.get();
    }

    if (auto upper = eng::Button::create(layout.upperImage)) {
        upper->setZoomScale(0);
        // This button serves as a picture only: it is added after the list and lies over it, so
        // touch is off to leave taps and drags to the boxes below.
        upper->setTouchEnabled(false);
        upper->setPosition(layout.upperAtFrameCentre ? eng::Vec2(frameSize.width / 2, frameSize.height / 2)
                                                     : layout.upper);
        pageFrame->addChild(upper);
        upperFrame = upper.get();
    }

    if (auto close = eng::Button::create("web_close.png")) {
        close->setPosition(layout.close);
        close->setZoomScale(kBoxZoom);
        close->setClickCallback([this](eng::Ref* sender) { onwebClose(sender); });
        pageFrame->addChild(close);
        closeButton = close.get();
    }
    PopupHandshake::drawOverScene(this);
}

// Needs the boxes built and webStrName filled first, since the text is read once, when the label
// is made.
void RingAlert_MoreGame::addLabels() {
    for (int i = 0; i < CallCount; ++i) {
        if (!gameBoxes[i]) continue;
        auto label = eng::Label::createWithTTF(webStrName[i], MoreGameList::kLabelFont,
                                               MoreGameList::kLabelFontSize, eng::TextHAlignment::Left);
        if (!label) continue;
        label->setPosition(MoreGameList::kLabel);
        label->setTextColor({0, 0, 0, 255});
        // Anchored at the middle of the left edge, so names of different lengths all begin at the
        // same x.
        label->setAnchorPoint({0, 0.5f});
        gameBoxes[i]->addChild(label);
    }
    PopupHandshake::drawOverScene(this);
}

// Overshoots by a tenth and settles back, 0.7 seconds in all: with scaleMin 0.5 the frame grows
// from 0 to 0.55, then shrinks to 0.5. One factor for both axes keeps the frame's proportions,
// whereas the backdrop is stretched with scaleX and scaleY to fit the screen.
void RingAlert_MoreGame::popIn() {
    if (!pageFrame) return;
    pageFrame->runAction(eng::Sequence::create(eng::ScaleTo::create(0.5f, 1.1f * scaleMin),
                                               eng::ScaleTo::create(0.2f, scaleMin)));
}

void RingAlert_MoreGame::createTouchListener() {
    touchListener = SceneListeners::listenToTouches(this);
}

void RingAlert_MoreGame::showConnecting() {
    const MoreGameLayout& layout = moreGameLayout(deviceOrientation);
    // Panel and spinner share one layer above the page's z 0 nodes, so removeConnecting can take
    // both away in one step.
    auto layer = eng::Layer::create();
    addChild(layer, kConnectingZ);
    connectingLayer = layer.get();
    if (auto panel = eng::Sprite::create("web_connecting_alert.png")) {
        panel->setPosition(moreGameDesignPoint(layout, layout.connectingPanel, visibleSize));
        panel->setScale(scaleX, scaleY);
        panel->setOpacity(kDimOpacity);
        connectingLayer->addChild(panel);
    }
    if (auto spinner = eng::Sprite::create("web_progress_loading.png")) {
        spinner->setPosition(moreGameDesignPoint(layout, layout.spinner, visibleSize));
        // Scaled evenly, unlike the panel, so that it stays round while it turns.
        spinner->setScale(scaleMin);
        spinner->runAction(ActionPatterns::spin(kSpinnerTurnSeconds));
        connectingLayer->addChild(spinner);
    }
    PopupHandshake::drawOverScene(this);
}

void RingAlert_MoreGame::removeConnecting() {
    if (!connectingLayer) return;
    connectingLayer->removeFromParent();
    // The pointer does not own the layer, so it is cleared once the layer is removed; a second
    // call then does nothing.
    connectingLayer = nullptr;
}

void RingAlert_MoreGame::TouchStatus(bool on) {
    // The listener is null until createTouchListener has run, for example while the list is still
    // being fetched.
    if (touchListener) touchListener->setEnabled(on);
}

void RingAlert_MoreGame::onwebMoreApp(eng::Ref* sender) {
    auto* box = dynamic_cast<eng::Node*>(sender);
    // The tag indexes webStrMoregameURL directly, so a sender that is not a node, or whose tag
    // lies outside 0 to CallCount - 1, is dropped before the click sound.
    if (!box || box->getTag() < 0 || box->getTag() >= CallCount) return;
    eng::AudioEngine::instance().playEffect(ButtonFeedback::kClickSound);
    const std::string& link = webStrMoregameURL[box->getTag()];
    AdmobHelper::showMoreApps(link);
    eng::log("Request to: %s", link.c_str());
}

void RingAlert_MoreGame::onwebClose(eng::Ref*) {
    eng::AudioEngine::instance().playEffect(ButtonFeedback::kClickSound);
    TouchStatus(false);
    if (!pageFrame) return;
    // For a page at rest the first step changes nothing and acts as a 0.3 second pause; the second
    // shrinks the frame to nothing. The close signals therefore go out about 0.6 seconds after the
    // tap, from the callback at the end.
    pageFrame->runAction(eng::Sequence::create(eng::ScaleTo::create(0.3f, scaleMin),
                                               eng::ScaleTo::create(0.3f, 0),
                                               eng::CallFunc::create([this] { onwebCloseDelay(); })));
}

void RingAlert_MoreGame::onwebCloseDelay() {
    const eng::RefPtr<RingAlert_MoreGame> keepAlive(this);  // removal may release the last owner
    // The globals are set and the director resumed before the page leaves its parent.
    // AlertIndex_MoreGame must go back to 0, because 200 is what makes init treat a page as
    // wanted.
    RingIndex = 20;
    endWebPopupLock();
    AlertIndex_MoreGame = 0;
    eng::Director::getInstance()->resume();
    removeFromParent();
}

void RingAlert_MoreGame::onTouchesBegan(const std::vector<eng::Touch*>&, eng::Event*) {}

void RingAlert_MoreGame::onTouchesMoved(const std::vector<eng::Touch*>& touches, eng::Event*) {
    if (touches.empty()) return;
    const eng::Vec2 p = eng::Director::getInstance()->convertToGL(touches.front()->getLocationInView());
    // Only traces the first finger; scrolling is done by the list widget.
    eng::log("Move: X= %f  and  Y=%f", p.x, p.y);
}

void RingAlert_MoreGame::onTouchesEnded(const std::vector<eng::Touch*>&, eng::Event*) {}
