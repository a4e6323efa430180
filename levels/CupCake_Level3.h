// The flavour level: six flavour bottles stand above an empty bowl. A bottle dragged over the
// bowl pours its flavour in and goes home darkened; the spoon then stirs the batter for twelve
// counted steps, and the finished bowl slides out as a new one slides in, up to six bowls.
// Bottles 1, 3 and 5 are locked behind a rewarded video. Opening the level starts a new cupcake:
// the frame empties the recipe, and each pour appends its flavour to the flavour list.
// The frame (menu, sound, back key, pop-up polling, leaving) comes from LevelFrame with this
// level's row. Main thread only.
#pragma once

#include <array>

#include "engine/render/GridNode.h"
#include "engine/widgets/Button.h"
#include "levels/CupCake_Level3Layout.h"
#include "levels/LevelScene.h"
#include "levels/LevelSetups.h"

class CupCake_Level3 : public LevelScene<CupCake_Level3> {
public:
    CupCake_Level3() : LevelScene(level::kLevel3) {}

    // Pick, pour, stir and release; the first touch only.
    void onTouchesBegan(const std::vector<eng::Touch*>& touches, eng::Event* event) override;
    void onTouchesMoved(const std::vector<eng::Touch*>& touches, eng::Event* event) override;
    void onTouchesEnded(const std::vector<eng::Touch*>& touches, eng::Event* event) override;
    // Every frame: the frame's pop-up poller, then the lock badges of unlocked flavours go.
    void checkSchedule(float dt) override;

    // Timeline callbacks: 1 bottle closed, 2 spoon in, 3 bowl reset, 15 Next button.
    void DelayTask(int n) override;
    // 99 stops every sound effect (the pouring drops' loop).
    void DelaySound(int n);

    // Level state.
    int heldTool = -1;  // 1 a bottle, 2 the spoon, -1 nothing, 0 nothing until the touch ends
    int bowlStage = 0;  // 0 waiting for a pour, 1 holding batter
    int currentFlavour = 0;
    int bowlsDone = 0;
    int stirCount = 0;
    bool nextShown = false;
    int videoItem = 1;
    eng::Vec2 bottleHome;
    eng::Vec2 touchPoint;

    // Props; the scene graph owns them. Bottle i (1..6) is bottles[i - 1]; the lock badges of
    // items 1..3 sit on bottles 1, 3 and 5.
    std::array<eng::Sprite*, 6> bottles{};
    std::array<eng::Sprite*, 6> openOverlays{};
    std::array<eng::Sprite*, 6> blackCovers{};
    std::array<eng::Button*, 3> lockBadges{};
    eng::Sprite* pourZone = nullptr;
    eng::Sprite* stirZone = nullptr;
    eng::Sprite* probe = nullptr;
    eng::Sprite* bowl = nullptr;
    eng::GridNode* gridNode = nullptr;
    eng::Sprite* bowlInside = nullptr;
    eng::Sprite* batter = nullptr;
    eng::Sprite* spoon = nullptr;
    eng::Sprite* bowlFront = nullptr;

protected:
    void addSprites() override;
    // A carried bottle or the spoon goes back as if let go.
    void releaseHeldTool() override;

private:
    // A prop of the layout on the layer, in arrival order.
    eng::Sprite* addProp(const level3::Prop& row);
    eng::Vec2 designPoint(level::Point p) const { return {p.x * scaleX, p.y * scaleMin}; }
    bool readTouch(const std::vector<eng::Touch*>& touches);
    eng::Sprite* bottleOf(int flavour) const;

    void pickUp();
    void openVideoOffer();
    void carryBottle();
    void pour(eng::Sprite* bottle);
    void carrySpoon();
    void stir();
    void countStirStep();
    void finishBowl();
    void exchangeBowls();
    void releaseBottle();
    void releaseSpoon();
    // Every bottle at z `bottlesZ`, then the given nodes at their own z (in that order).
    void restack(int bottlesZ, std::initializer_list<std::pair<eng::Node*, int>> others);
};
