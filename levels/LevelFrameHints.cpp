// The level frame's guides: hint hands, the pick-up, the arrow-like hint, the praise voice and
// the sound throttle.
#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/system/SystemServices.h"
#include "levels/LevelFrame.h"
#include "shell/ButtonFeedback.h"

namespace {

// The strings are the asset names exactly as spelled here, so correcting a spelling means renaming
// the file too. The count of 9 is repeated as the modulus in onFeedBackSound; change both
// together.
constexpr const char* kPraise[9] = {"awesome.mp3",    "fabuslous.mp3", "fantastic.mp3",
                                    "have_so_much_funn.mp3", "impressive.mp3", "nicework.mp3",
                                    "perfect-04.mp3", "thank_kindly.mp3", "woderful.mp3"};

}  // namespace

// Takes design units and scales them here. The layer owns the hand once it is added; the returned
// pointer is a plain reference, null when the image cannot be loaded.
eng::Sprite* LevelFrame::addHintHand(eng::Vec2 position, float rotation, int z) {
    auto hand = eng::Sprite::create("Indication_Hand.png");
    if (!hand) return nullptr;
    hand->setPosition(position.x * scaleX, position.y * scaleY);
    hand->setRotation(rotation);
    hand->setScale(scaleMin);
    hand->setVisible(false);
    addChild(hand, z);
    return hand.get();
}

// The moves are relative, so stopping the bob midway leaves the hand up to 20 scaleY too high;
// whoever restarts it must set the position first, as HandIndication does.
void LevelFrame::runHandBob(eng::Sprite* hand) {
    if (!hand) return;
    hand->runAction(eng::RepeatForever::create(eng::Sequence::create(
        eng::MoveBy::create(0.7f, {0, 20 * scaleY}), eng::MoveBy::create(0.7f, {0, -20 * scaleY}))));
}

void LevelFrame::HandIndication() {
    // Queued before the target is looked up, so touch is asked for even in a step that has no tool
    // to arm.
    runAction(eng::Sequence::create(eng::DelayTime::create(0.3f),
                                    eng::CallFunc::create([this] { TouchStatus(true); })));
    const HintTarget target = currentHintTarget();
    if (!target.tool) return;
    target.tool->setTag(10);
    if (!hintHand1) return;
    // A fresh bob from the new spot, never one stacked on an old one.
    hintHand1->stopAllActions();
    // Unlike the position given to addHintHand, handSpot is used as it is, with no scaling here.
    hintHand1->setPosition(target.handSpot);
    hintHand1->setVisible(true);
    runHandBob(hintHand1);
}

void LevelFrame::ToolTapCommon() {
    eng::AudioEngine::instance().playEffect(ButtonFeedback::kClickSound);
    if (hintHand1) {
        hintHand1->stopAllActions();
        hintHand1->setVisible(false);
    }
    if (hintHand2) hintHand2->setVisible(true);
    draggingFlag = 1;
}

void LevelFrame::ArrowMove(eng::Sprite* sprite, eng::Vec2 point, int rotation, int type) {
    if (!sprite) return;
    sprite->setVisible(true);
    sprite->stopAllActions();
    sprite->setPosition(point);
    sprite->setRotation(static_cast<float>(rotation));
    const float x = point.x, y = point.y;
    if (type == 1) {
        // With A 150 and t 0.4 the arrow goes from x to x - 150 scaleX, back, to x + 150 scaleX
        // and back: four legs, 1.6 s a swing.
        const float a = setup.arrowSwing * scaleX, t = setup.arrowLegTime;
        sprite->runAction(eng::RepeatForever::create(eng::Sequence::create(
            eng::MoveTo::create(t, {x - a, y}), eng::MoveTo::create(t, {x, y}),
            eng::MoveTo::create(t, {x + a, y}), eng::MoveTo::create(t, {x, y}))));
    } else if (type == 2) {
        // Unscaled 10; each repeat starts from y + 10, so its first leg is twice as long.
        sprite->runAction(eng::RepeatForever::create(eng::Sequence::create(
            eng::MoveTo::create(0.2f, {x, y - 10}), eng::MoveTo::create(0.2f, {x, y}),
            eng::MoveTo::create(0.2f, {x, y + 10}))));
    }
}

void LevelFrame::onFeedBackSound() {
    const uint32_t r = eng::random32() % 9;
    eng::AudioEngine::instance().playEffect(kPraise[r]);
}

// Sets the busy flag but does not test it, so the throttle works only if the caller checks
// soundBusyFlag first. The argument is ignored.
void LevelFrame::soapSound(int) {
    soundBusyFlag = 1;
    eng::AudioEngine::instance().playEffect("drop2.mp3");
    scheduleOnce([this](float) { changeSoundVarValue(); }, 0.2f, "changeSoundVarValue");
}

void LevelFrame::changeSoundVarValue() { soundBusyFlag = 0; }
