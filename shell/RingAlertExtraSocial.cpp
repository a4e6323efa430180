// The social links (kind 3), opened by the title scene's info button: the maker's three social
// pages and its privacy policy. The panel pops in over 1.3 s and its buttons answer only while it
// runs no animation.
#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "shell/BuildConfig.h"
#include "shell/ButtonFeedback.h"
#include "shell/RingAlertExtra.h"

namespace {

struct LinkRow {
    const char* image;
    float x, y;  // panel pixels
    int code;    // closeRingAlertDelay code
    const char* link;
};

// Row order is shared with linkButtons: button i is built from row i, and a tap on it sends row
// i's code. The table therefore needs one row per slot of that four-slot array, and kPrivacyIndex
// has to follow the privacy row if rows move.
constexpr LinkRow kLinks[] = {
    {"BT_facebook.png", 111, 195, 8, BuildConfig::kFacebookPage},
    {"BT_twitter.png", 261, 195, 9, BuildConfig::kTwitterPage},
    {"BT_youtube.png", 411, 195, 10, BuildConfig::kYouTubeChannel},
    {"privacy.png", 261, 115, 11, BuildConfig::kPrivacyPolicyPage},
};
constexpr int kPrivacyIndex = 3;
constexpr float kCloseX = 455, kCloseY = 335;
constexpr float kBlinkStep = 0.2f;

}  // namespace

const char* RingAlertExtra::socialLink(int code) {
    for (const LinkRow& row : kLinks)
        if (row.code == code) return row.link;
    return nullptr;
}

void RingAlertExtra::buildSocialLinks() {
    eng::AudioEngine::instance().playEffect("popup_open.mp3");
    // The panel starts at scale 0, so nothing shows until the pop-in below makes it grow.
    addPanel("social_media_alert.png", 0);

    for (size_t i = 0; i < linkButtons.size(); ++i)
        linkButtons[i] = addPanelButton(kLinks[i].image, kLinks[i].x, kLinks[i].y);

    // The highlight is centred in the privacy button's own pixel space and blinks in a 0.4 s
    // cycle, 0.2 s hidden and 0.2 s shown. The endless action runs on the highlight, not on the
    // panel, so it does not count in the running-action test of touchSocialLinks.
    if (eng::Sprite* privacy = linkButtons[kPrivacyIndex]) {
        if (auto highlight = eng::Sprite::create("privacy1.png")) {
            const eng::Size s = privacy->getContentSize();
            highlight->setPosition(s.width / 2, s.height / 2);
            highlight->setVisible(false);
            privacy->addChild(highlight);
            highlight->runAction(eng::RepeatForever::create(eng::Sequence::create(
                eng::DelayTime::create(kBlinkStep), eng::Show::create(),
                eng::DelayTime::create(kBlinkStep), eng::Hide::create())));
        }
    }

    closeButton = addPanelButton("web_close.png", kCloseX, kCloseY);

    // The first step is a plain wait; the rest overshoot one axis at a time before settling at
    // full size. Factors are multiplied by scaleMin: at 0.8, a 0.95 step ends at 0.76.
    static constexpr ScaleStep kPopIn[] = {
        {0.2f, 0, 0}, {0.5f, 1, 0.95f}, {0.3f, 0.95f, 1}, {0.3f, 1, 1}};
    if (alertSprite) alertSprite->runAction(eng::Sequence::create(scaleSteps(kPopIn, scaleMin)));
}

void RingAlertExtra::touchSocialLinks(const eng::Vec2& inPanel) {
    if (alertSprite->getNumberOfRunningActions() > 0) return;  // popping in or closing

    if (hits(closeButton, inPanel) && closeButton->isVisible()) {
        eng::AudioEngine::instance().playEffect(ButtonFeedback::kClickSound);
        // The listener goes off at once because the close takes 1.9 s: 0.4 wait, two squeezes of
        // 0.5, and a 0.5 fade. Hide comes before the fade, so the fade runs unseen and only delays
        // the callback.
        touchListener->setEnabled(false);
        ButtonFeedback::pop(closeButton, 0.92f, 1.0f);
        static constexpr ScaleStep kShrink[] = {{0.4f, 0, 0}, {0.5f, 0.95f, 1}, {0.5f, 1, 0.95f}};
        eng::ActionList close = scaleSteps(kShrink, scaleMin);
        close.emplace_back(eng::Hide::create());
        close.emplace_back(eng::FadeTo::create(0.5f, 0));
        close.emplace_back(eng::CallFunc::create([this] { closeRingAlertDelay(1); }));
        alertSprite->runAction(eng::Sequence::create(std::move(close)));
        return;
    }

    for (size_t i = 0; i < linkButtons.size(); ++i) {
        eng::Sprite* button = linkButtons[i];
        if (!hits(button, inPanel)) continue;
        eng::AudioEngine::instance().playEffect(ButtonFeedback::kClickSound);
        // Touch stays off for the 0.5 s press animation (0.2 + 0.2 + 0.1), so one tap cannot open
        // two links. It is switched on again before the link opens, since the panel stays up
        // afterwards.
        TouchStatus(false);
        const int code = kLinks[i].code;
        button->runAction(eng::Sequence::create(
            eng::ScaleTo::create(0.2f, 0.9f), eng::ScaleTo::create(0.2f, 1.0f),
            eng::DelayTime::create(0.1f), eng::CallFunc::create([this, code] {
                TouchStatus(true);
                closeRingAlertDelay(code);
            })));
        return;
    }
}
