// The exit prompt (kind 51), opened by the back key. On the title scene it asks whether to quit
// (no / yes); in a level it offers close, leave to the title scene and rate this game.
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Director.h"
#include "engine/system/Log.h"
#include "shell/AdmobHelper.h"
#include "shell/BuildConfig.h"
#include "shell/ButtonFeedback.h"
#include "shell/GameGlobals.h"
#include "shell/RingAlertExtra.h"
#include "shell/ScreenManager.h"

namespace {

struct ButtonRow {
    const char* image;
    float x, y;  // panel pixels
    eng::Sprite* RingAlertExtra::*slot;
};

// Buttons in the order they are added and hit-tested.
constexpr ButtonRow kTitleButtons[] = {
    {"BT_No.png", 361, 105, &RingAlertExtra::closeButton},
    {"BT_Yes.png", 161, 105, &RingAlertExtra::actionButton},
};
constexpr ButtonRow kLevelButtons[] = {
    {"web_close.png", 480, 315, &RingAlertExtra::closeButton},
    {"BT_Exit_No_now.png", 161, 105, &RingAlertExtra::actionButton},
    {"BT_Exit_Rateus.png", 361, 105, &RingAlertExtra::rateButton},
};

bool onTitleScene() { return indexScene == 0; }

void playClick() { eng::AudioEngine::instance().playEffect(ButtonFeedback::kClickSound); }

}  // namespace

void RingAlertExtra::buildExitPrompt() {
    eng::log("ex-init1");
    // No opening sound: the back key has already clicked.
    addPanel(onTitleScene() ? "Alert_Exit2.png" : "Alert_Exit.png", scaleMin);
    eng::log("ex-init2");
}

void RingAlertExtra::addExitPromptButtons() {
    const std::span<const ButtonRow> rows =
        onTitleScene() ? std::span<const ButtonRow>(kTitleButtons) : std::span<const ButtonRow>(kLevelButtons);
    for (const ButtonRow& row : rows) this->*row.slot = addPanelButton(row.image, row.x, row.y);
    runBump();
}

void RingAlertExtra::touchExitPrompt(const eng::Vec2& inPanel) {
    eng::Director* director = eng::Director::getInstance();

    if (hits(closeButton, inPanel)) {
        playClick();
        director->resume();
        closeAfterDelay();
        return;
    }

    if (hits(actionButton, inPanel)) {
        AlertIndexEx = 0;
        eng::AudioEngine::instance().stopAllEffects();
        playClick();
        if (onTitleScene()) {
            // Quit. With an interstitial ready the Java layer shows it and closes the app after
            // it; the prompt stays, inert.
            if (isAvail) {
                isAvail = false;
                AdmobHelper::setValueForCheckScreen("closeApp");
                AdmobHelper::loadAdmob();
            } else {
                director->end();
            }
            return;
        }
        // Leave to the title scene, which takes the prompt with the level.
        director->resume();
        setPosition(50000, 50000);
        closeAfterDelay();
        ScreenManager::onSplash();
        return;
    }

    if (hits(rateButton, inPanel)) {
        playClick();
        AdmobHelper::showMoreApps(BuildConfig::kStoreThisGame);
    }
}
