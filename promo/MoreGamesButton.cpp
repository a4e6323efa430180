/*
 * Tests the globals in turn, so the connection is asked for only when isPlayGoogleAccountIndex is
 * 1; any other value goes straight to the store search.
 */
#include "promo/MoreGamesButton.h"

#include "promo/RingAlert_MoreGame.h"
#include "shell/AdmobHelper.h"
#include "shell/BuildConfig.h"
#include "shell/GameGlobals.h"

namespace MoreGamesButton {

void open(eng::Node* opener, const std::function<void(bool)>& touchStatus) {
    if (isPlayGoogleAccountIndex != 1) {
        AdmobHelper::showMoreApps(BuildConfig::kStoreMakerSearch);
        return;
    }
    if (!AdmobHelper::isInternetConnected()) return;
    if (!isLoadMoreGames) {
        AdmobHelper::showMoreApps(BuildConfig::kStoreMakerSearch);
        return;
    }
    touchStatus(false);
    // Set before the page is created, so its construction already sees 200.
    AlertIndex_MoreGame = 200;
    if (auto page = RingAlert_MoreGame::create()) opener->addChild(page, 101, 1001);
}

}  // namespace MoreGamesButton
