// The frosting level's places and timings: the layout table (in creation order), the strip of
// frosting buttons and their lock badges, where the machine stands and flies, the hint spots,
// the fill rate and the completion's timeline. Read by CupCake_Level5's build and play.
#pragma once

#include "levels/LevelSetup.h"

namespace level5 {

using level::Point;

constexpr int kFrostings = 10;

// Node tags used as flags: the frosting timer's tag (fill completed) and the background's tag
// (a pick waits for its ToolEntry).
constexpr int kFlagSet = 10;
constexpr int kFlagClear = 9;

// What a layout row builds.
enum class Build {
    Sprite,    // a sprite of the row's image
    Strip,     // the horizontal scroll view of frosting buttons
    Frosting,  // the frosting's vertical bar timer over the row's image
};

// Which node a row is added to.
enum class Parent { Layer, StripBack, Cup };

// How a row on the layer turns its design numbers into screen units. Rows under another node
// use their parent's unscaled space and a plain scale.
enum class Units {
    XY,   // at (x scaleX, y scaleY), scaled (scale scaleX, scale scaleY)
    Min,  // at (x scaleX, y scaleMin), scaled scale scaleMin
};

// Which prop a row's node is kept as.
enum class Keep { None, Probe, StripBack, Strip, Cup, Frosting, Machine, Target, Hand1, Hand2 };

struct Prop {
    Build build;
    const char* image;
    Parent parent;
    Point at;
    Units units;
    float scale;
    int z;
    bool shown;
    float rotation;
    Keep keep;
};

// clang-format off
inline constexpr Prop kLayout[] = {
    // build          image                          parent             at           units        scale z    shown  rot  keep
    {Build::Sprite,   "frosting_machine_dummy.png", Parent::Layer,     {5020, 394}, Units::XY,   1,    50,  false, 0,   Keep::Probe},
    {Build::Sprite,   "grid.png",                   Parent::Layer,     {384, 70},   Units::Min,  1,    0,   true,  0,   Keep::StripBack},
    {Build::Strip,    nullptr,                      Parent::StripBack, {40, 0},     Units::Min,  1,    0,   true,  0,   Keep::Strip},
    {Build::Sprite,   "cup.png",                    Parent::Layer,     {375, 383},  Units::Min,  1,    0,   true,  0,   Keep::Cup},
    {Build::Frosting, "frosting1.png",              Parent::Cup,       {183, 335},  Units::Min,  1,    5,   true,  0,   Keep::Frosting},
    {Build::Sprite,   "frosting_machine.png",       Parent::Layer,     {1380, 716}, Units::Min,  1,    0,   true,  0,   Keep::Machine},
    {Build::Sprite,   "frosting10.png",             Parent::Layer,     {379, 567},  Units::Min,  0.5f, -10, true,  0,   Keep::Target},
    {Build::Sprite,   "Indication_Hand.png",        Parent::Layer,     {583, 836},  Units::Min,  1,    11,  false, 210, Keep::Hand1},
    {Build::Sprite,   "Indication_Hand.png",        Parent::Layer,     {230, 560},  Units::Min,  1,    10,  false, 180, Keep::Hand2},
};
// clang-format on

// The strip: its view and inner container, and frosting button i (1..10) at
// (first + step (i - 1), y) inside it.
constexpr float kStripWidth = 430, kStripHeight = 130;
constexpr float kStripInnerWidth = 1102.5f, kStripInnerHeight = 120;
constexpr Point kFirstButton{70, 70};
constexpr float kButtonStep = 110;
constexpr float kButtonScale = 0.8f;
constexpr const char* kThumbImage = "frosting_thumb%d.png";
constexpr const char* kFrostingImage = "frosting%d.png";

// Locked frostings 1, 3, 5, 7, 9 are items 11..15 of the rewarded-video unlock; each carries a
// touch-off badge that the first frame after the unlock hides.
constexpr int kFirstVideoItem = 11;
constexpr int kLockedFrostings = 5;
constexpr const char* kBadgeImage = "video_btn.png";
constexpr Point kBadgeAt{55, 30};
constexpr int kBadgeZ = 10;
constexpr bool isLocked(int frosting) { return frosting >= 1 && frosting <= kFrostings && frosting % 2 == 1; }
constexpr int videoItemOf(int frosting) { return kFirstVideoItem + (frosting - 1) / 2; }

// The machine: parked off-screen right (x scaleX, y scaleMin), its working spot, and where it
// leaves after a completion (x scaleX, y scaleY).
constexpr Point kMachineParked{1380, 716};
constexpr Point kMachineWorking{612, 716};
constexpr Point kMachineGone{1380, 716};
constexpr float kMachineFlyTime = 0.5f;

// The nozzle probe: parked far off-screen (x scaleX, y scaleY); while the machine is held it
// rides this far left of and below the finger (times scaleX, scaleY).
constexpr Point kProbeParked{5020, 394};
constexpr Point kProbeOffset{-50, -70};

// Hint hand 1 per step: at the strip, then at the machine.
constexpr Point kHintStrip{376, 186};
constexpr Point kHintMachine{583, 836};
constexpr float kTouchBackDelay = 0.3f;

// Percentage points added on every frame that the probe lies on the target while held.
constexpr float kFillPerFrame = 0.5f;

// The completion, from the frame the fill reaches 100 %: burst at once, the machine leaves,
// fireworks at 1.5 s, the next button and touch at 2.0 s.
constexpr float kFireworksWait = 0.5f;  // twice, after the machine has left
constexpr float kNextWait = 0.5f;

// Next_Wait's number.
constexpr int kLeaveN = 2;

}  // namespace level5
