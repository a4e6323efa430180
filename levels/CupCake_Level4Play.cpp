// The cup-pouring level's touch play: picking a cone from the row, carrying it so that its tip
// pours a layer into the cup beneath, the completion once every cup has started its last layer,
// and sending a released cone home.
#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Director.h"
#include "engine/system/Log.h"
#include "levels/CupCake_Level4.h"
#include "shell/GameGlobals.h"

using namespace level4;

namespace {

constexpr const char* kPickUpSound = "tool_pick_up.mp3";
constexpr const char* kBackSound = "tool_back_to_place.mp3";
constexpr const char* kPourSound = "stir_the_batter.mp3";

eng::Vec2 centreOf(const eng::Node* node) {
    const eng::Size& s = node->getContentSize();
    return {s.width / 2, s.height / 2};
}

}  // namespace

bool CupCake_Level4::readTouch(const std::vector<eng::Touch*>& touches) {
    if (touches.empty() || !touches.front()) return false;
    const eng::Vec2 gl = eng::Director::getInstance()->convertToGL(touches.front()->getLocationInView());
    touchPoint = convertToWorldSpace(gl);
    return true;
}

void CupCake_Level4::onTouchesBegan(const std::vector<eng::Touch*>& touches, eng::Event*) {
    if (!readTouch(touches)) return;
    for (int i = 0; i < coneCount; ++i) {
        if (cones[i] && cones[i]->getBoundingBox().containsPoint(touchPoint) && levelDone == 0 && heldCone == -1)
            pickUp(i);
    }
}

void CupCake_Level4::pickUp(int i) {
    heldCone = i;
    if (hintHand1) hintHand1->setVisible(false);
    eng::AudioEngine::instance().playEffect(kPickUpSound);
    eng::Sprite* cone = cones[i];
    cone->setScale(kConeHeldScale * scaleMin);
    coneHome = cone->getPosition();
    for (eng::Sprite* c : cones)
        if (c) c->setLocalZOrder(kConesZ);
    cone->setLocalZOrder(kHeldConeZ);
    ArrowMove(hintHand1, designPoint(kHintTray), kHintRotation, 2);
}

void CupCake_Level4::onTouchesMoved(const std::vector<eng::Touch*>& touches, eng::Event*) {
    if (!readTouch(touches)) return;
    eng::log("Move: X= %f  and  Y=%f", touchPoint.x, touchPoint.y);
    if (cones[0]) {
        const eng::Vec2 inCone = cones[0]->convertToNodeSpace(touchPoint);
        eng::log("nodemold: X= %f  and  Y=%f", inCone.x, inCone.y);
    }
    if (heldCone < 0 || levelDone != 0) return;
    carry();
    checkCompletion();
}

void CupCake_Level4::carry() {
    eng::Sprite* cone = cones[heldCone];
    eng::Sprite* probe = probes[heldCone];
    cone->setPosition(touchPoint);
    if (probe) probe->setPosition(touchPoint.x - kTipOffset.x * scaleX, touchPoint.y - kTipOffset.y * scaleMin);

    if (const int cup = cupUnderTip()) {
        pourInto(cup);
        return;
    }
    // The tip left every cup: the stream stops with every pour loop.
    if (eng::Sprite* pour = pourImages[heldCone]) pour->setVisible(false);
    eng::AudioEngine::instance().stopAllEffects();
}

int CupCake_Level4::cupUnderTip() const {
    const eng::Sprite* probe = probes[heldCone];
    if (!probe) return 0;
    for (int c = 0; c < kCups; ++c)
        if (cupAreas[c] && cupAreas[c]->getBoundingBox().intersectsRect(probe->getBoundingBox())) return c + 1;
    return 0;
}

void CupCake_Level4::pourInto(int cup) {
    if (hintHand1) hintHand1->setVisible(false);
    eng::Sprite* pour = pourImages[heldCone];
    // The stream flows while the tip is over a cup; one animation at a time, however many
    // move events come.
    if (pour && pour->getNumberOfRunningActions() == 0) {
        const int f = cones[heldCone]->getTag();
        pour->runAction(eng::RepeatForever::create(eng::Animate::create(
            {numbered("cone_ani%d_1.png", f), numbered("cone_ani%d_2.png", f)}, kPourFrameTime)));
    }
    eng::Sprite* area = cupAreas[cup - 1];
    eng::Sprite* rim = rims[cup - 1];
    // A full cup, or one whose layer still grows, takes nothing now.
    if (!area || !rim || area->getTag() > kLastLayer || rim->getTag() != 0) return;
    if (pour) pour->setVisible(true);
    eng::AudioEngine::instance().playEffect(kPourSound, true);
    startLayer(cup);
}

void CupCake_Level4::startLayer(int cup) {
    const int j = cupAreas[cup - 1]->getTag();
    const int flavour = cones[heldCone]->getTag();
    if (eng::Sprite* layer = layers[cup - 1][j]) {
        layer->setScale(kGrowth[j].from);
        layer->setTexture(numbered("mold_cup_image%d.png", flavour));
        auto grow = eng::ScaleTo::create(kGrowTime, kGrowth[j].to);
        auto done = eng::CallFunc::create([this, cup] { DelayTask(cup); });
        if (j == kLastLayer) {
            auto burst = eng::CallFunc::create([this, layer] { DelayParticle(1, layer, centreOf(layer)); });
            layer->runAction(eng::Sequence::create(grow, burst, done));
        } else {
            layer->runAction(eng::Sequence::create(grow, done));
        }
    }
    rims[cup - 1]->setTag(1);

    int& count = countOf(cup);
    ++count;
    eng::log("Count%d=%d", cup, count);
    // Element k of a cup's array is the flavour of its layer k, the bottom one first.
    cupArray(cup)[count] = var_Fruits_Pop_Selected_Fruits[heldCone];
}

void CupCake_Level4::checkCompletion() {
    if (Count1 != kLastLayer || Count2 != kLastLayer || Count3 != kLastLayer || Count4 != kLastLayer) return;
    Count4 = kLastLayer + 1;  // so the completion comes once
    levelDone = 1;
    runAction(eng::Sequence::create(eng::DelayTime::create(kNextDelay),
                                    eng::CallFunc::create([this] { DelayTask(kShowNext); })));
}

void CupCake_Level4::onTouchesEnded(const std::vector<eng::Touch*>&, eng::Event*) {
    if (heldCone >= 0) returnCone();
    heldCone = -1;
}

void CupCake_Level4::releaseHeldTool() {
    if (heldCone >= 0) onTouchesEnded({}, nullptr);
}

void CupCake_Level4::returnCone() {
    eng::AudioEngine::instance().playEffect(kBackSound);
    TouchStatus(false);
    // Touch stays off while the cone flies home.
    eng::Sprite* cone = cones[heldCone];
    cone->setScale(kConeScale * scaleMin);
    cone->runAction(eng::Sequence::create(eng::MoveTo::create(kReturnTime, coneHome),
                                          eng::CallFunc::create([this] { TouchStatus(true); })));
    if (eng::Sprite* pour = pourImages[heldCone]) pour->setVisible(false);
    eng::AudioEngine::instance().stopAllEffects();
}
