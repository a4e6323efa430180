// The loading hand-off (kind 199): the scene change that carries an interstitial. It shows
// nothing, hides the banner area and, on its first tick, asks for an interstitial from the next
// level's ad network and opens that level. It never closes; the scene change takes it away.
#include "promo/MyAds.h"
#include "shell/AdmobHelper.h"
#include "shell/GameGlobals.h"
#include "shell/RingAlertExtra.h"
#include "shell/ScreenManager.h"
#include "promo/BannerArea.h"

namespace {

struct HandOffTarget {
    int loadingScreenTag;
    void (*requestInterstitial)();
    void (*openLevel)();
};

constexpr HandOffTarget kTargets[] = {
    {1, &AdmobHelper::loadAdmob, &ScreenManager::onCupCake_Level1},
    {3, &AdmobHelper::loadChartBoost, &ScreenManager::onCupCake_Level3},
    {4, &AdmobHelper::loadAdmob, &ScreenManager::onCupCake_Level4},
    {6, &AdmobHelper::loadAdmob, &ScreenManager::onCupCake_Level6},
};

constexpr float kTick = 0.01f;
const char* const kTickKey = "updateLines";

}  // namespace

void RingAlertExtra::buildHandOff() {
    BannerArea::setUp(this, false);
    if (backdrop) backdrop->setScale(0);
    schedule([this](float) { updateLines(); }, kTick, kTickKey);
}

void RingAlertExtra::updateLines() {
    AdmobHelper::isAvailAd();  // answered later through AvailAd / NotAvailAd
    unschedule(kTickKey);
    for (const HandOffTarget& target : kTargets) {
        if (target.loadingScreenTag != loadingScreenTag) continue;
        target.requestInterstitial();
        target.openLevel();
        return;
    }
}
