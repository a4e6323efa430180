// The house-banner layer: layout from the tables below, the 0.1-s poll that picks what the
// banner area shows, the rotation through the three house banners and the tap that opens the
// store page of the one on show.
#include "promo/MyAds.h"

#include <algorithm>
#include <cstdio>
#include <new>

#include "engine/audio/AudioEngine.h"
#include "engine/scene/Director.h"
#include "engine/system/Log.h"
#include "engine/system/SystemServices.h"
#include "shell/AdmobHelper.h"
#include "shell/BuildConfig.h"
#include "shell/ButtonFeedback.h"
#include "shell/GameGlobals.h"
#include "shell/SceneListeners.h"

namespace {

// The design space and the strip of each orientation; the strip's place is in design units,
// indexed by bannerAdLocation - 1 (top, bottom).
struct BannerDesign {
    float width, height;
    const char* blockImage;
    eng::Vec2 blockAt[2];
};
constexpr BannerDesign kLandscape{1024, 768, "block_landscape.png", {{512, 717}, {512, 50}}};
constexpr BannerDesign kPortrait{768, 1024, "block_portraint.png", {{384, 973}, {384, 50}}};

// The house banners' art set and the badge's place in the hit area's pixels, by AccountNo.
struct ArtSet {
    const char* bannerImage;  // holds one %d: the banner's number, 1-3
    eng::Vec2 badgeAt;
    float badgeScale;
};
constexpr ArtSet kArtSet1{"banner_ad_%d.png", {630, 42}, 1};
constexpr ArtSet kArtSetOther{"banner_ad_h4w%d.png", {6300, 420}, 0};  // badge out of sight

// What a tap opens, by BannerNo 1-3.
struct HouseLink {
    const char* logLine;
    const char* link;
};
constexpr HouseLink kHouseLinks[3] = {
    {"Open Link 1", BuildConfig::kStoreHouseGame1},
    {"Open Link 2", BuildConfig::kStoreHouseGame2},
    {"Open Link3", BuildConfig::kStoreHouseGame3},
};

// The banner that rotation step WhichGame 1, 2, 3 puts on show.
constexpr int kBannerOfStep[3] = {2, 3, 1};

constexpr float kPollInterval = 0.1f;
constexpr int kPollsPerBanner = 60;  // 6 s of house banners
constexpr uint8_t kShown = 255;
constexpr uint8_t kHidden = 0;
const char* const kPollKey = "checkSchedule";

eng::Sprite* addSprite(eng::Node* parent, const std::string& file, eng::Vec2 position, float scale) {
    auto sprite = eng::Sprite::create(file);
    if (!sprite) return nullptr;
    sprite->setPosition(position);
    sprite->setScale(scale);
    parent->addChild(sprite);
    return sprite.get();
}

}  // namespace

eng::RefPtr<MyAds> MyAds::create() {
    auto* raw = new (std::nothrow) MyAds();
    if (!raw) return nullptr;
    auto layer = eng::RefPtr<MyAds>::adopt(raw);
    if (!layer->init()) return nullptr;
    return layer;
}

MyAds::MyAds() : visibleSize(eng::Director::getInstance()->getVisibleSize()) {}

MyAds::~MyAds() = default;

bool MyAds::init() {
    if (!eng::Layer::init()) return false;

    const BannerDesign& design = deviceOrientation == 1 ? kLandscape : kPortrait;
    scaleX = visibleSize.width / design.width;
    scaleY = visibleSize.height / design.height;
    scaleMin = std::min(scaleX, scaleY);

    const eng::Vec2 designAt = design.blockAt[bannerAdLocation == 1 ? 0 : 1];
    const eng::Vec2 blockAt(designAt.x * scaleX, designAt.y * scaleY);
    if (auto block = eng::Sprite::create(design.blockImage)) {
        block->setPosition(blockAt);
        block->setScale(scaleX, scaleY);
        addChild(block);
        bannerBlock = block.get();
    }

    const ArtSet& art = AccountNo == 1 ? kArtSet1 : kArtSetOther;
    for (int number = 1; number <= 3; ++number) {
        char file[64];
        std::snprintf(file, sizeof file, art.bannerImage, number);
        houseBanners[number - 1] = addSprite(this, file, blockAt, scaleMin);
    }

    bannerTouchArea = addSprite(this, "banner_touch.png", blockAt, scaleMin);
    if (bannerTouchArea) {
        bannerTouchArea->setOpacity(kHidden);
        getItBadge = addSprite(bannerTouchArea, "BT_get_it.png", art.badgeAt, art.badgeScale);
    }

    // Nothing shows until the first poll.
    if (bannerBlock) bannerBlock->setVisible(false);
    setHouseBannersOpacity(kHidden);
    showOnlyBanner(BannerNo);

    touchListener = SceneListeners::listenToTouches(this);

    schedule([this](float dt) { checkSchedule(dt); }, kPollInterval, kPollKey);
    return true;
}

void MyAds::checkSchedule(float) {
    if (AdManage) {
        if (bannerBlock) bannerBlock->setVisible(false);
        setHouseBannersOpacity(kHidden);
        AdmobHelper::hideAd();
        return;
    }
    if (bannerBlock) bannerBlock->setVisible(true);
    const bool online = AdmobHelper::isInternetConnected();
    if (online && !IsBannerShow.load()) {
        // The platform banner is up and draws itself in the strip.
        AdmobHelper::showAd();
        setHouseBannersOpacity(kHidden);
        return;
    }
    AdmobHelper::hideAd();
    setHouseBannersOpacity(kShown);
    countHouseBannerPoll();
}

void MyAds::countHouseBannerPoll() {
    BannerSec += 1;
    if (BannerSec < kPollsPerBanner) return;
    BannerSec = 0;
    if (WhichGame >= 3) WhichGame = 0;
    WhichGame += 1;
    BannerNo = kBannerOfStep[WhichGame - 1];
    showOnlyBanner(BannerNo);
}

void MyAds::setHouseBannersOpacity(uint8_t opacity) {
    if (getItBadge) getItBadge->setOpacity(opacity);
    for (eng::Sprite* banner : houseBanners)
        if (banner) banner->setOpacity(opacity);
}

void MyAds::showOnlyBanner(int number) {
    for (int i = 0; i < 3; ++i)
        if (houseBanners[i]) houseBanners[i]->setVisible(false);
    if (number >= 1 && number <= 3 && houseBanners[number - 1]) houseBanners[number - 1]->setVisible(true);
}

bool MyAds::recordTouch(const std::vector<eng::Touch*>& touches) {
    if (touches.empty()) return false;
    touchPoint = touches.front()->getLocation();
    touchInBlock = bannerBlock ? bannerBlock->convertToNodeSpace(touchPoint) : touchPoint;
    return true;
}

void MyAds::onTouchesBegan(const std::vector<eng::Touch*>& touches, eng::Event*) {
    if (!recordTouch(touches)) return;
    // The layer covers the screen unscaled, so the hit area's box is in screen points.
    if (!bannerTouchArea || !getItBadge) return;
    if (!bannerTouchArea->getBoundingBox().containsPoint(touchPoint)) return;
    if (getItBadge->getOpacity() == 0) return;  // the house banners are not on show

    eng::AudioEngine::instance().playEffect(ButtonFeedback::kClickSound);
    eng::log("Banner no is %d", BannerNo);
    if (BannerNo < 1 || BannerNo > 3) return;
    const HouseLink& house = kHouseLinks[BannerNo - 1];
    eng::log("%s", house.logLine);
    eng::openURL(house.link);
}

void MyAds::onTouchesMoved(const std::vector<eng::Touch*>& touches, eng::Event*) { recordTouch(touches); }

void MyAds::onTouchesEnded(const std::vector<eng::Touch*>& touches, eng::Event*) {
    if (!recordTouch(touches)) return;
    eng::log("Move: X= %f  and  Y=%f", touchPoint.x, touchPoint.y);
    eng::log("temp: X= %f  and  Y=%f", touchInBlock.x, touchInBlock.y);
}
