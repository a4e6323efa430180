// The decorating level: the chosen, frosted cupcake with four category buttons beside it (horns,
// ears, candies, sprinkles) and an item panel listing the current category's items. A picked
// horn, ear or candy flies onto the cupcake and can then be dragged inside its box; with the
// sprinkles shown a touch on the cupcake throws a burst of sprinkle pieces. Odd items are locked
// behind a rewarded video. The next button ends decorating: the screen is photographed into
// "Screenshot1.png" and "RenderedImage.jpg", the photograph covers the scene, the player eats it
// bite by bite, and after five bites the camera button leaves for the final screen.
// The frame (menu with replay, sound, back key, leaving) comes from LevelFrame with this level's
// row; the per-frame poll is the level's own. Main thread only.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/render/RenderTexture.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/ScrollView.h"
#include "finish/CupCake_Level6Layout.h"
#include "finish/CupcakeDrawing.h"
#include "levels/LevelScene.h"
#include "levels/LevelSetups.h"

class CupCake_Level6 : public LevelScene<CupCake_Level6> {
public:
    CupCake_Level6() : LevelScene(level::kLevel6) {}

    // Decorating: grab, drag, throw; eating: bites. The first touch only.
    void onTouchesBegan(const std::vector<eng::Touch*>& touches, eng::Event* event) override;
    void onTouchesMoved(const std::vector<eng::Touch*>& touches, eng::Event* event) override;
    void onTouchesEnded(const std::vector<eng::Touch*>& touches, eng::Event* event) override;

    // Every frame: the frame's pop-up poller, the lock badges of the built lists, and sprinkle
    // pieces that reached the frosting stop.
    void checkSchedule(float dt) override;

    // Category buttons (sender's tag = category 1..4) and thumbnails (sender's tag = item tag).
    void btnAction(eng::Ref* sender);
    void HornChange(eng::Ref* sender);
    void EarChange(eng::Ref* sender);
    void CandyChange(eng::Ref* sender);
    void SprinklesChange(eng::Ref* sender);

    // 2 entrance, 3 place the horn, 4 show the ears, 6 place the candy, 5 the bite voice.
    void DelayTask(int n) override;
    // 3: "whoo_came.mp3".
    void DelaySound(int n);

    // The next button: first press (tag 0) ends decorating, second press (tag 2) leaves.
    void onNextLevel(eng::Ref* sender) override;
    // 1: the screen capture.
    void Next_Wait(int n) override;
    void afterCaptured(bool succeeded, const std::string& path);
    // Erases one bite from the capture texture and renders it at once.
    void drawTextureRendering2();

    // Level state.
    int currentCategory = level6::kHorns;
    std::array<bool, level6::kCategories> listBuilt{};  // category c is index c - 1
    int selectedHorn = level6::kStartSelection;
    int selectedEar = level6::kStartSelection;
    int selectedCandy = level6::kStartSelection;
    int selectedSprinkle = level6::kStartSelection;
    int itemNumber = 0;        // the last tapped locked item
    int draggedDecoration = -1;
    bool firstCloseSeen = false;
    int biteCount = 0;
    eng::Vec2 touchPoint;  // layer space
    eng::Vec2 cupPoint;    // cup space

    // Nodes; the scene graph owns them.
    eng::Sprite* cup = nullptr;
    std::array<eng::ProgressTimer*, cupcake::kLayers> cupcakeLayers{};
    eng::Sprite* cupcakeRim = nullptr;
    eng::Sprite* frosting = nullptr;
    eng::Sprite* earSprite = nullptr;
    eng::Sprite* frostingProbe = nullptr;
    eng::Sprite* itemPanel = nullptr;
    eng::ScrollView* itemList = nullptr;
    std::array<eng::Button*, level6::kCategories> categoryButtons{};
    // Thumbnails per category (index c - 1), empty until the list is built.
    std::array<std::vector<eng::Button*>, level6::kCategories> thumbnails{};
    std::array<eng::Button*, level6::kLockBadges> lockBadges{};
    std::vector<eng::Sprite*> decorations;     // the ear sprite first, then horns and candies
    std::vector<eng::Sprite*> sprinklePieces;  // every piece thrown in the visit
    eng::RenderTexture* captureTexture = nullptr;
    eng::Sprite* biteMask = nullptr;
    eng::Sprite* tapHint = nullptr;
    eng::Sprite* captureSprite = nullptr;

protected:
    void addSprites() override;
    // The touch listener, the menu and the item list together; the category buttons stay live.
    void switchInput(bool on) override;
    // A close signal gives input back; the first one of a visit leaves the touch listener off
    // until the next TouchStatus(true).
    void onPopUpClosed() override;
    // A pop-up opening over a dragged decoration lets go of it where it is.
    void releaseHeldTool() override { draggedDecoration = -1; }

private:
    eng::Vec2 xy(level::Point p) const { return {p.x * scaleX, p.y * scaleY}; }
    eng::Vec2 xMinSlack(level::Point p) const { return {p.x * scaleX, p.y * scaleMin + slackY}; }
    eng::Sprite* addCupChild(const std::string& image, level::Point at, int z);
    void addCupcake();
    void addPanel();
    void addCategoryButtons();
    void addEatingNodes();

    void entrance();
    // Items.
    void buildList(int category);
    void showList(int category);
    // True (and the video offer opened) when tag `tag` of `category` is locked.
    bool openOfferIfLocked(int category, int tag);
    // The picked item flies from the panel to the cupcake; its placement follows.
    void pickDecoration(const level6::Decoration& kind, int selection);
    // A horn, ear or candy thumbnail: a locked one opens the offer, a free one becomes
    // `selection` and is placed.
    void pickOf(eng::Ref* sender, int category, const level6::Decoration& kind, int& selection);
    void placeHorn();
    void showEars();
    void placeCandy();
    eng::Sprite* placeDecoration(const level6::Decoration& kind, int selection);
    void pollLockBadges();

    // Touches.
    bool readTouch(const std::vector<eng::Touch*>& touches);
    void grabDecoration();
    bool insideSprinkleArea() const;
    float throwCap() const;
    void throwSprinkles();
    void stopLandedPieces();

    // Eating.
    bool eating() const;
    void endDecorating();
    void leaveForLastScreen();
    void bite();
    void biteVoice();
};
