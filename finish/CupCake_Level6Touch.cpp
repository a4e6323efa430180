// The decorating level's touches while decorating: a touch grabs the decoration under it and,
// inside the sprinkle area with the sprinkles shown, throws; a drag moves the grabbed decoration
// inside its kind's box. In eating mode a touch is a bite (the eating part).
#include "engine/scene/Director.h"
#include "engine/system/Log.h"
#include "finish/CupCake_Level6.h"

using namespace level6;

namespace {

// The drag box of a decoration's tag; null for a tag of no kind.
const Decoration* kindOfTag(int tag) {
    for (const Decoration* kind : {&kHorn, &kEar, &kCandy})
        if (kind->tag == tag) return kind;
    return nullptr;
}

bool insideBox(const Decoration& kind, eng::Vec2 p) {
    return p.x >= kind.boxLeft && p.x <= kind.boxRight && p.y >= kind.boxBottom && p.y <= kind.boxTop;
}

}  // namespace

bool CupCake_Level6::readTouch(const std::vector<eng::Touch*>& touches) {
    if (touches.empty() || !touches.front()) return false;
    const eng::Vec2 gl = eng::Director::getInstance()->convertToGL(touches.front()->getLocationInView());
    touchPoint = convertToNodeSpace(gl);
    if (cup) cupPoint = cup->convertToNodeSpace(gl);
    return true;
}

void CupCake_Level6::onTouchesBegan(const std::vector<eng::Touch*>& touches, eng::Event*) {
    if (!readTouch(touches)) return;
    eng::log("nodeCupBack: X= %f  and  Y=%f", cupPoint.x, cupPoint.y);
    if (eating()) {
        bite();
        return;
    }
    // One touch may both grab a decoration and throw sprinkles.
    grabDecoration();
    if (!insideSprinkleArea()) return;
    if (hintHand1) hintHand1->setVisible(false);
    if (currentCategory == kSprinkles && cupPoint.y >= kThrowFloor && cupPoint.y <= throwCap()) throwSprinkles();
}

void CupCake_Level6::grabDecoration() {
    // Hidden and transparent decorations count too; the last one listed wins.
    for (size_t i = 0; i < decorations.size(); ++i)
        if (decorations[i]->getBoundingBox().containsPoint(cupPoint)) draggedDecoration = static_cast<int>(i);
}

bool CupCake_Level6::insideSprinkleArea() const {
    const float x = touchPoint.x, y = touchPoint.y;
    return x >= kSprinkleLeft * scaleMin && x <= kSprinkleRight * scaleMin && y >= kSprinkleBottom * scaleMin + slackY &&
           y <= kSprinkleTop * scaleMin + slackY;
}

void CupCake_Level6::onTouchesMoved(const std::vector<eng::Touch*>& touches, eng::Event*) {
    if (!readTouch(touches)) return;
    eng::log("Move: X= %f  and  Y=%f", touchPoint.x, touchPoint.y);
    eng::log("nodeCupBack: X= %f  and  Y=%f", cupPoint.x, cupPoint.y);
    if (draggedDecoration < 0 || draggedDecoration >= static_cast<int>(decorations.size())) return;
    eng::Sprite* decoration = decorations[draggedDecoration];
    // Outside its box it waits where it is and follows again when the finger comes back.
    const Decoration* kind = kindOfTag(decoration->getTag());
    if (kind && insideBox(*kind, cupPoint)) decoration->setPosition(cupPoint);
}

void CupCake_Level6::onTouchesEnded(const std::vector<eng::Touch*>&, eng::Event*) { draggedDecoration = -1; }
