// The banner area of a scene, added by every scene at z 105 with tag 500. Polled every 0.1 s:
// in a scene without a banner area (AdManage) it hides everything and keeps the platform banner
// hidden; otherwise it shows the strip and in it either the platform banner (online, and the
// Java layer says it is up) or the maker's three house banners, one at a time, changing every
// 6 s. A tap on a house banner opens that game's store page. The rotation lives in the globals
// BannerNo, WhichGame and BannerSec, so it runs on from scene to scene. Its touch listener
// stays on while pop-ups are open below it. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Layer.h"
#include "engine/texture/Sprite.h"

class MyAds : public eng::Layer {
public:
    // The layer, or null when it cannot init.
    static eng::RefPtr<MyAds> create();

    MyAds();
    ~MyAds() override;

    bool init() override;
    // A tap on the house banners opens the store page of the one on show.
    void onTouchesBegan(const std::vector<eng::Touch*>& touches, eng::Event* event);
    void onTouchesMoved(const std::vector<eng::Touch*>& touches, eng::Event* event);
    void onTouchesEnded(const std::vector<eng::Touch*>& touches, eng::Event* event);

    // The 0.1-s poll: decides what the banner area shows and advances the rotation.
    void checkSchedule(float dt);

    const char* typeName() const override { return "MyAds"; }

    // Nodes of the layer; the scene graph owns them.
    eng::Size visibleSize;
    float scaleX = 1, scaleY = 1, scaleMin = 1;
    eng::Sprite* bannerBlock = nullptr;
    std::array<eng::Sprite*, 3> houseBanners{};  // house banners 1-3 at index 0-2
    eng::Sprite* bannerTouchArea = nullptr;
    eng::Sprite* getItBadge = nullptr;  // its opacity says whether the house banners show
    eng::RefPtr<eng::EventListenerTouchAllAtOnce> touchListener;

private:
    // Takes the first touch: its GL point and the same point in the strip's space.
    bool recordTouch(const std::vector<eng::Touch*>& touches);
    // Badge and house banners together.
    void setHouseBannersOpacity(uint8_t opacity);
    // Only house banner `number` (1-3) visible.
    void showOnlyBanner(int number);
    // One more poll with the house banners on show; every 60th moves to the next banner.
    void countHouseBannerPoll();

    eng::Vec2 touchPoint;
    eng::Vec2 touchInBlock;
};
