// The bowl level's touch handlers and the chains a drop starts: the pours (flour, sugar, soda,
// vanilla, water), the butter drop and the egg cracks. Each chain is a few action sequences on
// different nodes that run side by side; the one on the bowl's layer ends in ToolEntry.
#include "engine/actions/Actions.h"
#include "engine/scene/Director.h"
#include "engine/system/Log.h"
#include "levels/CupCake_Level1.h"

namespace {

using L = CupCake_Level1;
using Slot = eng::Sprite* L::*;
using StreamSlot = eng::ParticleSystem* L::*;

// A pour, by tool step: the stream and when it starts (d) with which sound, the heap it empties
// from the ingredient bowl, the bowl layer that grows and to what scale, and the pour spot
// (x scaleX, y scaleMin + slackY).
struct Pour {
    int step;
    StreamSlot stream;
    float delay;
    int sound;
    Slot heap;
    Slot layer;
    float grow;
    float spotX, spotY;
};
// clang-format off
constexpr Pour kPours[] = {
    {1, &L::flourStream,   0.6f, 1, nullptr,        &L::flourLayer,   1,    427, 513},
    {2, &L::sugarStream,   0.6f, 1, &L::sugarHeap,   &L::sugarLayer,   0.6f, 279, 577},
    {3, &L::sodaStream,    0.6f, 1, &L::sodaHeap,    &L::sodaLayer,    0.6f, 365, 490},
    {5, &L::vanillaStream, 0.7f, 1, &L::vanillaHeap, &L::vanillaLayer, 1,    333, 553},
    {7, &L::waterStream,   0.5f, 3, nullptr,        &L::waterLayer,   1,    398, 568},
};
// clang-format on
constexpr float kTilt = -50;
constexpr float kPourTime = 5;

const Pour* pourOf(int step) {
    for (const Pour& p : kPours)
        if (p.step == step) return &p;
    return nullptr;
}

// The egg pair's images while held.
constexpr const char* kEggHeld[2] = {"scene1_egg1_2.png", "scene1_egg2_2.png"};
constexpr const char* kEggCrackFrames[] = {"scne1_egg_ani1.png", "scne1_egg_ani2.png", "scne1_egg_ani3.png",
                                           "scne1_egg_ani4.png", "scne1_egg_ani5.png", "scne1_egg_ani6.png"};
constexpr int kEggStep = 6;
constexpr int kJugStep = 7;
constexpr int kButterStep = 4;

eng::Vec2 glPoint(const std::vector<eng::Touch*>& touches) {
    return eng::Director::getInstance()->convertToGL(touches.front()->getLocationInView());
}

}  // namespace

void CupCake_Level1::onTouchesBegan(const std::vector<eng::Touch*>& touches, eng::Event*) {
    if (touches.empty()) return;
    const eng::Vec2 p = convertToNodeSpace(glPoint(touches));
    for (eng::Sprite* tool : {flourBag, ingredientBowl, plate, jug}) {
        if (tool && tool->getTag() == 10 && tool->getBoundingBox().containsPoint(p)) {
            ToolTapCommon();
            break;
        }
    }
    eggInHand = false;
    if (!plate || plate->getTag() != 10) return;
    for (int n = 1; n <= 2; ++n) {
        eng::Sprite* e = egg(n);
        if (!e || !e->getBoundingBox().containsPoint(p)) continue;
        ToolTapCommon();
        selectedEgg = n;
        eggInHand = true;
        e->setTexture(kEggHeld[n - 1]);
        break;
    }
}

void CupCake_Level1::onTouchesMoved(const std::vector<eng::Touch*>& touches, eng::Event*) {
    if (touches.empty() || draggingFlag != 1) return;
    eng::Sprite* tool = draggedTool();
    if (!tool || !dropZone) return;
    tool->setPosition(convertToNodeSpace(glPoint(touches)));
    // A tool is ready while armed; an egg while not yet cracked.
    const bool ready = toolStep == kEggStep ? tool->getTag() != 10 : tool->getTag() == 10;
    if (ready && tool->getBoundingBox().intersectsRect(dropZone->getBoundingBox())) drop(tool);
}

void CupCake_Level1::onTouchesEnded(const std::vector<eng::Touch*>& touches, eng::Event*) {
    if (touches.empty()) return;
    const eng::Vec2 gl = glPoint(touches);
    const eng::Vec2 p = convertToNodeSpace(gl);
    eng::log("Move: X= %f  and  Y=%f", p.x, p.y);
    const eng::Vec2 inBowl = ingredientBowl ? ingredientBowl->convertToNodeSpace(gl) : eng::Vec2{};
    eng::log("temploc loc: X= %f  and  Y=%f", inBowl.x, inBowl.y);
    if (draggingFlag == 1) letGo();
}

void CupCake_Level1::releaseHeldTool() {
    if (draggingFlag == 1) letGo();
}

void CupCake_Level1::letGo() {
    TouchStatus(false);
    draggingFlag = 0;
    if (hintHand2) hintHand2->setVisible(false);
    sendBack(draggedTool());
    eggInHand = false;
}

void CupCake_Level1::sendBack(eng::Sprite* tool) {
    auto rearm = eng::CallFunc::create([this] { HandIndication(); });
    if (!tool) {
        // A touch on the egg plate beside the eggs held nothing: just arm the plate again.
        HandIndication();
        return;
    }
    if (toolStep == kEggStep) {
        tool->runAction(eng::Sequence::create(eng::MoveTo::create(0.5f, homeOf(tool)),
                                              eng::CallFunc::create([this] { changeTexture(4); }), rearm));
    } else {
        tool->runAction(eng::Sequence::create(eng::MoveTo::create(0.5f, homeOf(tool)), rearm));
    }
}

void CupCake_Level1::drop(eng::Sprite* tool) {
    if (toolStep == kEggStep) {
        plate->setTag(9);
        tool->setTag(10);
    } else {
        tool->setTag(9);
    }
    TouchStatus(false);
    draggingFlag = 0;
    if (hintHand2) hintHand2->setVisible(false);
    if (toolStep == kButterStep)
        startButter();
    else if (toolStep == kEggStep)
        startEgg(selectedEgg);
    else
        startPour();
    eggInHand = false;
}

void CupCake_Level1::startPour() {
    const Pour* pour = pourOf(toolStep);
    eng::Sprite* tool = draggedTool();
    if (!pour || !tool) return;
    const bool water = toolStep == kJugStep;
    if (water) {
        tool->setTexture("scene1_jug1.png");
        if (auto stream = eng::ParticleSystem::create("waterjug.plist")) {
            stream->setPosition(20, 271);
            stream->setRotation(50);
            stream->setVisible(false);
            tool->addChild(stream);
            waterStream = stream.get();
        }
    }

    // 1. The tool tilts over the bowl, pours, tilts back and goes home (the jug then leaves).
    eng::ActionList tilt;
    tilt.emplace_back(eng::Place::create(pourPoint(pour->spotX, pour->spotY)));
    tilt.emplace_back(eng::RotateTo::create(0.5f, kTilt));
    tilt.emplace_back(eng::DelayTime::create(5.2f));
    tilt.emplace_back(eng::RotateTo::create(0.2f, 0));
    if (water) {
        tilt.emplace_back(eng::CallFunc::create([this] { changeTexture(5); }));
        tilt.emplace_back(eng::MoveTo::create(0.5f, homeOf(tool)));
        tilt.emplace_back(eng::DelayTime::create(0.5f));
        tilt.emplace_back(eng::MoveTo::create(0.5f, xy(1369, 318)));
    } else {
        tilt.emplace_back(eng::MoveTo::create(0.5f, homeOf(tool)));
    }
    tool->runAction(eng::Sequence::create(std::move(tilt)));

    // 2. The stream runs for the pour, with its sound; the heap in the ingredient bowl empties.
    const float d = pour->delay;
    if (eng::ParticleSystem* stream = this->*pour->stream) {
        const int k = pour->sound;
        stream->runAction(eng::Sequence::create(
            eng::DelayTime::create(d), eng::Show::create(), eng::CallFunc::create([this, k] { DelaySound(k); }),
            eng::DelayTime::create(kPourTime), eng::Hide::create(),
            eng::CallFunc::create([this] { DelaySound(99); })));
    }
    if (pour->heap) {
        if (eng::Sprite* heap = this->*pour->heap)
            heap->runAction(eng::Sequence::create(eng::DelayTime::create(d), eng::ScaleTo::create(kPourTime, 0)));
    }

    // 3. The bowl fills, praise, the next tool; after the water the fireworks and the hand-off.
    eng::Sprite* layer = this->*pour->layer;
    if (!layer) return;
    eng::ActionList fill;
    fill.emplace_back(eng::DelayTime::create(d));
    fill.emplace_back(eng::ScaleTo::create(kPourTime, pour->grow));
    fill.emplace_back(eng::DelayTime::create(0.5f));
    fill.emplace_back(eng::CallFunc::create([this] { DelayParticle(1, bowlFront, bowlFrontCentre()); }));
    fill.emplace_back(eng::DelayTime::create(1));
    fill.emplace_back(eng::CallFunc::create([this] { ToolEntry(); }));
    if (water) {
        fill.emplace_back(eng::DelayTime::create(0.5f));
        fill.emplace_back(eng::CallFunc::create([this] { DelayParticle(3, background, {}); }));
        fill.emplace_back(eng::DelayTime::create(1.1f));
        fill.emplace_back(eng::CallFunc::create([this] { Next_Wait(1); }));
    }
    layer->runAction(eng::Sequence::create(std::move(fill)));
}

void CupCake_Level1::startButter() {
    // 1. The plate tips the butter over the bowl and goes home.
    plate->runAction(eng::Sequence::create(eng::Place::create(pourPoint(372, 462)), eng::RotateTo::create(0.5f, kTilt),
                                           eng::DelayTime::create(1.1f), eng::RotateTo::create(0.2f, 0),
                                           eng::MoveTo::create(0.5f, homeOf(plate))));
    // 2. The butter slides off the plate ...
    if (plateButter)
        plateButter->runAction(eng::Sequence::create(eng::DelayTime::create(0.6f),
                                                     eng::CallFunc::create([this] { DelaySound(2); }),
                                                     eng::MoveTo::create(0.5f, {-40, 87}), eng::Hide::create()));
    // 3. ... and lands in the bowl.
    if (butterInBowl)
        butterInBowl->runAction(eng::Sequence::create(
            eng::DelayTime::create(1.1f), eng::Show::create(), eng::MoveTo::create(0.5f, {193, 188}),
            eng::RotateTo::create(0, 0), eng::DelayTime::create(0.5f),
            eng::CallFunc::create([this] { DelayParticle(1, bowlFront, bowlFrontCentre()); }),
            eng::DelayTime::create(1), eng::CallFunc::create([this] { ToolEntry(); })));
}

void CupCake_Level1::startEgg(int n) {
    eng::Sprite* e = egg(n);
    if (!e) return;
    // 1. The egg knocks on the rim, hops along it and falls into the bowl.
    const eng::Vec2 rim = pourPoint(313, 417);
    e->runAction(eng::Sequence::create(eng::MoveTo::create(0.25f, n == 1 ? pourPoint(319, 414) : rim),
                                       eng::CallFunc::create([this] { DelaySound(4); }),
                                       eng::JumpTo::create(1, rim, 20 * scaleMin, 2),
                                       eng::MoveTo::create(0.5f, pourPoint(181, 552)), eng::Hide::create()));
    // 2. It cracks open in the bowl.
    if (eng::Sprite* inBowl = n == 1 ? bowlEgg1 : bowlEgg2)
        inBowl->runAction(eng::Sequence::create(
            eng::DelayTime::create(1.75f), eng::Show::create(),
            eng::Animate::create(std::vector<std::string>(std::begin(kEggCrackFrames), std::end(kEggCrackFrames)),
                                 0.2f)));
    // 3. Both eggs in: praise and the next tool; otherwise the plate is armed for the other egg.
    ++eggsCracked;
    if (eggsCracked == 2) {
        runAction(eng::Sequence::create(eng::DelayTime::create(1.75f),
                                        eng::CallFunc::create([this] { DelayParticle(1, bowlFront, bowlFrontCentre()); }),
                                        eng::DelayTime::create(1), eng::CallFunc::create([this] { ToolEntry(); })));
    } else {
        runAction(eng::Sequence::create(eng::DelayTime::create(1.75f),
                                        eng::CallFunc::create([this] { HandIndication(); })));
    }
}
