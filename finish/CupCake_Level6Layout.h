// The decorating level's places, timings and tables: the cupcake and its frosting, the item
// panel with its four item lists, the category buttons, the decorations and their drag boxes,
// the sprinkle throw's two tables and height caps, and the photograph's and eating's nodes and
// bite box. Read by CupCake_Level6's build and play.
#pragma once

#include <array>

#include "engine/texture/Sprite.h"
#include "levels/LevelSetup.h"

namespace level6 {

using level::Point;

// The cupcake: the cup at (x scaleX, y scaleMin + slackY), scaled scaleMin; its children are
// placed in its unscaled space.
constexpr Point kCupAt{375, 383};
constexpr const char* kCupImage = "cup.png";
constexpr const char* kFrostingImage = "frosting%d.png";
constexpr Point kFrostingAt{183, 335};
constexpr int kFrostingZ = 6;
constexpr const char* kEarImage = "ear%d.png";
constexpr Point kEarAt{195, 380};
constexpr int kEarZ = 2;
constexpr int kFirstEar = 1;  // the hidden ear sprite's image before any ear is picked
// The frosting probe: sprinkle pieces that touch it stop falling.
constexpr const char* kProbeImage = "detect_Candy.png";
constexpr Point kProbeAt{177, 220};
constexpr float kProbeScale = 0.9f;
constexpr int kProbeZ = 11;

// The item panel, scaled scaleMin; positions (x scaleX, y scaleY).
constexpr const char* kPanelImage = "grid.png";
constexpr Point kPanelStart{-600, 70};
constexpr Point kPanelIn{384, 70};
constexpr float kPanelAwayX = -300;
constexpr int kPanelZ = 11;
// The item list inside the panel: narrower than the panel by kListInset.
constexpr Point kListAt{60, 0};
constexpr float kListInset = 100;
constexpr int kListZ = 10;
// Thumbnail i of a list stands at (kThumbX + w i, kThumbY) in the list's inner container.
constexpr float kThumbX = 50, kThumbY = 66;
constexpr int kThumbZ = 10;
constexpr const char* kBadgeImage = "video_btn.png";
constexpr int kBadgeZ = 10;

// The four categories, button 1..4 = horns, ears, candies, sprinkles.
constexpr int kCategories = 4;
constexpr int kHorns = 1, kEars = 2, kCandies = 3, kSprinkles = 4;

struct Category {
    const char* button;    // its category button
    Point buttonStart;     // (x scaleX, y scaleY), off-screen
    float buttonInX;       // x scaleX once the entrance has brought it in
    float buttonAwayX;     // x scaleX after the photograph's first press
    const char* thumb;     // thumbnail image, "%d" = 1..count
    int firstTag;          // tag of thumbnail 1; thumbnail i has firstTag + i - 1
    int count;
    float w;               // thumbnail width and spacing
    float innerWidth;      // the item list's inner container while this list shows
    Point badgeAt;         // in the thumbnail
    int firstItem;         // item number of the first locked thumbnail (tags firstTag, +2, ...)
};

// clang-format off
//                                             button              start        in   away  thumb                            tag  n   w    inner  badge     item
inline constexpr std::array<Category, kCategories> kCategoryTable{{
    {"bt_horn.png",     {-115, 375}, 85,  -300, "horn_thumb%d.png",              101, 10, 100, 1050, {45, 30}, 101},
    {"BT_ear.png",      {-115, 245}, 85,  -300, "ear_thumb%d.png",               201, 10, 150, 1575, {55, 30}, 106},
    {"BT_candy.png",    {883, 375},  683, 983,  "candy_thumb%d.png",             301, 10, 150, 1575, {55, 30}, 111},
    {"BT_sprinkes.png", {883, 245},  683, 983,  "screen6_sprinkles_thumb%d.png", 401, 6,  130, 845,  {55, 30}, 116},
}};
// clang-format on

constexpr int kLockBadges = 18;  // item numbers 101..118, indexed by item number - 101
constexpr int kFirstItemNumber = 101;
// The category buttons pulse for ever between these (times scaleMin).
constexpr float kButtonPulseHigh = 1.05f, kButtonPulseLow = 0.98f, kButtonPulseTime = 0.5f;
constexpr float kButtonMoveTime = 0.5f;
constexpr int kButtonZ = 0;

// The entrance.
constexpr float kPanelDelay = 0.5f, kPanelInTime = 1.0f;

// A picked horn, ear or candy flies from the panel to the cupcake and is placed there.
struct Decoration {
    const char* image;  // with the selection, 1..10
    Point flightTo;     // (x scaleX, y scaleMin + slackY)
    int placeTask;      // the DelayTask that places it
    Point placedAt;     // in the cup (the ears keep where the ear sprite is)
    int z;
    int tag;            // also its drag box's row
    float boxLeft, boxRight, boxBottom, boxTop;  // the drag box in cup space, bounds included
};

// clang-format off
//                                                       image           flight        task at          z  tag  box x       box y
inline constexpr Decoration kHorn  {"horn%d.png",  {384, 725}, 3, {186, 520}, 1, 1, 73,  295, 333, 580};
inline constexpr Decoration kEar   {kEarImage,     {384, 595}, 4, kEarAt,     2, 2, 123, 252, 280, 420};
inline constexpr Decoration kCandy {"candy%d.png", {367, 578}, 6, {178, 360}, 7, 3, 60,  315, 185, 475};
// clang-format on

constexpr float kFlightStartAbovePanel = 100;  // times scaleMin
constexpr float kFlightTime = 0.5f;
constexpr float kPlaceDelay = 0.45f;
constexpr int kStartSelection = 2;  // every selection when the level opens

// DelayTask and DelaySound numbers.
constexpr int kEntrance = 2, kBiteVoice = 5;
constexpr int kArrivalSound = 3;
constexpr const char* kArrivalSoundFile = "whoo_came.mp3";

// The sprinkles' hint hand (x scaleMin, y scaleMin + slackY), and how long it shows.
constexpr Point kSprinkleHintAt{375, 505};
constexpr float kSprinkleHintTime = 3;
constexpr int kHintZ = 12, kHintGlobalZ = 2;

// A throw needs the touch inside the sprinkle area (x scaleMin, y scaleMin + slackY), and the
// touch's height in the cup within kThrowFloor .. its frosting's cap.
constexpr float kSprinkleLeft = 140, kSprinkleRight = 620, kSprinkleBottom = 204, kSprinkleTop = 865;
constexpr float kThrowFloor = 230;
constexpr float kThrowCap = 400;
// Taller frostings let the throw start higher.
struct HeightCap {
    int frosting;
    float cap;
};
inline constexpr HeightCap kTallFrostings[] = {{3, 435}, {5, 435}, {9, 430}};

// The throw: 13 pieces. Piece i is placed at (fx + s ((r % m) + a), cy - d), fx the frosting's
// x, cy the touch's height, both in the cup; then falls ((r % m) + a) in t seconds.
constexpr int kPieces = 13;
struct PiecePlace {
    int s;  // -1 left, 0 on the frosting's centre line, +1 right
    unsigned m;
    float a;
    float d;
};
// clang-format off
inline constexpr std::array<PiecePlace, kPieces> kPiecePlaces{{
    {-1, 25, 100, 20}, {-1, 25, 90, 0},  {-1, 30, 70, 25}, {-1, 20, 55, 0},  {-1, 20, 30, 15},
    {-1, 15, 10, 10},  {0,  1,  0,  0},  {+1, 15, 10, 25}, {+1, 20, 30, 0},  {+1, 20, 55, 10},
    {+1, 30, 70, 15},  {+1, 25, 90, 20}, {+1, 25, 100, 0},
}};
// clang-format on
struct PieceFall {
    float t;
    unsigned m;
    float a;
};
// clang-format off
inline constexpr std::array<PieceFall, kPieces> kPieceFalls{{
    {0.4f, 70, 10}, {0.3f, 30, 1},  {0.5f, 50, 30}, {0.2f, 40, 20}, {0.5f, 10, 1},
    {0.4f, 60, 40}, {0.1f, 20, 1},  {0.2f, 70, 10}, {0.4f, 30, 1},  {0.5f, 50, 30},
    {0.4f, 40, 20}, {0.5f, 10, 1},  {0.4f, 60, 40},
}};
// clang-format on
// The piece's image: "%d" is the sprinkle kind; pieces 1, 5, 9 take "_1", 2, 6, 10 "_2",
// 3, 7, 11 "_3", the rest the plain image.
constexpr const char* kPieceImages[4] = {"screen6_sprinkles%d.png", "screen6_sprinkles%d_1.png",
                                         "screen6_sprinkles%d_2.png", "screen6_sprinkles%d_3.png"};
constexpr float kPieceScale = 0.85f;
constexpr int kPieceZ = 7, kPieceGlobalZ = 1;
constexpr float kThrowPause = 0.6f;  // input off after a throw
constexpr const char* kThrowSound = "decoration_tap.mp3";

// The photograph and eating.
constexpr const char* kScreenshotFile = "Screenshot1.png";
constexpr const char* kPictureFile = "RenderedImage.jpg";
constexpr const char* kCameraImage = "BT_Camera.png";
constexpr int kEatingMode = 2;  // the next button's tag from the first press on
constexpr int kCaptureZ = 10;
constexpr const char* kMaskImage = "eating.png";
// GL_ZERO, GL_ONE_MINUS_SRC_ALPHA: what the mask covers loses colour and alpha alike.
inline constexpr eng::BlendFunc kMaskBlend{0x0000, 0x0303};
constexpr float kMaskScale = 2;  // times scaleMin
constexpr Point kMaskParked{100000, 100000};
constexpr int kMaskZ = -1;  // under the background
constexpr const char* kTapHintImage = "tap_to_eat.png";
constexpr float kTapHintStartY = 1200;  // times scaleY
constexpr int kTapHintZ = 12, kTapHintGlobalZ = 1;
constexpr float kTapDropTime = 1.5f, kTapDrop = 200;  // the drop lands 200 (unscaled) below the cup
constexpr float kTapBounceTime = 0.75f;
constexpr float kTapBounces[3] = {180, 220, 200};  // times scaleMin, below the cup
constexpr float kMenuLift = 200;                   // times scaleY
constexpr float kMenuMoveTime = 0.5f;
constexpr float kPanelAwayTime = 1.0f;
constexpr int kCaptureStep = 1;  // Next_Wait's number
// The bite box (x scaleX, y scaleMin + slackY), bounds included.
constexpr float kBiteLeft = 164, kBiteRight = 610, kBiteBottom = 225, kBiteTop = 975;
constexpr const char* kCrumbs = "biting.plist";
constexpr int kCrumbsZ = 14;
constexpr const char* kBiteSound = "eat_sound_effect.mp3";
constexpr float kBiteVoiceDelay = 0.3f;
constexpr const char* kBiteVoices[3] = {"yummy.mp3", "tasty.mp3", "my_favorite-02.mp3"};
constexpr int kBitesToFinish = 5;
constexpr float kCameraBackDelay = 0.5f, kPraiseDelay = 1;
constexpr const char* kCameraSound = "camera.mp3";
constexpr float kLeaveFade = 0.1f;

}  // namespace level6
