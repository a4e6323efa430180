// The bowl level: seven ingredients dragged into the mixing bowl, one tool at a time. Each tool
// slides in from the right, hint hand 1 points at it, a drag onto the bowl starts its fixed
// chain (pour, drop or crack), praise follows and the next tool comes; after the water the bowl
// slides aside, fireworks go off and the level fades to CupCake_Level2 by itself.
// The frame (menu, sound, back key, pop-up polling, leaving) comes from LevelFrame with this
// level's row. Main thread only: touch handlers and action callbacks.
#pragma once

#include <vector>

#include "engine/particles/ParticleSystem.h"
#include "engine/texture/Sprite.h"
#include "levels/LevelScene.h"
#include "levels/LevelSetups.h"

class CupCake_Level1 : public LevelScene<CupCake_Level1> {
public:
    CupCake_Level1() : LevelScene(level::kLevel1) {}

    // Advances the tool step and brings the next tool in (step 8: the bowl slides aside).
    void ToolEntry() override;
    // Swaps images: 1 soda bowl, 2 vanilla bowl, 3 egg plate, 4 the selected egg whole again,
    // 5 the jug upright; other values nothing.
    void changeTexture(int n);
    // 1 "add_powder.mp3" looping, 2 "whoo_came.mp3", 3 "pour1.mp3" looping, 4 "crack_egg.mp3",
    // 99 stops every effect; other values nothing.
    void DelaySound(int n);

    void onTouchesBegan(const std::vector<eng::Touch*>& touches, eng::Event* event) override;
    void onTouchesMoved(const std::vector<eng::Touch*>& touches, eng::Event* event) override;
    void onTouchesEnded(const std::vector<eng::Touch*>& touches, eng::Event* event) override;

    // Level state.
    int toolStep = 0;     // 1..8 once the first tool comes in
    int selectedEgg = 0;  // 1 or 2: the egg last picked; 0 before the first pick
    int eggsCracked = 0;
    // Whether the touch in progress picked an egg (a touch on the egg plate beside the eggs
    // holds nothing).
    bool eggInHand = false;
    eng::Vec2 eggSpots[2];

    // Props, built by addSprites (the water stream at the jug's drop).
    eng::Sprite* mixingBowl = nullptr;
    eng::Sprite* flourLayer = nullptr;
    eng::Sprite* sugarLayer = nullptr;
    eng::Sprite* sodaLayer = nullptr;
    eng::Sprite* butterInBowl = nullptr;
    eng::Sprite* vanillaLayer = nullptr;
    eng::Sprite* bowlEgg1 = nullptr;
    eng::Sprite* bowlEgg2 = nullptr;
    eng::Sprite* waterLayer = nullptr;
    eng::Sprite* bowlFront = nullptr;
    eng::Sprite* flourBag = nullptr;
    eng::Sprite* ingredientBowl = nullptr;
    eng::Sprite* sugarHeap = nullptr;
    eng::Sprite* sodaHeap = nullptr;
    eng::Sprite* vanillaHeap = nullptr;
    eng::Sprite* ingredientBowlFront = nullptr;
    eng::Sprite* plate = nullptr;
    eng::Sprite* plateButter = nullptr;
    eng::Sprite* egg1 = nullptr;
    eng::Sprite* egg2 = nullptr;
    eng::Sprite* jug = nullptr;
    eng::Sprite* dropZone = nullptr;
    eng::Sprite* vanillaTexture = nullptr;  // off-screen; the vanilla stream takes its texture
    eng::ParticleSystem* flourStream = nullptr;
    eng::ParticleSystem* sugarStream = nullptr;
    eng::ParticleSystem* sodaStream = nullptr;
    eng::ParticleSystem* vanillaStream = nullptr;
    eng::ParticleSystem* waterStream = nullptr;

    // The tool the finger moves in the current step (the selected egg in step 6); null if none.
    eng::Sprite* draggedTool() const;
    // Where a tool rests on the counter, in screen units.
    eng::Vec2 homeOf(const eng::Node* tool) const;

protected:
    void addSprites() override;
    HintTarget currentHintTarget() override;
    // A held tool or egg goes home as if let go short of the bowl.
    void releaseHeldTool() override;

private:
    // Design points: (x scaleX, y scaleY) and the pour spots' (x scaleX, y scaleMin + slackY).
    eng::Vec2 xy(float x, float y) const { return {x * scaleX, y * scaleY}; }
    eng::Vec2 pourPoint(float x, float y) const { return {x * scaleX, y * scaleMin + slackY}; }
    eng::Sprite* egg(int n) const { return n == 1 ? egg1 : n == 2 ? egg2 : nullptr; }
    eng::Vec2 bowlFrontCentre() const;

    void addProps();
    void addStreams();
    // The tool reached the bowl: everything is disarmed and the step's chain starts.
    void drop(eng::Sprite* tool);
    void startPour();
    void startButter();
    void startEgg(int n);
    // A release short of the bowl: the tool goes home in 0.5 s and is armed again.
    void sendBack(eng::Sprite* tool);
    // The end of a drag that did not reach the bowl: input off, the tool sent back.
    void letGo();
};
