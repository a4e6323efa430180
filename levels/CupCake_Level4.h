// The cup-pouring level: one piping cone for every flavour made in the flavour level stands in a
// row above a tray of four cups. A cone dragged with its tip over a cup pours a layer of its
// batter there; every cup takes four layers, and each layer's flavour goes into the cup's
// array (cupcake1_color..cupcake4_color, element 0 at the bottom). When the last layer starts
// the Next button follows, and it opens the oven level with a page turn.
// The frame (menu, sound, back key, pop-up polling, leaving) comes from LevelFrame with this
// level's row. Main thread only.
#pragma once

#include <array>
#include <vector>

#include "levels/CupCake_Level4Layout.h"
#include "levels/LevelScene.h"
#include "levels/LevelSetups.h"

class CupCake_Level4 : public LevelScene<CupCake_Level4> {
public:
    CupCake_Level4() : LevelScene(level::kLevel4) {}

    // Pick, pour, return; the first touch only.
    void onTouchesBegan(const std::vector<eng::Touch*>& touches, eng::Event* event) override;
    void onTouchesMoved(const std::vector<eng::Touch*>& touches, eng::Event* event) override;
    void onTouchesEnded(const std::vector<eng::Touch*>& touches, eng::Event* event) override;

    // Timeline callbacks: 1..4 a layer of that cup has grown, 15 the Next button.
    void DelayTask(int n) override;

    // Level state.
    int heldCone = -1;  // index of the carried cone, -1 none
    int levelDone = 0;  // 1 once the last layer has started: cones stay put
    // Per cup, the last layer started (0..3), -1 none yet.
    int Count1 = -1, Count2 = -1, Count3 = -1, Count4 = -1;
    int coneCount = 0;
    eng::Vec2 coneHome;
    eng::Vec2 touchPoint;

    // Props; the scene graph owns them. A cup area's tag counts the cup's finished layers, a
    // rim's tag is 1 while a layer of that cup grows. Cup n is index n - 1.
    std::array<eng::Sprite*, level4::kConeSlots> probes{};
    std::array<eng::Sprite*, level4::kCups> cupAreas{};
    std::array<eng::Sprite*, level4::kConeSlots> cones{};
    std::array<eng::Sprite*, level4::kConeSlots> pourImages{};
    eng::Sprite* tray = nullptr;
    std::array<std::array<eng::Sprite*, level4::kLayers>, level4::kCups> layers{};
    std::array<eng::Sprite*, level4::kCups> rims{};

    // Cup n's counter (Count1..Count4) and array (cupcake1_color..cupcake4_color), n = 1..4.
    int& countOf(int cup);
    static int* cupArray(int cup);

protected:
    void addSprites() override;
    // A carried cone flies home as if let go; its pour stops, a growing layer goes on.
    void releaseHeldTool() override;

private:
    eng::Vec2 designPoint(level::Point p) const { return {p.x * scaleX, p.y * scaleMin}; }
    // A hidden detector on the layer at z 11, tag 0, at a point already in screen units.
    eng::Sprite* addZone(const char* image, eng::Vec2 at, float sx, float sy);
    void addCones();
    void addTray();
    bool readTouch(const std::vector<eng::Touch*>& touches);

    void pickUp(int cone);
    void carry();
    // The first cup whose area meets the carried cone's tip, 1..4; 0 for none.
    int cupUnderTip() const;
    void pourInto(int cup);
    void startLayer(int cup);
    void checkCompletion();
    void returnCone();
};
