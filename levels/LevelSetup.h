// The constants that make one level's frame differ from another's: banner area, background
// and its extra sprites, start-up input and first step, the button menu's variant and places,
// how the level leaves, and which hint and celebration numbers it uses. One constexpr row per
// level lives in LevelSetups.h; LevelFrame reads it.
#pragma once

namespace level {

// Sprites added after the background.
enum class Extras {
    None,
    Tables,          // "scene_bg_table.png" and "scene_bg_table1.png"
    DustyParticles,  // particle system "backDustyParticles.plist"
};

// What init starts the level with.
enum class FirstStep {
    None,
    ToolEntry,   // as the layer's first action, once the scene runs
    DelayTask2,  // DelayTask(2), called at once
};

// The button menu's variant.
enum class MenuKind {
    Standard,    // sound, home, more games, menu button, next (hidden until the level shows it)
    Decorating,  // sound, home, menu button, next (live from the start), replay
};

// What Next_Wait does with the level's own number.
enum class Leave {
    FadeToLevel2,    // purge, then a 0.25-s fade to CupCake_Level2
    LoadingHandOff,  // the loading pop-up with loadingScreenTag
    ToLevel4_1,      // ScreenManager::onCupCake_Level4_1
    ToLevel5,        // ScreenManager::onCupCake_Level5
    Own,             // the level's own Next_Wait
};

// Which table of celebration particles DelayParticle uses.
enum class Particles { A, B, C };

struct Point {
    float x, y;
};

struct LevelSetup {
    const char* name;
    bool showBanner;  // true: showAd, AdManage false; false: hideAd, AdManage true
    float slackK;     // K of slackY; 0 where the level does not use it
    const char* backgroundImage;
    Extras extras;
    bool resetsRecipe;  // init empties the flavour list and the four cup arrays
    bool touchOffAtStart;
    FirstStep firstStep;
    MenuKind menuKind;
    Point nextPosition;  // design units: (x scaleX, y scaleY)
    int menuZ;
    int nextWaitN;  // the n that onNextLevel passes to Next_Wait
    Leave leave;
    int loadingScreenTag;  // for Leave::LoadingHandOff
    Particles particles;
    float arrowSwing;    // ArrowMove type 1: A (times scaleX) ...
    float arrowLegTime;  // ... and the time of each leg
};

}  // namespace level
