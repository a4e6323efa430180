// The finished cupcake, drawn the same way in the oven's choice, the frosting level and the
// decorating level: four vertical bar timers on a cup sprite, one per batter layer, each showing
// the bottom part of its flavour's baked-cake image, and the cup's upper rim over them.
// Layer 0 (poured first) shows 18 % and is drawn in front, then 35 % and 54 %, and layer 3 shows
// the whole image at the back, so the cake reads from the bottom in pouring order. z 5 of the
// cup stays free for the frosting. Main thread only.
#pragma once

#include <array>
#include <string>

#include "engine/progress/ProgressTimer.h"
#include "engine/texture/Sprite.h"

namespace cupcake {

constexpr int kLayers = 4;
constexpr int kCups = 4;

// Per layer, bottom first: the part of its cake image shown and its z in the cup.
struct LayerRow {
    float percentage;
    int z;
};
inline constexpr LayerRow kLayerRows[kLayers] = {{18, 4}, {35, 3}, {54, 2}, {100, 1}};
constexpr int kRimZ = 6;
constexpr const char* kCakeImage = "cupcake%d.png";
constexpr const char* kRimImage = "cup_up_part.png";

// What addCupcakeLayers added to the cup; the scene graph owns them.
struct CupcakeLayers {
    std::array<eng::ProgressTimer*, kLayers> layers{};  // layer 0 (bottom) first
    eng::Sprite* rim = nullptr;
};

// The layer flavours of cup `cupNumber` (1..4): cupcake1_color..cupcake4_color; null outside 1..4.
int* cupArray(int cupNumber);

// The file name of a numbered image, `format` holding one "%d".
std::string numberedImage(const char* format, int n);

}  // namespace cupcake

// Builds the four layer timers of cup `cupNumber` and the upper rim on `cup`, at its centre.
// A cup number outside 1..4 or a null cup adds nothing; a layer whose cake image cannot be
// loaded is left out.
cupcake::CupcakeLayers addCupcakeLayers(eng::Sprite* cup, int cupNumber);
