// The flavour level's places and timings: design points (x scaleX, y scaleMin) of its props,
// where the tools rest and travel, where the hint hand points in each step, and the stirring
// rectangle. Read by CupCake_Level3's build and play.
#pragma once

#include <cstdio>
#include <string>

#include "levels/LevelSetup.h"

namespace level3 {

using level::Point;

// A prop on the layer: its image, design point, scale and start state. `xy` scales by
// (sx scaleX, sy scaleY), otherwise by scaleMin.
struct Prop {
    const char* image;
    Point at;
    bool xy;
    float sx, sy;
    int z;
    bool visible;
    int tag;
};

constexpr int kNoTag = -1;

// clang-format off
//                                image                     at           xy     sx   sy    z   visible tag
inline constexpr Prop kPourZone  {"detect_hotizontal.png", {370, 535},  true,  2,   1.5f, 11, false, 0};
inline constexpr Prop kStirZone  {"detectDiff.png",        {380, 425},  true,  1,   1,    11, false, kNoTag};
inline constexpr Prop kProbe     {"detectSpr_img.png",     {502, 394},  true,  1,   1,    11, false, 0};
inline constexpr Prop kBowl      {"screen3_bowl.png",      {380, 410},  false, 1,   1,    0,  true,  kNoTag};
inline constexpr Prop kSpoon     {"screen3_spoon.png",     {1500, 590}, false, 1,   1,    0,  true,  0};
inline constexpr Prop kBowlFront {"screen3_bowl1.png",     {380, 410},  false, 1,   1,    0,  true,  kNoTag};
inline constexpr Prop kDrop      {"dot1.png",              {380, 410},  false, 1,   1,    0,  false, kNoTag};
// clang-format on

constexpr int kBottles = 6;
constexpr float kBottleX[kBottles] = {68, 194, 317, 442, 566, 688};
constexpr float kBottleY = 750;
constexpr int kPouredTag = 99;
constexpr int kHintZ = 15;

// Bottles 1, 3 and 5 are locked until a rewarded video is watched for items 1, 2 and 3.
constexpr int kLockedItems = 3;
constexpr Point kBadgeAt{50, 25};
constexpr float kBadgeScale = 0.55f;
constexpr int kBadgeZ = 5;

constexpr float kSpoonRotation = -30;
constexpr float kSpoonAnchor = 0.8f;

// Where things go.
constexpr Point kPourAt{500, 620};       // the bottle over the bowl
constexpr Point kDropsFrom{50, 207};     // in the bottle: its neck
constexpr Point kSpoonRest{700, 590};    // beside the bowl, waiting to be picked
constexpr Point kSpoonAway{1500, 590};   // off-screen right
constexpr Point kSpoonParked{500, 733};  // let go while stirring
constexpr Point kBowlHome{380, 410};
constexpr Point kBowlOut{1500, 410};
constexpr Point kBowlIn{-500, 410};

// Where the hint hand points (always rotated 180).
constexpr int kHintRotation = 180;
constexpr Point kHintBottles{384, 920};  // swings above the bottles
constexpr Point kHintBowl{340, 558};     // bobs by the bowl while a bottle is carried
constexpr Point kHintSpoon{650, 600};    // bobs by the resting spoon
constexpr Point kHintParked{450, 743};   // bobs by the parked spoon

// The spoon's tip, where the probe rides: carried towards the bowl, and stirring.
constexpr Point kCarryTip{-70, -230};
constexpr Point kStirTip{-110, -200};
// The finger moves the stirring spoon only inside this rectangle (bounds included).
constexpr float kStirMinX = 338, kStirMaxX = 565, kStirMinY = 552, kStirMaxY = 735;

// Stirring: one counted step per kStepThrottle seconds; the batter changes every 3 steps and the
// bowl is done after 12.
constexpr float kStepThrottle = 0.2f;
constexpr int kStepsPerLook = 3;
constexpr int kStepsPerBowl = 12;
// The batter's look after 3, 6, 9 and 12 steps.
constexpr const char* kStirLooks[] = {"screen3_flavor%d_2.png", "screen3_flavor%d_3.png", "screen3_flavor%d_4.png",
                                      "screen3_flavor%d_5.png"};

// A flavour's image: `format` holds one "%d" for the flavour id.
inline std::string flavourImage(const char* format, int flavour) {
    char name[64];
    std::snprintf(name, sizeof name, format, flavour);
    return name;
}

}  // namespace level3
