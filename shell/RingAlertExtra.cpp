// What every kind of the pop-up shares: creation, the backdrop, touch routing by kind and the
// two ways it closes. The kinds' builders live in RingAlertExtra<Kind>.cpp.
#include "shell/RingAlertExtra.h"

#include <new>

#include "engine/actions/Actions.h"
#include "engine/scene/Director.h"
#include "engine/system/SystemServices.h"
#include "shell/DesignScale.h"
#include "shell/GameGlobals.h"
#include "shell/PopupHandshake.h"
#include "shell/SceneListeners.h"

namespace {

// Values of AlertIndexEx that choose the builder in init and, except for the hand-off, the touch
// handler in onTouchesBegan.
constexpr int kKindSocial = 3;
constexpr int kKindExit = 51;
constexpr int kKindVideo = 52;
constexpr int kKindHandOff = 199;
// Kinds from here up belong to the other pop-up classes and get no backdrop here.
constexpr int kFirstKindWithoutBackdrop = 200;
constexpr uint8_t kBackdropOpacity = 180;
constexpr float kCloseDelay = 0.25f;
const char* const kCloseKey = "someDelayToSet";

}  // namespace

// The opener has to set AlertIndexEx first, because init reads it to decide what to build. Returns
// null when allocation or init fails.
eng::RefPtr<RingAlertExtra> RingAlertExtra::create() {
    auto* raw = new (std::nothrow) RingAlertExtra();
    if (!raw) return nullptr;
    auto popup = eng::RefPtr<RingAlertExtra>::adopt(raw);
    if (!popup->init()) return nullptr;
    return popup;
}

RingAlertExtra::RingAlertExtra() : visibleSize(eng::Director::getInstance()->getVisibleSize()) {}

RingAlertExtra::~RingAlertExtra() = default;

bool RingAlertExtra::init() {
    if (!eng::Layer::init()) return false;

    touchListener = SceneListeners::listenToTouches(this);

    // The scales are stored before any builder runs, since helpers such as runBump work from
    // scaleMin.
    const DesignScale design = DesignScale::fromVisibleSize(visibleSize);
    scaleX = design.scaleX;
    scaleY = design.scaleY;
    scaleMin = design.scaleMin;

    // A value below 200 that matches no case in the switch still gets the backdrop, but no builder
    // runs for it.
    if (AlertIndexEx < kFirstKindWithoutBackdrop) {
        if (auto sprite = eng::Sprite::create("black_screen.png")) {
            sprite->setPosition(design.xy(384, 512));
            sprite->setScale(scaleX, scaleY);
            addChild(sprite, 0);
            sprite->setOpacity(kBackdropOpacity);
            backdrop = sprite.get();
        }
    }

    switch (AlertIndexEx) {
        case kKindSocial: buildSocialLinks(); break;
        case kKindExit: buildExitPrompt(); break;
        case kKindVideo: buildVideoOffer(); break;
        case kKindHandOff: buildHandOff(); break;
        default: break;
    }
    // Buttons are added before drawOverScene, which only reaches nodes that already exist; nodes
    // added later need another call.
    addMenuItem();
    // Every kind draws over the whole scene, particles with a global z included.
    PopupHandshake::drawOverScene(this);
    return true;
}

void RingAlertExtra::addMenuItem() {
    if (AlertIndexEx == kKindExit) addExitPromptButtons();
}

void RingAlertExtra::TouchStatus(bool on) {
    if (touchListener) touchListener->setEnabled(on);
}

// Code 1 closes the pop-up, signals the opener through RingIndex and resumes the Director. Any
// other code is looked up as a social link and leaves the pop-up open; a null link opens nothing.
void RingAlertExtra::closeRingAlertDelay(int code) {
    if (code == 1) {
        const eng::RefPtr<RingAlertExtra> keepAlive(this);  // removal may release the last owner
        RingIndex = 20;
        eng::Director::getInstance()->resume();
        removeFromParent();
        return;
    }
    if (const char* link = socialLink(code)) eng::openURL(link);
}

// The delayed way to close, run by the timer from closeAfterDelay. It raises the same signal that
// takeClosedSignal polls for, but does not touch the Director.
void RingAlertExtra::someDelayToSet() {
    const eng::RefPtr<RingAlertExtra> keepAlive(this);
    RingIndex = 20;
    AlertIndexEx = 0;
    removeFromParent();
}

void RingAlertExtra::onTouchesBegan(const std::vector<eng::Touch*>& touches, eng::Event*) {
    if (touches.empty() || !alertSprite) return;
    // Only the first touch counts. It is converted into the panel's own space because the buttons
    // are children of the panel and hits compares against their boxes there, whatever the panel's
    // scale.
    const eng::Vec2 inPanel = alertSprite->convertToNodeSpace(touches.front()->getLocation());
    switch (AlertIndexEx) {
        case kKindSocial: touchSocialLinks(inPanel); break;
        case kKindExit: touchExitPrompt(inPanel); break;
        case kKindVideo: touchVideoOffer(inPanel); break;
        default: break;  // the hand-off, or a button has already acted
    }
}

void RingAlertExtra::onTouchesMoved(const std::vector<eng::Touch*>&, eng::Event*) {}

void RingAlertExtra::onTouchesEnded(const std::vector<eng::Touch*>&, eng::Event*) {}

void RingAlertExtra::addPanel(const char* image, float scale) {
    auto panel = eng::Sprite::create(image);
    if (!panel) return;
    panel->setPosition(DesignScale::fromVisibleSize(visibleSize).xy(384, 512));
    panel->setScale(scale);
    addChild(panel, 0);
    alertSprite = panel.get();
}

// x and y are in the panel's space, not design coordinates, so addPanel has to succeed first. The
// result is null without a panel or image; otherwise it is a plain pointer to a child of the
// panel, not an owning one.
eng::Sprite* RingAlertExtra::addPanelButton(const char* image, float x, float y) {
    if (!alertSprite) return nullptr;
    auto button = eng::Sprite::create(image);
    if (!button) return nullptr;
    button->setPosition(x, y);
    alertSprite->addChild(button);
    return button.get();
}

// A null button counts as not hit, so a button whose image failed to load needs no check by the
// caller.
bool RingAlertExtra::hits(const eng::Sprite* button, const eng::Vec2& inPanel) const {
    return button && button->getBoundingBox().containsPoint(inPanel);
}

eng::ActionList RingAlertExtra::scaleSteps(std::span<const ScaleStep> steps, float base) {
    eng::ActionList list;
    for (const ScaleStep& s : steps) {
        // A step with a duration and both scales 0 is a pause, not a shrink to nothing. Other
        // steps are multiplied by base: 1.1 with base 0.5 scales to 0.55.
        if (s.seconds > 0 && s.x == 0 && s.y == 0)
            list.emplace_back(eng::DelayTime::create(s.seconds));
        else
            list.emplace_back(eng::ScaleTo::create(s.seconds, s.x * base, s.y * base));
    }
    return list;
}

void RingAlertExtra::runBump() {
    // With scaleMin 0.8 the panel grows to 0.88, returns to 0.8 and then rests for half a second,
    // 0.9 seconds in all.
    static constexpr ScaleStep kBump[] = {{0.2f, 1.1f, 1.1f}, {0.2f, 1, 1}, {0.5f, 0, 0}};
    if (alertSprite) alertSprite->runAction(eng::Sequence::create(scaleSteps(kBump, scaleMin)));
}

void RingAlertExtra::closeAfterDelay() {
    scheduleOnce([this](float) { someDelayToSet(); }, kCloseDelay, kCloseKey);
    // Cleared at once rather than when the timer fires, so a second tap within the 0.25 seconds
    // reaches the default case in onTouchesBegan and does nothing.
    AlertIndexEx = 0;
}
