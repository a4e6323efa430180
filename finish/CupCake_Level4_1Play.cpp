// The oven level's touch play, one step at a time: the tray carried into the oven (or sent back
// to the table), the door closed, the button pressed for the bake, and a cup chosen.
#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Director.h"
#include "engine/system/Log.h"
#include "finish/CupCake_Level4_1.h"
#include "shell/ButtonFeedback.h"
#include "shell/GameGlobals.h"

using namespace level4_1;

namespace {

constexpr const char* kPickUpSound = "tool_pick_up.mp3";
constexpr const char* kBackSound = "tool_back_to_place.mp3";

eng::Vec2 centreOf(const eng::Node* node) {
    const eng::Size& s = node->getContentSize();
    return {s.width / 2, s.height / 2};
}

// A bounding box is in the space of the node's parent, so the point must be too: touchPoint for
// tray parts and doors, ovenPoint for the button, trayPoint for the cup areas. Visibility is not
// checked, which lets the hidden areas work; a null node is a miss.
bool hits(const eng::Node* node, eng::Vec2 point) { return node && node->getBoundingBox().containsPoint(point); }

}  // namespace

// Uses the first touch only and leaves touchPoint unchanged when it returns false.
bool CupCake_Level4_1::readTouch(const std::vector<eng::Touch*>& touches) {
    if (touches.empty() || !touches.front()) return false;
    const eng::Vec2 gl = eng::Director::getInstance()->convertToGL(touches.front()->getLocationInView());
    touchPoint = convertToWorldSpace(gl);
    return true;
}

// ovenPoint and trayPoint are worked out here and not during moves, so they describe where the
// touch began. Node space undoes the scale and position of the oven and tray, so the layout
// table's places apply on any screen size.
void CupCake_Level4_1::onTouchesBegan(const std::vector<eng::Touch*>& touches, eng::Event*) {
    if (!readTouch(touches)) return;
    if (ovenBase) ovenPoint = ovenBase->convertToNodeSpace(touchPoint);
    if (trayMiddle) trayPoint = trayMiddle->convertToNodeSpace(touchPoint);
    eng::log("nodeOven: X= %f  and  Y=%f", ovenPoint.x, ovenPoint.y);
    eng::log("nodeMold2: X= %f  and  Y=%f", trayPoint.x, trayPoint.y);

    // One step per touch: the door lies over the button, and the button over the tray.
    switch (ovenStep) {
        case 0:
            if (hits(trayBack, touchPoint)) pickUpTray();
            break;
        case 1:
            // closeDoor uses openDoor without a check and relies on this test.
            if (openDoor && openDoor->getTag() == 0 && hits(openDoor, touchPoint)) closeDoor();
            break;
        case 2:
            if (hits(ovenButton, ovenPoint)) startBake();
            break;
        case 3:
            // Step 3 begins with the bake, but input stays off until bakeDone's tray has landed. A
            // result of 0 means no cup and is ignored.
            if (const int cup = cupUnderTouch()) chooseCup(cup);
            break;
        default: break;
    }
}

// heldTool 1 is what lets onTouchesMoved carry the tray and onTouchesEnded send it back. The tray
// itself does not move until the first move event.
void CupCake_Level4_1::pickUpTray() {
    heldTool = 1;
    if (hintHand1) hintHand1->setVisible(false);
    eng::AudioEngine::instance().playEffect(kPickUpSound);
    ArrowMove(hintHand1, designPoint(kHintOven), kHintRotation, 2);
    // Carried over the oven.
    setOvenZ(kOvenZCarried, kOvenZCarried);
    setTrayZ(kTrayZCarried);
}

void CupCake_Level4_1::onTouchesMoved(const std::vector<eng::Touch*>& touches, eng::Event*) {
    if (!readTouch(touches)) return;
    eng::log("Move: X= %f  and  Y=%f", touchPoint.x, touchPoint.y);
    if (heldTool == 1) carryTray();
}

// The parts' positions snap to the finger, with no offset kept from where the tray was grabbed.
// The probe has to move before the test, or the overlap would be judged from its previous place.
void CupCake_Level4_1::carryTray() {
    for (eng::Sprite* part : trayParts())
        if (part) part->setPosition(touchPoint);
    if (trayProbe) trayProbe->setPosition(touchPoint);
    // Any overlap of the two boxes counts as a drop; the finger need not be lifted.
    if (trayProbe && ovenZone && trayProbe->getBoundingBox().intersectsRect(ovenZone->getBoundingBox()))
        dropIntoOven();
}

void CupCake_Level4_1::dropIntoOven() {
    // Set to 0 so that further moves of the same touch no longer carry the tray or drop it again,
    // and the touch end does not send it back to the table.
    heldTool = 0;
    TouchStatus(false);
    onFeedBackSound();
    if (hintHand1) hintHand1->setVisible(false);
    // The z change needs its own timer because it falls at 0.7 s, inside the 1.0 s jump.
    runAction(eng::Sequence::create(eng::DelayTime::create(kDropToBakeZ),
                                    eng::CallFunc::create([this] { DelayTask(kTrayInside); })));
    for (eng::Sprite* part : trayParts()) {
        if (!part) continue;
        // The tray shrinks unevenly, to 0.45 of scaleMin across and 0.3 in height; bakeDone scales
        // it back to scaleMin.
        auto in = eng::Spawn::create(
            eng::JumpTo::create(kTrayJumpTime, designPoint(kTrayInOven), kTrayInHeight * scaleMin, 1),
            eng::ScaleTo::create(kTrayJumpTime, kTrayInScaleX * scaleMin, kTrayInScaleY * scaleMin));
        if (part == trayBack)
            part->runAction(eng::Sequence::create(
                in, eng::CallFunc::create([this] { ArrowMove(hintHand1, designPoint(kHintDoor), kHintRotation, 2); }),
                eng::CallFunc::create([this] { TouchStatus(true); })));
        else
            part->runAction(in);
    }
    // The step advances at once, but the door cannot be tapped until the jump ends and input
    // returns.
    ovenStep = 1;
}

// The touch list is not used, so releaseHeldTool can call this with an empty list and a null
// event.
void CupCake_Level4_1::onTouchesEnded(const std::vector<eng::Touch*>&, eng::Event*) {
    if (heldTool == 1) returnTray();
    heldTool = -1;
}

// Takes the same path as lifting the finger. The check leaves a tray already dropped in the oven
// alone.
void CupCake_Level4_1::releaseHeldTool() {
    if (heldTool == 1) onTouchesEnded({}, nullptr);
}

// ovenStep stays 0, so the tray can be picked up again. Input is off for the 0.25 s move;
// otherwise a new grab would compete with the running move for the tray's position.
void CupCake_Level4_1::returnTray() {
    eng::AudioEngine::instance().playEffect(kBackSound);
    TouchStatus(false);
    // The z orders of the pick-up stay.
    for (eng::Sprite* part : trayParts()) {
        if (!part) continue;
        auto home = eng::MoveTo::create(kTrayReturnTime, designPoint(kTrayOnTable));
        if (part == trayBack)
            part->runAction(eng::Sequence::create(
                home, eng::CallFunc::create([this] { ArrowMove(hintHand1, designPoint(kHintTray), kHintRotation, 2); }),
                eng::CallFunc::create([this] { TouchStatus(true); })));
        else
            part->runAction(home);
    }
}

// Input stays on here, so the button can be pressed before its hint appears 0.5 s later.
void CupCake_Level4_1::closeDoor() {
    heldTool = 3;
    if (hintHand1) hintHand1->setVisible(false);
    onFeedBackSound();
    openDoor->setTag(1);
    openDoor->setVisible(false);
    if (closedDoor) closedDoor->setVisible(true);
    runAction(eng::Sequence::create(
        eng::DelayTime::create(kHintButtonDelay),
        eng::CallFunc::create([this] { ArrowMove(hintHand1, designPoint(kHintButton), kHintRotation, 2); })));
    ovenStep = 2;
}

// Two timers on the layer drive the bake: the cakes start to rise at 2 s and bakeDone runs at 8 s.
// Window, button and bar only illustrate that time; input stays off throughout.
void CupCake_Level4_1::startBake() {
    eng::AudioEngine::instance().playEffect(ButtonFeedback::kClickSound);
    TouchStatus(false);
    if (hintHand1) hintHand1->setVisible(false);

    if (ovenWindow) {
        ovenWindow->setVisible(true);
        // Repeats without end; bakeDone merely hides the window.
        ovenWindow->runAction(
            eng::RepeatForever::create(eng::Animate::create({"oven_door1.png", "oven_door2.png"}, kWindowFrameTime)));
    }
    // The knob acts as a timer: from 180 degrees back to 0 in 8 s, 22.5 degrees a second. No null
    // check is needed, as the caller has just hit the button.
    ovenButton->setRotation(180);
    ovenButton->runAction(eng::RotateTo::create(kBakeTime, 0));

    if (auto frame = eng::Sprite::create("progress_bar_back.png")) {
        frame->setPosition(designPoint(kBarAt));
        frame->setScale(scaleMin);
        addChild(frame);
        barFrame = frame.get();
        auto fill = eng::Sprite::create("progress_line_fill.png");
        if (auto bar = eng::ProgressTimer::create(fill.get())) {
            bar->setType(eng::ProgressTimer::Type::Bar);
            // Change rate (0, 1) fills along the height only, and a midpoint with y 0 anchors the
            // fill at the bottom, so the bar grows upward.
            bar->setBarChangeRate({0, 1});
            bar->setMidpoint({1, 0});
            bar->setPosition(kBarFillAt.x, kBarFillAt.y);
            frame->addChild(bar);
            // 12.5 points a second: the bar stands at 25 when the cakes begin to rise and at 100
            // when the bake ends.
            bar->runAction(eng::ProgressFromTo::create(kBakeTime, 0, 100));
            bakeBar = bar.get();
        }
        // Hiding the frame hides the bar too, which is its child.
        frame->runAction(eng::Sequence::create(eng::DelayTime::create(kBakeTime), eng::Hide::create()));
    }

    runAction(eng::Sequence::create(eng::DelayTime::create(kBakeTime),
                                    eng::CallFunc::create([this] { DelayTask(kBakeDone); })));
    runAction(eng::Sequence::create(eng::DelayTime::create(kRiseDelay),
                                    eng::CallFunc::create([this] { DelayTask(kCakesRise); })));
    ovenStep = 3;
}

// Uses trayPoint from the touch began. A missing area counts as a miss, and where areas overlap
// the lower cup number wins.
int CupCake_Level4_1::cupUnderTouch() const {
    for (int c = 0; c < kCups; ++c)
        if (hits(cupAreas[c], trayPoint)) return c + 1;
    return 0;
}

// Expects a cup from 1 to 4, as cupUnderTouch gives it. Moving to step 4 at once makes further
// taps do nothing.
void CupCake_Level4_1::chooseCup(int cup) {
    // Hidden through visibility rather than scale, because the note may still be waiting to grow
    // when an early choice is made.
    if (chooseNote) chooseNote->setVisible(false);
    ovenStep = 4;
    onFeedBackSound();

    eng::Sprite* trayCup = cups[cup - 1];
    // If the tray cup's image failed, the table row gives the place where it would have stood.
    const eng::Vec2 at = trayCup ? trayCup->getPosition()
                                 : eng::Vec2(kCupTable[cup - 1].at.x, kCupTable[cup - 1].at.y);
    if (trayCup) trayCup->setVisible(false);
    // The frosting level reads this global to draw the same cupcake, so it is set before the early
    // return below.
    SelctedCupCake = cup;

    auto chosen = eng::Sprite::create("cup1.png");
    if (!chosen || !trayMiddle) return;
    chosen->setPosition(at);
    // The new cup starts at an even 0.5, while the tray cup was 0.5 by 0.4, and grows to 1.0
    // during its jump. It lies in the tray's middle part, so both sizes are relative to the tray.
    chosen->setScale(kChosenScale);
    trayMiddle->addChild(chosen, kCupTable[cup - 1].z);
    chosenCup = chosen.get();
    const cupcake::CupcakeLayers drawn = addCupcakeLayers(chosenCup, cup);
    cupcakeLayers = drawn.layers;
    cupcakeRim = drawn.rim;

    eng::Sprite* rim = cupcakeRim;
    // The particle callback runs beside the growth and the jump, not after them.
    chosenCup->runAction(eng::Spawn::create(
        eng::ScaleTo::create(kChosenTime, kChosenGrownScale),
        eng::JumpTo::create(kChosenTime, {kChosenJumpTo.x, kChosenJumpTo.y}, kChosenJumpHeight, 1),
        eng::CallFunc::create([this, rim] {
            if (rim) DelayParticle(1, rim, centreOf(rim));
        })));

    // The 2 s count from the tap, so the finished cupcake stands for about 1.5 s after its 0.5 s
    // jump.
    if (nextItem)
        nextItem->runAction(eng::Sequence::create(eng::DelayTime::create(kLeaveDelay),
                                                  eng::CallFunc::create([this] { Next_Wait(kLeaveN); })));
}
