// The flavour level's touch play: picking a bottle (or opening the video offer for a locked
// one), carrying it until it pours over the bowl, carrying the spoon into the bowl, counting
// stir steps, and sending a released tool back to its place.
#include <cstdio>
#include <string>

#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/render/Waves3D.h"
#include "engine/scene/Director.h"
#include "engine/settings/Settings.h"
#include "engine/system/Log.h"
#include "levels/CupCake_Level3.h"
#include "shell/GameGlobals.h"
#include "shell/RingAlertExtra.h"

using namespace level3;

namespace {

constexpr const char* kPickUpSound = "tool_pick_up.mp3";
constexpr const char* kBackSound = "tool_back_to_place.mp3";

bool overlaps(const eng::Node* a, const eng::Node* b) {
    return a && b && a->getBoundingBox().intersectsRect(b->getBoundingBox());
}

void play(const char* sound) { eng::AudioEngine::instance().playEffect(sound); }

}  // namespace

// Takes the first touch and leaves its world position in touchPoint, which the carry and stir
// steps read. On an empty list or a null touch it returns false and touchPoint keeps its last
// value.
bool CupCake_Level3::readTouch(const std::vector<eng::Touch*>& touches) {
    if (touches.empty() || !touches.front()) return false;
    const eng::Vec2 gl = eng::Director::getInstance()->convertToGL(touches.front()->getLocationInView());
    touchPoint = convertToWorldSpace(gl);
    return true;
}

void CupCake_Level3::onTouchesBegan(const std::vector<eng::Touch*>& touches, eng::Event*) {
    if (!readTouch(touches)) return;
    pickUp();
}

// A touch takes either a bottle or the spoon: bottles need bowlStage 0 and the spoon needs 1, and
// the stage moves on in pour. A bottle's tag is its flavour number until pour replaces it with
// kPouredTag, which keeps an emptied bottle from being taken again.
void CupCake_Level3::pickUp() {
    for (eng::Sprite* bottle : bottles) {
        if (!bottle || !bottle->getBoundingBox().containsPoint(touchPoint) || bowlStage != 0 ||
            bottle->getTag() == kPouredTag)
            continue;
        if (hintHand1) hintHand1->setVisible(false);
        play(kPickUpSound);
        const int tag = bottle->getTag();
        // Odd tags belong to the video items, numbered 1, 2, 3 for tags 1, 3, 5: tag 5 gives (5 +
        // 1) / 2 = 3. If that item's setting is false, the offer opens and the method returns
        // before heldTool is set, so no bottle follows the finger.
        if (tag % 2 == 1) {
            videoItem = (tag + 1) / 2;
            if (!eng::Settings::instance().getBool(settingKey(kKeyV4VC_PlayVideo, videoItem))) {
                openVideoOffer();
                return;
            }
        }
        heldTool = 1;
        currentFlavour = tag;
        bottle->setTexture(flavourImage("screen3_bottle_flavor%d_1.png", currentFlavour));
        if (openOverlays[tag - 1]) openOverlays[tag - 1]->setVisible(true);
        bottleHome = bottle->getPosition();
        restack(9, {{bottle, 10}});
        ArrowMove(hintHand1, designPoint(kHintBowl), kHintRotation, 2);
    }

    if (spoon && spoon->getBoundingBox().containsPoint(touchPoint) && bowlStage == 1) {
        heldTool = 2;
        if (hintHand1) hintHand1->setVisible(false);
        play(kPickUpSound);
        restack(1, {{bowl, 2}, {bowlFront, 3}, {spoon, 4}});
    }
}

void CupCake_Level3::openVideoOffer() {
    requestVideoItemIndex = videoItem;
    TouchStatus(false);
    AlertIndexEx = 52;
    if (auto offer = RingAlertExtra::create()) addChild(offer, 101);
}

void CupCake_Level3::onTouchesMoved(const std::vector<eng::Touch*>& touches, eng::Event*) {
    if (!readTouch(touches)) return;
    eng::log("Move: X= %f  and  Y=%f", touchPoint.x, touchPoint.y);
    if (bottles[0]) {
        const eng::Vec2 inBottle = bottles[0]->convertToNodeSpace(touchPoint);
        eng::log("nodeBottle: X= %f  and  Y=%f", inBottle.x, inBottle.y);
    }
    // heldTool is 1 for a bottle, 2 for the spoon, 0 after a pour and -1 after a release; with the
    // last two a move carries nothing.
    if (heldTool == 1) {
        carryBottle();
    } else if (heldTool == 2 && spoon) {
        if (spoon->getTag() == 0)
            carrySpoon();
        else
            stir();
    }
}

void CupCake_Level3::carryBottle() {
    eng::Sprite* bottle = bottleOf(currentFlavour);
    if (!bottle || !probe) return;
    bottle->setPosition(touchPoint);
    probe->setPosition(touchPoint);
    if (overlaps(probe, pourZone)) pour(bottle);
}

// Clearing heldTool first ends the carry: later moves no longer place the bottle, and lifting the
// finger finds no held tool, so releaseBottle does not compete with the timeline below.
void CupCake_Level3::pour(eng::Sprite* bottle) {
    heldTool = 0;
    TouchStatus(false);
    if (hintHand1) hintHand1->setVisible(false);
    onFeedBackSound();

    // The flavour is part of the recipe from the moment it is poured.
    for (int& slot : var_Fruits_Pop_Selected_Fruits) {
        // The first zero slot takes the flavour, which keeps the list packed from the front, as
        // addCones in the pouring level needs: 2, 5, 0 becomes 2, 5, 3 when flavour 3 is poured.
        // With no zero left the list stays as it is.
        if (slot == 0) {
            slot = currentFlavour;
            break;
        }
    }
    bowlStage = 1;
    restack(1, {{bowl, 5}, {bottle, 6}, {bowlFront, 7}});
    bottle->setTag(kPouredTag);

    bottle->setPosition(designPoint(kPourAt));
    if (dropTexture) dropTexture->setTexture(flavourImage("dot%d.png", currentFlavour));
    if (batter) batter->setTexture(flavourImage("screen3_flavor%d_1.png", currentFlavour));

    // The pour: tip, drops for 3 s, tip back, close, fly home, call the spoon, then the hint by
    // the spoon and touch back 5.05 s after the pour.
    bottle->runAction(eng::Sequence::create(
        eng::RotateTo::create(0.5f, -65),
        eng::CallFunc::create([this, bottle] { DelayParticle(5, bottle, {kDropsFrom.x, kDropsFrom.y}); }),
        eng::DelayTime::create(3), eng::CallFunc::create([this] { DelaySound(99); }),
        eng::RotateTo::create(0.25f, 0), eng::CallFunc::create([this] { DelayTask(1); }),
        eng::DelayTime::create(0.3f), eng::MoveTo::create(0.5f, bottleHome),
        eng::CallFunc::create([this] { DelayTask(2); }), eng::DelayTime::create(0.5f),
        eng::CallFunc::create([this] { ArrowMove(hintHand1, designPoint(kHintSpoon), kHintRotation, 2); }),
        eng::CallFunc::create([this] { TouchStatus(true); })));
    // Flavours count from 1 and the arrays from 0. The bottle is home 4.55 s into the timeline, so
    // the cover shown at 5 s meets a bottle already at rest.
    const int i = currentFlavour - 1;
    if (blackCovers[i])
        blackCovers[i]->runAction(eng::Sequence::create(eng::DelayTime::create(5), eng::Show::create()));
    if (openOverlays[i]) openOverlays[i]->setVisible(false);
    if (batter)
        batter->runAction(eng::Sequence::create(eng::DelayTime::create(0.8f), eng::ScaleTo::create(1.7f, 1)));
}

void CupCake_Level3::carrySpoon() {
    if (!probe) return;
    spoon->setPosition(touchPoint);
    // The probe rides at a scaled offset from the finger, so the zone test is made there and not
    // at the touch point.
    probe->setPosition(touchPoint.x + kCarryTip.x * scaleX, touchPoint.y + kCarryTip.y * scaleMin);
    if (overlaps(probe, stirZone)) {
        // In the bowl: from the next move on, the spoon stirs.
        spoon->setTag(1);
        spoon->setTexture("screen3_spoon1.png");
    }
}

// Moves the spoon only while the finger is within the stir rectangle; beyond it, spoon and probe
// stay at their last place. The overlap test after that uses the probe wherever it now stands.
void CupCake_Level3::stir() {
    if (!probe) return;
    const bool inside = touchPoint.x >= kStirMinX * scaleX && touchPoint.x <= kStirMaxX * scaleX &&
                        touchPoint.y >= kStirMinY * scaleMin && touchPoint.y <= kStirMaxY * scaleMin;
    if (inside) {
        spoon->setPosition(touchPoint);
        probe->setPosition(touchPoint.x + kStirTip.x * scaleX, touchPoint.y + kStirTip.y * scaleMin);
    }
    // The background's running delay is the step throttle.
    if (overlaps(probe, stirZone) && probe->getTag() == 0 && background &&
        background->getNumberOfRunningActions() == 0)
        countStirStep();
}

// Needs a non-null background, which stir has checked, because the throttle runs on it.
void CupCake_Level3::countStirStep() {
    if (soundBusyFlag == 0) soapSound(1);
    spoon->setTexture("screen3_spoon1.png");
    restack(1, {{bowl, 2}, {spoon, 3}, {bowlFront, 4}});
    if (gridNode) {
        // One more ripple per step; they add up until the bowl is done or the spoon let go.
        gridNode->runAction(
            eng::RepeatForever::create(eng::Sequence::create(eng::Waves3D::create(10, eng::Size(15, 20), 10, 10))));
    }
    background->runAction(eng::DelayTime::create(kStepThrottle));
    ++stirCount;
    eng::log("count is %d", stirCount);

    // stirCount is already raised here, so the first match is kStepsPerLook itself, giving look 0,
    // and twice that gives look 1. The upper limit keeps the index from running on when stirring
    // continues past a full bowl.
    if (stirCount % kStepsPerLook == 0 && stirCount <= kStepsPerBowl && batter)
        batter->setTexture(flavourImage(kStirLooks[stirCount / kStepsPerLook - 1], currentFlavour));
    // Equality, not a minimum, so steps beyond the full count do not finish the bowl again.
    if (stirCount == kStepsPerBowl) finishBowl();
}

void CupCake_Level3::onTouchesEnded(const std::vector<eng::Touch*>&, eng::Event*) {
    if (heldTool == 1)
        releaseBottle();
    else if (heldTool == 2)
        releaseSpoon();
    heldTool = -1;
}

// Lets the frame drop the tool when a pop-up opens or a key is released. The empty touch list is
// enough because onTouchesEnded does not look at it.
void CupCake_Level3::releaseHeldTool() {
    if (heldTool != 1 && heldTool != 2) return;
    onTouchesEnded({}, nullptr);
}

void CupCake_Level3::releaseBottle() {
    play(kBackSound);
    // Touch stays off until the bottle is back; a pick-up in mid-flight would store a point on the
    // way as bottleHome.
    TouchStatus(false);
    eng::Sprite* bottle = bottleOf(currentFlavour);
    if (!bottle) return;
    bottle->runAction(eng::Sequence::create(
        eng::MoveTo::create(0.25f, bottleHome), eng::CallFunc::create([this] { DelayTask(1); }),
        eng::CallFunc::create([this] { ArrowMove(hintHand1, designPoint(kHintBottles), kHintRotation, 1); }),
        eng::CallFunc::create([this] { TouchStatus(true); })));
}

void CupCake_Level3::releaseSpoon() {
    play(kBackSound);
    if (!spoon) return;
    spoon->setTexture("screen3_spoon.png");
    TouchStatus(false);
    // Tag 1 was set when the spoon reached the bowl and is kept here, so the next carry goes
    // straight to stirring. It also chooses between the parked place and the rest place, and the
    // matching hint.
    const bool inBowl = spoon->getTag() == 1;
    const level::Point restAt = inBowl ? kSpoonParked : kSpoonRest;
    const level::Point handAt = inBowl ? kHintParked : kHintSpoon;
    spoon->runAction(eng::Sequence::create(
        eng::MoveTo::create(0.25f, designPoint(restAt)),
        eng::CallFunc::create([this, handAt] { ArrowMove(hintHand1, designPoint(handAt), kHintRotation, 2); }),
        eng::CallFunc::create([this] { TouchStatus(true); })));
    // The ripple stops with the spoon; the count stays for when it is picked up again.
    if (inBowl && gridNode) gridNode->stopAllActions();
}
