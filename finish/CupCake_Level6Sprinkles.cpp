// The decorating level's sprinkle throw: 13 pieces placed around the frosting's centre line at
// the touch's height, each falling a random distance, and stopped by the per-frame poll where
// they reach the frosting probe.
#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/system/SystemServices.h"
#include "finish/CupCake_Level6.h"
#include "shell/GameGlobals.h"

using namespace level6;
using cupcake::numberedImage;

namespace {

// r % m + a with a fresh random number.
float spread(unsigned m, float a) { return static_cast<float>(eng::random32() % m) + a; }

// Pieces 1, 5, 9 take image 1, 2, 6, 10 image 2, 3, 7, 11 image 3; 0, 4, 8, 12 the plain one.
const char* pieceImage(int i) { return kPieceImages[i % 4]; }

}  // namespace

float CupCake_Level6::throwCap() const {
    for (const HeightCap& tall : kTallFrostings)
        if (tall.frosting == SelectedFrost) return tall.cap;
    return kThrowCap;
}

void CupCake_Level6::throwSprinkles() {
    if (!cup) return;
    TouchStatus(false);
    eng::AudioEngine::instance().playEffect(kThrowSound);
    const float fx = frosting ? frosting->getPositionX() : kFrostingAt.x;
    const float cy = cupPoint.y;
    for (int i = 0; i < kPieces; ++i) {
        auto piece = eng::Sprite::create(numberedImage(pieceImage(i), selectedSprinkle));
        if (!piece) continue;
        piece->setRotation(static_cast<float>(eng::random32() % 360 + 1));
        piece->setScale(kPieceScale);
        const PiecePlace& place = kPiecePlaces[i];
        const float x = place.s == 0 ? fx : fx + static_cast<float>(place.s) * spread(place.m, place.a);
        const float y = cy - place.d;
        piece->setPosition(x, y);
        piece->setGlobalZOrder(kPieceGlobalZ);
        cup->addChild(piece, kPieceZ);
        sprinklePieces.push_back(piece.get());
        const PieceFall& fall = kPieceFalls[i];
        piece->runAction(eng::MoveTo::create(fall.t, {x, y - spread(fall.m, fall.a)}));
    }
    runAction(eng::Sequence::create(eng::DelayTime::create(kThrowPause),
                                    eng::CallFunc::create([this] { TouchStatus(true); })));
}

void CupCake_Level6::stopLandedPieces() {
    if (!frostingProbe) return;
    const eng::Rect probe = frostingProbe->getBoundingBox();
    for (eng::Sprite* piece : sprinklePieces)
        if (piece->getBoundingBox().intersectsRect(probe)) piece->stopAllActions();
}
