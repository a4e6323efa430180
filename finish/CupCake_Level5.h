// The frosting level: the cupcake chosen in the oven level stands on the table; the player picks
// one of ten frostings from a scrolling strip (the odd ones locked behind a rewarded video),
// which records it in SelectedFrost and brings a frosting machine in; while the player holds the
// machine with its nozzle over the cupcake the frosting grows, half a percentage point a frame.
// A full frosting celebrates and shows Next, which leaves through the loading hand-off to the
// decorating level. A new pick starts a new frosting from 0 %.
// The frosting timer's tag says the fill has completed (10) or not (9); the background's tag
// says a pick waits for its ToolEntry (10). The machine can be grabbed whenever it runs no
// action. The frame (menu, sound, back key, pop-up polling, leaving) comes from LevelFrame with
// this level's row. Main thread only.
#pragma once

#include <array>
#include <vector>

#include "engine/progress/ProgressTimer.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/ScrollView.h"
#include "finish/CupCake_Level5Layout.h"
#include "finish/CupcakeDrawing.h"
#include "levels/LevelScene.h"
#include "levels/LevelSetups.h"

class CupCake_Level5 : public LevelScene<CupCake_Level5> {
public:
    CupCake_Level5() : LevelScene(level::kLevel5) {}

    // Click of frosting button t (the sender's tag): a locked one opens the video offer, any
    // other becomes the frosting and (once per frame) brings the machine to work.
    void btnaction(eng::Ref* sender);
    // Step 1: the hint at the strip. Step 2 (every accepted pick): the machine flies to its
    // working spot, then the hint at it.
    void ToolEntry() override;
    // Hint hand 1 at the current step's spot, bobbing; touch comes back 0.3 s later.
    void HandIndication();
    // Every frame: the frame's pop-up poller, the fill and its completion, the lock badges.
    void checkSchedule(float dt) override;

    // Holding the machine; the first touch only.
    void onTouchesBegan(const std::vector<eng::Touch*>& touches, eng::Event* event) override;
    void onTouchesMoved(const std::vector<eng::Touch*>& touches, eng::Event* event) override;
    void onTouchesEnded(const std::vector<eng::Touch*>& touches, eng::Event* event) override;
    // Lets go of a held machine: it flies back to its working spot with input off, the fill
    // stops and the hint shows again once it has arrived. Nothing while the machine is not held.
    void releaseMachine();

    // Level state: 0 as built, 1 after the entry step, 2 from the first accepted pick on.
    int levelStep = 0;
    // The latest touch point, in the layer and in the cup.
    eng::Vec2 touchPoint, cupPoint;

    // Props; the scene graph owns them.
    eng::Sprite* nozzleProbe = nullptr;
    eng::Sprite* stripBack = nullptr;
    eng::ScrollView* frostingStrip = nullptr;
    std::array<eng::Button*, level5::kFrostings> frostingButtons{};  // frosting i is [i - 1]
    std::array<eng::Button*, level5::kLockedFrostings> lockBadges{};  // item 11 + k is [k]
    eng::Sprite* cup = nullptr;
    std::array<eng::ProgressTimer*, cupcake::kLayers> cupcakeLayers{};
    eng::Sprite* cupcakeRim = nullptr;
    eng::ProgressTimer* frosting = nullptr;
    eng::Sprite* frostingMachine = nullptr;
    eng::Sprite* frostingTarget = nullptr;

protected:
    void addSprites() override;
    // A pop-up opening over a held machine lets go of it.
    void releaseHeldTool() override { releaseMachine(); }

private:
    eng::Vec2 designPoint(level::Point p) const { return {p.x * scaleX, p.y * scaleMin}; }
    eng::Vec2 designPointXY(level::Point p) const { return {p.x * scaleX, p.y * scaleY}; }
    eng::Node* parentOf(level5::Parent parent);
    void keep(level5::Keep what, eng::Node* node);
    eng::Sprite* addProp(const level5::Prop& row);
    void addStrip(const level5::Prop& row);
    void addFrosting(const level5::Prop& row);

    void openVideoOffer(int frosting, int item);
    void acceptPick(int frosting);
    // The first touch in the layer's space (and the cup's); false when there is none.
    bool readTouch(const std::vector<eng::Touch*>& touches);
    void parkProbe();
    void machineToWork();
    void fill();
    void completeFill();
    void dropUnlockedBadges();
};
