/*
 * Sets the platform banner and AdManage as opposites, then adds the house-banner layer if it could
 * be made.
 */
#include "promo/BannerArea.h"

#include "promo/MyAds.h"
#include "shell/AdmobHelper.h"
#include "shell/GameGlobals.h"

namespace BannerArea {

void setUp(eng::Node* layer, bool showBanner) {
    if (showBanner)
        AdmobHelper::showAd();
    else
        AdmobHelper::hideAd();
    AdManage = !showBanner;
    if (auto ads = MyAds::create()) layer->addChild(ads, 105, 500);
}

}  // namespace BannerArea
