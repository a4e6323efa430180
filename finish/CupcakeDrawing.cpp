// The finished cupcake's layers and rim on a cup sprite.
#include "finish/CupcakeDrawing.h"

#include <cstdio>
#include <string>

#include "shell/GameGlobals.h"

namespace cupcake {

// Hands out the game's own array, not a copy, so a write through the pointer changes that cup's
// flavours.
int* cupArray(int cupNumber) {
    if (cupNumber < 1 || cupNumber > kCups) return nullptr;
    int* arrays[kCups] = {cupcake1_color, cupcake2_color, cupcake3_color, cupcake4_color};
    return arrays[cupNumber - 1];
}

std::string numberedImage(const char* format, int n) {
    char name[64];
    // The buffer holds 63 characters and the terminator; a longer name would be cut, not overrun.
    // "cupcake%d.png" with 3 gives "cupcake3.png".
    std::snprintf(name, sizeof name, format, n);
    return name;
}

}  // namespace cupcake

cupcake::CupcakeLayers addCupcakeLayers(eng::Sprite* cup, int cupNumber) {
    using namespace cupcake;
    CupcakeLayers out;
    const int* flavours = cupArray(cupNumber);
    // The result starts with null pointers, so callers must test each one before use.
    if (!cup || !flavours) return out;

    const eng::Size& size = cup->getContentSize();
    const eng::Vec2 centre(size.width / 2, size.height / 2);
    for (int j = 0; j < kLayers; ++j) {
        auto cake = eng::Sprite::create(numberedImage(kCakeImage, flavours[j]));
        auto timer = eng::ProgressTimer::create(cake.get());
        // A skipped layer leaves its slot null, so the other layers keep the index that matches
        // their row in kLayerRows.
        if (!timer) continue;
        // Rate (0, 1) from a midpoint at y 0: the bottom part of the image, full width.
        timer->setType(eng::ProgressTimer::Type::Bar);
        timer->setBarChangeRate({0, 1});
        timer->setMidpoint({1, 0});
        cup->addChild(timer, kLayerRows[j].z);
        timer->setPosition(centre);
        out.layers[j] = timer.get();
    }
    for (int j = 0; j < kLayers; ++j)
        if (out.layers[j]) out.layers[j]->setPercentage(kLayerRows[j].percentage);

    if (auto rim = eng::Sprite::create(kRimImage)) {
        // Uses the same centre as the layers, so the rim lines up with the cake images.
        rim->setPosition(centre);
        cup->addChild(rim, kRimZ);
        out.rim = rim.get();
    }
    return out;
}
