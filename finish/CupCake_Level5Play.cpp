// The frosting level's play: the steps and the hint, picks from the strip (or the video offer
// for a locked frosting), holding the machine, the fill and the completion's celebration.
#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Director.h"
#include "engine/settings/Settings.h"
#include "engine/system/Log.h"
#include "finish/CupCake_Level5.h"
#include "shell/ButtonFeedback.h"
#include "shell/GameGlobals.h"
#include "shell/RingAlertExtra.h"

using namespace level5;
using cupcake::numberedImage;

namespace {

// Returns the middle of the node's content in the node's own unscaled space, so a 200 x 100 node
// gives (100, 50). A null node gives the origin.
eng::Vec2 centreOf(const eng::Node* node) {
    if (!node) return {};
    const eng::Size& s = node->getContentSize();
    return {s.width / 2, s.height / 2};
}

}  // namespace

// Moves the level on by one step and starts that step. The step stops at 2, so every later pick
// runs step 2 again and brings the machine back for the new frosting.
void CupCake_Level5::ToolEntry() {
    if (levelStep < 2) ++levelStep;
    if (levelStep == 1) {
        runAction(eng::Sequence::create(eng::CallFunc::create([this] { HandIndication(); })));
    } else if (levelStep == 2) {
        // Undoes the mark completeFill left on the last frosting.
        if (frosting) frosting->setTag(kFlagClear);
        // Lets acceptPick queue the next ToolEntry; until this runs, further picks only change the
        // frosting.
        if (background) background->setTag(kFlagClear);
        machineToWork();
    }
}

// Flies the machine to its working spot. HandIndication must follow the flight, because it is what
// gives touch back.
void CupCake_Level5::machineToWork() {
    if (!frostingMachine) return;
    frostingMachine->runAction(eng::Sequence::create(eng::MoveTo::create(kMachineFlyTime, designPoint(kMachineWorking)),
                                                     eng::CallFunc::create([this] { HandIndication(); })));
}

void CupCake_Level5::HandIndication() {
    // Queued before the hand is checked, so touch returns even when there is no hint hand.
    runAction(eng::Sequence::create(eng::DelayTime::create(kTouchBackDelay),
                                    eng::CallFunc::create([this] { TouchStatus(true); })));
    if (!hintHand1) return;
    // A fresh bob from the step's spot, never one stacked on an old one.
    hintHand1->stopAllActions();
    if (levelStep == 1)
        hintHand1->setPosition(designPoint(kHintStrip));
    else if (levelStep == 2)
        hintHand1->setPosition(designPoint(kHintMachine));
    hintHand1->setVisible(true);
    runHandBob(hintHand1);
}

void CupCake_Level5::btnaction(eng::Ref* sender) {
    auto* button = dynamic_cast<eng::Node*>(sender);
    if (!button) return;
    // The strip lies outside the level's TouchStatus; a pop-up on top keeps it from acting.
    if (isPopUpOpen()) return;
    const int t = button->getTag();
    // The tag is the frosting's number and later picks its image, so anything outside 1 to 10 is
    // dropped.
    if (t < 1 || t > kFrostings) return;
    if (isLocked(t)) {
        // Frosting 3 is item 11 + (3 - 1) / 2 = 12, and frosting 9 is item 15.
        const int item = videoItemOf(t);
        if (!eng::Settings::instance().getBool(settingKey(kKeyV4VC_PlayVideo, item))) {
            openVideoOffer(t, item);
            return;
        }
    }
    acceptPick(t);
}

void CupCake_Level5::openVideoOffer(int t, int item) {
    eng::log("Tag=%d", t);
    requestVideoItemIndex = item;
    TouchStatus(false);
    AlertIndexEx = 52;
    if (auto offer = RingAlertExtra::create()) addChild(offer, 101);
}

// Empties the fill and swaps the image at once, even when a ToolEntry is already waiting, so the
// last of several quick picks wins.
void CupCake_Level5::acceptPick(int t) {
    eng::AudioEngine::instance().playEffect(ButtonFeedback::kClickSound);
    SelectedFrost = t;
    if (frosting) {
        frosting->setPercentage(0);
        if (auto image = eng::Sprite::create(numberedImage(kFrostingImage, t))) frosting->setSprite(image.get());
    }
    // One ToolEntry per frame, however many picks come in it.
    if (!background || background->getTag() == kFlagSet) return;
    background->setTag(kFlagSet);
    if (hintHand1) {
        hintHand1->stopAllActions();
        hintHand1->setVisible(false);
    }
    runAction(eng::Sequence::create(eng::CallFunc::create([this] { ToolEntry(); })));
}

// Stores the first touch in both layer and cup space. On false, both points keep their earlier
// values.
bool CupCake_Level5::readTouch(const std::vector<eng::Touch*>& touches) {
    if (touches.empty() || !touches.front()) return false;
    const eng::Vec2 gl = eng::Director::getInstance()->convertToGL(touches.front()->getLocationInView());
    touchPoint = convertToNodeSpace(gl);
    if (cup) cupPoint = cup->convertToNodeSpace(gl);
    return true;
}

void CupCake_Level5::onTouchesBegan(const std::vector<eng::Touch*>& touches, eng::Event*) {
    if (!readTouch(touches) || !frostingMachine) return;
    // Never while it flies in, back or away.
    if (frostingMachine->getBoundingBox().containsPoint(touchPoint) &&
        frostingMachine->getNumberOfRunningActions() == 0)
        ToolTapCommon();
}

void CupCake_Level5::onTouchesMoved(const std::vector<eng::Touch*>& touches, eng::Event*) {
    if (!readTouch(touches) || draggingFlag != 1) return;
    if (frostingMachine) frostingMachine->setPosition(touchPoint);
    // The probe, not the finger, is tested against the target. With both scales at 1, a finger at
    // (400, 500) puts it at (350, 430).
    if (nozzleProbe)
        nozzleProbe->setPosition(touchPoint.x + kProbeOffset.x * scaleX, touchPoint.y + kProbeOffset.y * scaleY);
}

void CupCake_Level5::onTouchesEnded(const std::vector<eng::Touch*>& touches, eng::Event*) {
    if (!readTouch(touches)) return;
    eng::log("Move: X= %f  and  Y=%f", touchPoint.x, touchPoint.y);
    eng::log("temploc loc: X= %f  and  Y=%f", cupPoint.x, cupPoint.y);
    releaseMachine();
}

void CupCake_Level5::releaseMachine() {
    // completeFill has already cleared the flag, so lifting the finger after a full fill does not
    // call the machine back.
    if (draggingFlag != 1) return;
    // The fill reached so far stays.
    TouchStatus(false);
    if (hintHand2) hintHand2->setVisible(false);
    draggingFlag = 0;
    parkProbe();
    // Touch stays off for the 0.5 s flight plus HandIndication's 0.3 s delay.
    machineToWork();
}

void CupCake_Level5::parkProbe() {
    if (nozzleProbe) nozzleProbe->setPosition(designPointXY(kProbeParked));
}

// Progress counts frames, not time: an empty frosting needs 200 overlapping frames to reach 100.
void CupCake_Level5::fill() {
    if (draggingFlag != 1 || !frosting || !nozzleProbe || !frostingTarget) return;
    if (nozzleProbe->getBoundingBox().intersectsRect(frostingTarget->getBoundingBox()))
        frosting->setPercentage(frosting->getPercentage() + kFillPerFrame);
}

// The caller must make sure frosting exists, as it is used here without a check.
void CupCake_Level5::completeFill() {
    frosting->setTag(kFlagSet);
    TouchStatus(false);
    draggingFlag = 0;
    if (hintHand2) hintHand2->setVisible(false);
    parkProbe();
    if (!frostingMachine) return;
    // Steps run in order, so their times add up: 0.5 s of flight and two 0.5 s waits put the
    // fireworks at 1.5 s. Touch comes back last.
    frostingMachine->runAction(eng::Sequence::create(
        eng::CallFunc::create([this] { DelayParticle(1, cupcakeRim, centreOf(cupcakeRim)); }),
        eng::MoveTo::create(kMachineFlyTime, designPointXY(kMachineGone)), eng::DelayTime::create(kFireworksWait),
        eng::DelayTime::create(kFireworksWait), eng::CallFunc::create([this] { DelayParticle(3, background, {0, 0}); }),
        eng::DelayTime::create(kNextWait),
        eng::CallFunc::create([this] { DelayParticle(2, nextItem, centreOf(nextItem)); }),
        eng::CallFunc::create([this] { TouchStatus(true); })));
}
