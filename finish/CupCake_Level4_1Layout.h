// The oven level's places and timings: the detectors, the tray and its cups, the oven and its
// button, the note, the bake bar, where the hint hand points, and the moves of the tray and the
// chosen cupcake. Read by CupCake_Level4_1's build and play.
#pragma once

#include "finish/CupcakeDrawing.h"
#include "levels/LevelSetup.h"

namespace level4_1 {

using level::Point;

constexpr int kCups = cupcake::kCups;
constexpr int kTopLayer = cupcake::kLayers - 1;  // the tray cups show this layer only

// Design points are (x scaleX, y scaleMin) unless a row says otherwise.
constexpr Point kOvenZoneAt{375, 550};
constexpr float kOvenZoneScale = 1.5f;  // times (scaleX, scaleY)
constexpr Point kProbeAt{502, 394};     // its size is scaled (scaleX, scaleY)
constexpr int kDetectorZ = 11;
constexpr Point kBackTableAt{384, 260};
constexpr Point kFrontTableAt{384, 695};
constexpr int kHintZ = 15;
constexpr int kHintRotation = 180;

// The tray: three parts that always move together.
constexpr Point kTrayStart{-500, 355};
constexpr Point kTrayOnTable{384, 355};
constexpr float kTrayEntryTime = 1.0f;
constexpr float kTrayReturnTime = 0.25f;
constexpr Point kTrayInOven{384, 700};
constexpr float kTrayJumpTime = 1.0f;
constexpr float kTrayInHeight = 130;  // times scaleMin
constexpr float kTrayInScaleX = 0.45f, kTrayInScaleY = 0.3f;  // times scaleMin
constexpr float kTrayOutHeight = 100;  // times scaleMin

// The oven: base, doors (same place and scale), the window on the closed door, the button.
constexpr Point kOvenAt{384, 750};
constexpr float kOvenScale = 0.7f;  // times scaleMin
constexpr Point kOvenButtonAt{492, 475};  // in the oven base
constexpr int kWindowZ = -1;              // in the closed door
constexpr float kWindowFrameTime = 0.3f;
constexpr Point kOvenGone{1500, 750};
constexpr float kOvenLeaveDelay = 1.5f, kOvenLeaveTime = 1.0f;
constexpr float kDoorSwapDelay = 1.2f;  // the doors at the start and after the bake

// Z while the tray is carried over the oven, and while it lies inside behind the doors.
constexpr int kOvenZCarried = 1, kTrayZCarried = 5;
constexpr int kOvenZBaking = 1, kTrayZBaking = 2, kDoorZBaking = 3;

// The note: starts off the top at scale 0 (x scaleX, y scaleY), bobs between two heights.
constexpr Point kNoteStart{384, 1500};
constexpr float kNoteHigh = 900, kNoteLow = 880;  // times scaleY
constexpr float kNoteBobTime = 0.5f;
constexpr float kNoteDelay = 2.5f, kNoteGrowTime = 0.5f;

// The bake.
constexpr float kBakeTime = 8.0f;
constexpr float kRiseDelay = 2.0f;
constexpr float kRiseFrom = 0.7f, kRiseTo = 1.0f, kRiseTime = 6.0f;
constexpr Point kBarAt{50, 370};
constexpr Point kBarFillAt{20, 183};  // in the bar frame

// Where the hint hand points.
constexpr Point kHintTray{384, 500};
constexpr Point kHintOven{384, 820};
constexpr Point kHintDoor{384, 650};
constexpr Point kHintButton{480, 950};
constexpr float kHintButtonDelay = 0.5f;
constexpr float kDropToBakeZ = 0.7f;  // from the drop to the tray's z inside the oven

// Cup n (1 upper left, 2 upper right, 3 lower left, 4 lower right) is row n - 1; places in the
// tray's middle part.
struct Cup {
    Point at;
    int z;
    Point area;
};
inline constexpr Cup kCupTable[kCups] = {
    {{188, 182}, -1, {190, 203}},
    {{425, 182}, -1, {425, 203}},
    {{176, 97}, 0, {175, 110}},
    {{436, 97}, 0, {435, 110}},
};
constexpr float kCupScaleX = 0.5f, kCupScaleY = 0.4f;
constexpr float kAreaScaleX = 1.2f, kAreaScaleY = 0.8f;
constexpr int kAreaZ = 11;
constexpr int kAreaOpacity = 80;

// The chosen cupcake, in the tray's middle part.
constexpr float kChosenScale = 0.5f, kChosenGrownScale = 1.0f;
constexpr Point kChosenJumpTo{308, 480};
constexpr float kChosenJumpHeight = 200;
constexpr float kChosenTime = 0.5f;
constexpr float kLeaveDelay = 2.0f;

// DelayTask numbers.
constexpr int kStart = 1, kTrayInside = 2, kBakeDone = 3, kCakesRise = 5;
constexpr int kLeaveN = 2;  // Next_Wait's number

}  // namespace level4_1
