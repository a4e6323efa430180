// The cup-pouring level's places and timings: where the cones stand, the four cups of the tray
// (hit area, rim and layer places), how each layer grows, where the hint hand points, and
// where a carried cone's tip is. Read by CupCake_Level4's build and play.
#pragma once

#include <cstdio>
#include <string>

#include "levels/LevelSetup.h"

namespace level4 {

using level::Point;

constexpr int kConeSlots = 6;
constexpr int kCups = 4;
constexpr int kLayers = 4;
constexpr int kLastLayer = kLayers - 1;

// Design points are (x scaleX, y scaleMin) unless a row says otherwise.
constexpr Point kProbeAt{100, 100};  // its size is scaled (scaleX, scaleY)
constexpr float kAreaScaleX = 0.7f;  // times scaleX
constexpr float kAreaScaleY = 0.85f; // times scaleMin
constexpr int kAreaOpacity = 100;
constexpr int kZoneZ = 11;
constexpr int kHintZ = 15;
constexpr Point kTrayAt{384, 370};

// The cone row: x of the first cone by how many there are (index 1..6), 125 apart, at y 750.
constexpr float kConeRowStart[kConeSlots + 1] = {215, 215, 215, 215, 190, 190, 65};
constexpr float kConeSpacing = 125;
constexpr float kConeY = 750;
constexpr float kConeScale = 0.6f;     // times scaleMin, at rest
constexpr float kConeHeldScale = 0.9f; // times scaleMin, carried
constexpr int kConesZ = 9;             // every cone once one is picked ...
constexpr int kHeldConeZ = 10;         // ... and the picked one over them
constexpr Point kPourImageAt{6, -61};  // in the cone
constexpr float kPourImageScale = 0.65f;
constexpr int kPourImageZ = -1;
constexpr float kPourFrameTime = 0.1f;
constexpr float kReturnTime = 0.25f;

// The carried cone's tip, where its probe rides: the touch point minus this.
constexpr Point kTipOffset{95, 210};

// Cup n (1 upper left, 2 upper right, 3 lower left, 4 lower right) is row n - 1. The area is a
// design point; the rim and layers are in the tray's pixel space.
struct Cup {
    Point area;
    Point rim;
    Point layer[kLayers];
};
// clang-format off
inline constexpr Cup kCupTable[kCups] = {
    {{250, 470}, {197, 222}, {{198, 240}, {198, 240}, {199, 254}, {197, 258}}},
    {{515, 470}, {435, 224}, {{436, 238}, {439, 245}, {440, 256}, {436, 258}}},
    {{250, 330}, {187,  85}, {{189,  99}, {188, 105}, {188, 112}, {189, 117}}},
    {{515, 330}, {445,  85}, {{448, 100}, {450, 107}, {447, 112}, {445, 117}}},
};
// clang-format on

// Layer j grows from its start scale to its end scale in kGrowTime; the last one ends in a burst.
struct Growth {
    float from, to;
};
inline constexpr Growth kGrowth[kLayers] = {{0, 0.7f}, {0.75f, 0.8f}, {0.8f, 0.9f}, {0.9f, 0.95f}};
constexpr float kGrowTime = 0.5f;

// Where the hint hand points (always rotated 180): swinging over the cones, bobbing by the tray.
constexpr int kHintRotation = 180;
constexpr Point kHintCones{384, 920};
constexpr Point kHintTray{340, 558};

// DelayTask numbers: 1..4 end a layer of that cup; kShowNext shows the Next button.
constexpr int kShowNext = 15;
constexpr float kNextDelay = 0.5f;    // after the last layer starts
constexpr float kNextShowWait = 1.0f; // after the button is enabled

// An image name whose `format` holds one "%d".
inline std::string numbered(const char* format, int n) {
    char name[64];
    std::snprintf(name, sizeof name, format, n);
    return name;
}

}  // namespace level4
