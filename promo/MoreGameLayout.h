// The more-games page's layout, one row per orientation. Positions marked "design" are in the
// orientation's design space (768 x 1024 portrait, 1024 x 768 landscape) and are stretched to the
// visible size; in portrait that is (x * scaleX, y * scaleY). The landscape numbers centre the
// page on a 1024 x 768 screen, so they are read in that space, not in the portrait one. The other
// positions are pixels of the parent image (the frame or a box), which carry no scale of their own
// inside the frame.
#pragma once

#include <cstddef>

#include "engine/base/Geometry.h"
#include "shell/GameGlobals.h"

struct MoreGameLayout {
    eng::Size designSpace;
    eng::Vec2 backdrop;        // design
    const char* frameImage;
    eng::Vec2 frame;           // design
    eng::Vec2 scrollView;      // in the frame
    float scrollHeight;        // the view is as wide as the frame
    const char* boxImage;
    float boxX[2];             // left and right column, in the list
    const char* upperImage;
    bool upperAtFrameCentre;   // else at `upper`
    eng::Vec2 upper;           // in the frame
    eng::Vec2 close;           // in the frame
    eng::Vec2 connectingPanel; // design
    eng::Vec2 spinner;         // design
};

inline constexpr MoreGameLayout kMoreGamePortrait{
    {768, 1024}, {384, 512}, "web_moregameAlert1.png", {384, 512}, {0, 18}, 920, "game_box1.png", {192, 560},
    "web_alert_upper1.png", true, {0, 0}, {704, 987}, {384, 512}, {384, 492}};

inline constexpr MoreGameLayout kMoreGameLandscape{
    {1024, 768}, {512, 384}, "web_moregameAlert.png", {512, 384}, {0, 18}, 435, "game_box.png", {210, 621},
    "web_alert_upper.png", false, {415.5f, 338}, {788, 636}, {512, 384}, {512, 360}};

// deviceOrientation 1 is landscape; anything else lays the page out for portrait.
inline const MoreGameLayout& moreGameLayout(int orientation) {
    return orientation == 1 ? kMoreGameLandscape : kMoreGamePortrait;
}

// A design position of `layout` on a screen of `visible` size.
inline eng::Vec2 moreGameDesignPoint(const MoreGameLayout& layout, eng::Vec2 design, const eng::Size& visible) {
    return {design.x * visible.width / layout.designSpace.width, design.y * visible.height / layout.designSpace.height};
}

// The list: two columns of boxes, 128 pixels a row, the first row's centres 68 below the top.
namespace MoreGameList {
inline constexpr float kRowHeight = 128;
inline constexpr float kFirstRowFromTop = 68;
inline constexpr float kInnerHeight = (CallCount / 2) * kRowHeight;
// Box i's centre y in the list (integer row i / 2).
inline constexpr float boxY(int i) { return kInnerHeight - kFirstRowFromTop - kRowHeight * (i / 2); }
// Inside a box, in its pixels.
inline constexpr eng::Vec2 kIcon{59, 59.5f};
inline constexpr eng::Vec2 kLabel{120, 90};
inline constexpr float kLabelFontSize = 18;
inline constexpr const char* kLabelFont = "Arial_Rounded_MT_Bold.ttf";
// A game name from the web service is kept to this many characters: more than any real name,
// few enough that its label stays a small texture.
inline constexpr size_t kMaxNameChars = 64;
}  // namespace MoreGameList
