// The mixer level: the bowl filled in the bowl level stands under an electric mixer. A tap on the
// armed power button switches the mixer on (green lamp, spinning beater, looping motor, batter
// fading in and rippling; the batter's look advances every 5 s, three times); after the third
// look the button is armed again and a second tap switches the mixer off for good and starts the
// celebration, which ends with the Next button. Next leaves through the loading hand-off.
// The power button's tag arms it (10 armed, 9 idle) and its opacity is the mixer's switch
// (255 off, 254 on; it stays 254 after switching off, so the mixer runs once per visit).
// The frame (menu, sound, back key, pop-up polling, leaving) comes from LevelFrame with this
// level's row. Main thread only: touch handlers, action callbacks and timers.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/GridNode.h"
#include "engine/texture/Sprite.h"
#include "levels/LevelScene.h"
#include "levels/LevelSetups.h"

class CupCake_Level2 : public LevelScene<CupCake_Level2> {
public:
    CupCake_Level2() : LevelScene(level::kLevel2) {}

    // Power button tag and opacity values.
    static constexpr int kArmed = 10;
    static constexpr int kIdle = 9;
    static constexpr uint8_t kMixerOff = 255;
    static constexpr uint8_t kMixerOn = 254;

    // The first step: HandIndication on the next frame.
    void ToolEntry() override;
    // Arms the power button and blinks the hint hand in place; touch comes on 0.3 s later
    // (held off by the frame while a pop-up is open).
    void HandIndication();
    // Every 5 s while the mixer runs: ticks 1..3 advance the batter's look; tick 3 re-arms the
    // power button a second later. Later ticks change nothing.
    void MachineAction();
    // 1 starts the looping "machine_stir.mp3", 99 stops every effect; other values nothing.
    void DelaySound(int n);

    // The power-button tap; moves and releases only record the point (releases log it too).
    void onTouchesBegan(const std::vector<eng::Touch*>& touches, eng::Event* event) override;
    void onTouchesMoved(const std::vector<eng::Touch*>& touches, eng::Event* event) override;
    void onTouchesEnded(const std::vector<eng::Touch*>& touches, eng::Event* event) override;

    bool isMixerOn() const { return powerButton && powerButton->getOpacity() != kMixerOff; }

    // Level state.
    int mixTicks = 0;
    // The last touch point in world space, in the bowl's space and in the mixer head's space.
    eng::Vec2 touchPoint, bowlPoint, mixerPoint;

    // Props, built by addSprites; the scene graph owns them.
    eng::Sprite* mixerBase = nullptr;
    eng::Sprite* bowl = nullptr;
    eng::GridNode* gridNode = nullptr;
    eng::Sprite* batter = nullptr;
    eng::Sprite* bowlFront = nullptr;
    eng::Sprite* mixerHead = nullptr;
    eng::Sprite* beater = nullptr;
    eng::Sprite* powerButton = nullptr;
    eng::Sprite* lamp = nullptr;

protected:
    void addSprites() override;

private:
    // The first touch in GL coordinates; false when there is none.
    bool readTouch(const std::vector<eng::Touch*>& touches, eng::Vec2& gl) const;
    void recordTouch(eng::Vec2 gl);
    void switchOn();
    void switchOff();
};
