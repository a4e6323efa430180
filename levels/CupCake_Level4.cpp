// The cup-pouring level's props (tip probes, cup areas, hint hand, cone row, tray with its
// layers and rims) and the timeline callbacks: a layer has grown, the Next button.
#include "levels/CupCake_Level4.h"

#include "engine/actions/Actions.h"
#include "shell/GameGlobals.h"
#include "finish/CupcakeDrawing.h"

using namespace level4;

namespace {

eng::Vec2 centreOf(const eng::Node* node) {
    const eng::Size& s = node->getContentSize();
    return {s.width / 2, s.height / 2};
}

}  // namespace

// Maps the cup number to its counter by reference, so a caller's increment lands in the member:
// cup 3 is counts[2], which is Count3. There is no range check; cup must be 1 to 4.
int& CupCake_Level4::countOf(int cup) {
    int* counts[kCups] = {&Count1, &Count2, &Count3, &Count4};
    return *counts[cup - 1];
}

int* CupCake_Level4::cupArray(int cup) { return cupcake::cupArray(cup); }

// Zones stay hidden; the play code compares their bounding boxes and reads the cup areas' tags.
// The layer keeps the sprite alive after the local reference goes. A failed image gives null,
// which the arrays then hold.
eng::Sprite* CupCake_Level4::addZone(const char* image, eng::Vec2 at, float sx, float sy) {
    auto zone = eng::Sprite::create(image);
    if (!zone) return nullptr;
    zone->setPosition(at);
    zone->setScale(sx, sy);
    zone->setTag(0);
    zone->setVisible(false);
    addChild(zone, kZoneZ);
    return zone.get();
}

void CupCake_Level4::addSprites() {
    for (eng::Sprite*& probe : probes)
        probe = addZone("detectSpr_img.png", designPoint(kProbeAt), scaleX, scaleY);
    for (int c = 0; c < kCups; ++c) {
        cupAreas[c] = addZone("detect_hotizontal.png", designPoint(kCupTable[c].area), kAreaScaleX * scaleX,
                              kAreaScaleY * scaleMin);
        if (cupAreas[c]) cupAreas[c]->setOpacity(kAreaOpacity);
    }
    hintHand1 = addHintHand({0, 0}, 0, kHintZ);
    addCones();
    addTray();

    ArrowMove(hintHand1, designPoint(kHintCones), kHintRotation, 1);
}

// Counts the non-zero flavours and then reads that many slots from the front, so the list must
// have no gaps. Three flavours start at kConeRowStart[3] = 215 and stand at 215, 340 and 465; six
// start at 65 and end at 690.
void CupCake_Level4::addCones() {
    coneCount = 0;
    for (int f : var_Fruits_Pop_Selected_Fruits)
        if (f != 0) ++coneCount;
    const float x0 = kConeRowStart[coneCount];
    for (int i = 0; i < coneCount; ++i) {
        const int flavour = var_Fruits_Pop_Selected_Fruits[i];
        auto cone = eng::Sprite::create(numbered("cone_%d.png", flavour));
        if (!cone) continue;
        cone->setPosition(designPoint({x0 + kConeSpacing * i, kConeY}));
        cone->setScale(kConeScale * scaleMin);
        // The tag carries the flavour into the play code, which picks the stream and layer images
        // by it.
        cone->setTag(flavour);
        addChild(cone, 0);
        cones[i] = cone.get();
        // The stream is a child of the cone, so it moves and scales with it and its place needs no
        // screen scale.
        if (auto pour = eng::Sprite::create(numbered("cone_ani%d_1.png", flavour))) {
            pour->setPosition(kPourImageAt.x, kPourImageAt.y);
            pour->setScale(kPourImageScale);
            pour->setVisible(false);
            cone->addChild(pour, kPourImageZ);
            pourImages[i] = pour.get();
        }
    }
}

void CupCake_Level4::addTray() {
    auto t = eng::Sprite::create("mold_cup.png");
    if (!t) return;
    t->setPosition(designPoint(kTrayAt));
    t->setScale(scaleMin);
    addChild(t, 0);
    tray = t.get();
    // Layers cup by cup, then the rims, so each rim is drawn over its cup's layers and a later
    // layer over an earlier one.
    for (int c = 0; c < kCups; ++c) {
        for (int j = 0; j < kLayers; ++j) {
            auto layer = eng::Sprite::create(numbered("mold_cup_image%d.png", j + 1));
            if (!layer) continue;
            layer->setPosition(kCupTable[c].layer[j].x, kCupTable[c].layer[j].y);
            // Scale 0 keeps the layer unseen until startLayer gives it a starting scale and the
            // flavour's own image.
            layer->setScale(0);
            layer->setTag(j + 1);
            tray->addChild(layer, 0);
            layers[c][j] = layer.get();
        }
    }
    for (int c = 0; c < kCups; ++c) {
        auto rim = eng::Sprite::create("mold_cup1.png");
        if (!rim) continue;
        rim->setPosition(kCupTable[c].rim.x, kCupTable[c].rim.y);
        rim->setTag(0);
        tray->addChild(rim, 0);
        rims[c] = rim.get();
    }
}

void CupCake_Level4::DelayTask(int n) {
    if (n >= 1 && n <= kCups) {
        // The layer has grown: one more finished, and the cup may take the next one.
        if (eng::Sprite* area = cupAreas[n - 1]) area->setTag(area->getTag() + 1);
        if (eng::Sprite* rim = rims[n - 1]) rim->setTag(0);
        return;
    }
    if (n != kShowNext || !nextItem) return;
    nextItem->setEnabled(true);
    nextItem->runAction(eng::Sequence::create(
        eng::DelayTime::create(kNextShowWait), eng::Show::create(),
        eng::CallFunc::create([this] { DelayParticle(2, nextItem, centreOf(nextItem)); }),
        eng::CallFunc::create([this] { TouchStatus(true); }),
        eng::CallFunc::create([this] { onFeedBackSound(); })));
}
