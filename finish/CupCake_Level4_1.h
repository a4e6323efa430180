// The oven level: the tray of four filled cups slides onto the table; the player drags it into
// the open oven, closes the door and presses the button; an eight-second bake turns the batter
// into rising cakes; the oven gives the tray back and leaves, and the tapped cup becomes the
// chosen cupcake (SelctedCupCake), drawn with all its layers; two seconds later the frosting
// level opens.
// The frame (menu, sound, back key, pop-up polling, leaving) comes from LevelFrame with this
// level's row. Main thread only.
#pragma once

#include <array>
#include <vector>

#include "engine/progress/ProgressTimer.h"
#include "finish/CupCake_Level4_1Layout.h"
#include "finish/CupcakeDrawing.h"
#include "levels/LevelScene.h"
#include "levels/LevelSetups.h"

class CupCake_Level4_1 : public LevelScene<CupCake_Level4_1> {
public:
    CupCake_Level4_1() : LevelScene(level::kLevel4_1) {}

    // The step machine; the first touch only.
    void onTouchesBegan(const std::vector<eng::Touch*>& touches, eng::Event* event) override;
    void onTouchesMoved(const std::vector<eng::Touch*>& touches, eng::Event* event) override;
    void onTouchesEnded(const std::vector<eng::Touch*>& touches, eng::Event* event) override;

    // Timeline callbacks: 1 the start, 2 the tray lies in the oven, 3 the bake is over, 5 the
    // cakes start to rise.
    void DelayTask(int n) override;

    // Level state.
    int ovenStep = 0;  // 0 tray to the oven, 1 close the door, 2 press the button, 3 choose, 4 done
    int heldTool = -1; // 1 tray carried, 0 tray dropped in the oven, 3 door tapped, -1 after a touch end
    eng::Vec2 touchPoint;

    // Props; the scene graph owns them. The open door's tag is 1 once the door was closed; a
    // tray cup's and a liquid's tag is its cup number. Cup n is index n - 1.
    eng::Sprite* ovenZone = nullptr;
    eng::Sprite* trayProbe = nullptr;
    eng::Sprite* trayBack = nullptr;    // picked up; carries the callbacks of the tray's moves
    eng::Sprite* trayMiddle = nullptr;  // holds the cups and their areas
    eng::Sprite* trayFront = nullptr;
    eng::Sprite* ovenBase = nullptr;
    eng::Sprite* openDoor = nullptr;
    eng::Sprite* closedDoor = nullptr;
    eng::Sprite* ovenWindow = nullptr;
    eng::Sprite* ovenButton = nullptr;
    eng::Sprite* chooseNote = nullptr;
    std::array<eng::Sprite*, level4_1::kCups> cups{};
    std::array<eng::Sprite*, level4_1::kCups> cupAreas{};
    std::array<eng::Sprite*, level4_1::kCups> liquids{};
    eng::Sprite* barFrame = nullptr;
    eng::ProgressTimer* bakeBar = nullptr;
    // The chosen cupcake and its layers.
    eng::Sprite* chosenCup = nullptr;
    std::array<eng::ProgressTimer*, cupcake::kLayers> cupcakeLayers{};
    eng::Sprite* cupcakeRim = nullptr;

protected:
    void addSprites() override;
    // A carried tray goes back to the table as if let go.
    void releaseHeldTool() override;

private:
    eng::Vec2 designPoint(level::Point p) const { return {p.x * scaleX, p.y * scaleMin}; }
    eng::Sprite* addLayerSprite(const char* image, eng::Vec2 at, float sx, float sy, int z);
    void addTray();
    void addOven();
    std::array<eng::Sprite*, 3> trayParts() const { return {trayBack, trayMiddle, trayFront}; }
    void setTrayZ(int z);
    void setOvenZ(int ovenZ, int doorZ);

    void startLevel();
    void trayInside();
    void bakeDone();
    void cakesRise();

    // Touch points of the latest touch began, in the oven base and the tray's middle part.
    bool readTouch(const std::vector<eng::Touch*>& touches);
    eng::Vec2 ovenPoint, trayPoint;
    void pickUpTray();
    void carryTray();
    void dropIntoOven();
    void returnTray();
    void closeDoor();
    void startBake();
    // The first cup area holding the tray-space point, 1..4; 0 for none.
    int cupUnderTouch() const;
    void chooseCup(int cup);
};
