// The video offer (kind 52), opened by a tap on a locked item: watch asks the Java layer for a
// rewarded video (its answer, myCppFunction, unlocks requestVideoItemIndex); close leaves the
// item locked. Either closes the offer 0.25 s later.
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Director.h"
#include "engine/system/Log.h"
#include "shell/AdmobHelper.h"
#include "shell/ButtonFeedback.h"
#include "shell/RingAlertExtra.h"

namespace {

void playClick() { eng::AudioEngine::instance().playEffect(ButtonFeedback::kClickSound); }

}  // namespace

void RingAlertExtra::buildVideoOffer() {
    // Like every kind, the offer is lifted over the scene's global z at the end of init.
    addPanel("Alert_video_ad.png", scaleMin);
    eng::log("ex-init2");
    actionButton = addPanelButton("BT_video_ad.png", 261, 100);
    closeButton = addPanelButton("web_close.png", 480, 315);
    runBump();
}

void RingAlertExtra::touchVideoOffer(const eng::Vec2& inPanel) {
    if (hits(closeButton, inPanel)) {
        playClick();
        eng::Director::getInstance()->resume();
        closeAfterDelay();
        return;
    }
    if (hits(actionButton, inPanel)) {
        eng::AudioEngine::instance().stopAllEffects();
        playClick();
        closeAfterDelay();
        AdmobHelper::loadAdcolony_Reward();
    }
}
