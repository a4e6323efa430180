// The flavour level's props, its per-frame lock badges and the timeline callbacks that advance a
// bowl: bottle closed, spoon in, bowl finished and exchanged, bowl reset, Next button.
#include "levels/CupCake_Level3.h"

#include <string>

#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/settings/Settings.h"
#include "shell/GameGlobals.h"

using namespace level3;

namespace {

// Half the unscaled size, in the node's own space: a child placed there sits in the middle
// whatever scale the node has.
eng::Vec2 centreOf(const eng::Node* node) {
    const eng::Size& s = node->getContentSize();
    return {s.width / 2, s.height / 2};
}

}  // namespace

// Returns null if the sprite could not be made, so callers test the result before adding children.
// The pointer stays valid because the layer holds the sprite.
eng::Sprite* CupCake_Level3::addProp(const Prop& row) {
    auto sprite = eng::Sprite::create(row.image);
    if (!sprite) return nullptr;
    sprite->setPosition(designPoint(row.at));
    // With `xy` the prop stretches with the screen on each axis: the pour zone gets 2 x scaleX by
    // 1.5 x scaleY. Otherwise one factor keeps the picture's proportions.
    if (row.xy)
        sprite->setScale(row.sx * scaleX, row.sy * scaleY);
    else
        sprite->setScale(row.sx * scaleMin);
    sprite->setVisible(row.visible);
    if (row.tag != kNoTag) sprite->setTag(row.tag);
    addChild(sprite, row.z);
    return sprite.get();
}

// Props at the same z are drawn in the order they are added, so the order here is part of the
// picture: bottles, bowl, spoon, then the bowl's front, which covers the part of the spoon inside
// the bowl.
void CupCake_Level3::addSprites() {
    pourZone = addProp(kPourZone);
    stirZone = addProp(kStirZone);
    probe = addProp(kProbe);
    hintHand1 = addHintHand({0, 0}, 0, kHintZ);

    for (int i = 0; i < kBottles; ++i) {
        const int flavour = i + 1;
        auto bottle = eng::Sprite::create(flavourImage("screen3_bottle_flavor%d.png", flavour));
        // A bottle that cannot be made leaves its slot null, and its badge, overlay and cover are
        // left out with it.
        if (!bottle) continue;
        bottle->setPosition(designPoint({kBottleX[i], kBottleY}));
        bottle->setScale(scaleMin);
        bottle->setTag(flavour);
        addChild(bottle, 0);
        bottles[i] = bottle.get();
        // Flavours 1, 3 and 5 have i = 0, 2 and 4, so i / 2 gives badge slots 0, 1 and 2.
        if (flavour % 2 == 1) {
            if (auto badge = eng::Button::create("get_free.png")) {
                // The button serves as a picture here; it does not react to touches itself.
                badge->setTouchEnabled(false);
                badge->setPosition(kBadgeAt.x, kBadgeAt.y);
                badge->setScale(kBadgeScale);
                bottle->addChild(badge, kBadgeZ);
                lockBadges[i / 2] = badge.get();
            }
        }
        if (auto overlay = eng::Sprite::create(flavourImage("screen3_bottle_flavor%d_2.png", flavour))) {
            overlay->setPosition(centreOf(bottle));
            overlay->setVisible(false);
            bottle->addChild(overlay, 0);
            openOverlays[i] = overlay.get();
        }
        if (auto cover = eng::Sprite::create("bottle_black.png")) {
            cover->setPosition(centreOf(bottle));
            cover->setVisible(false);
            cover->setOpacity(200);
            bottle->addChild(cover, 0);
            blackCovers[i] = cover.get();
        }
    }

    bowl = addProp(kBowl);
    // Bowl, grid node, inside and batter are nested, so moving the bowl carries them all and an
    // effect on the grid node reaches both inside and batter.
    if (bowl) {
        auto grid = eng::GridNode::create();
        grid->setPosition(0, 0);
        bowl->addChild(grid, 0);
        gridNode = grid.get();
        if (auto inside = eng::Sprite::create("screen3_bowl2.png")) {
            inside->setPosition(centreOf(bowl));
            grid->addChild(inside, 0);
            bowlInside = inside.get();
        }
    }
    spoon = addProp(kSpoon);
    if (spoon) {
        spoon->setRotation(kSpoonRotation);
        // Position and rotation refer to this point of the spoon, towards its upper right, and not
        // to its middle.
        spoon->setAnchorPoint({kSpoonAnchor, kSpoonAnchor});
    }
    if (bowlInside) {
        if (auto b = eng::Sprite::create("screen3_flavor1_1.png")) {
            b->setPosition(centreOf(bowl));
            // Scale 0 is the empty bowl; DelayTask(3) returns the batter to it for each new bowl.
            b->setScale(0);
            bowlInside->addChild(b, 0);
            batter = b.get();
        }
    }
    bowlFront = addProp(kBowlFront);
    dropTexture = addProp(kDrop);

    ArrowMove(hintHand1, designPoint(kHintBottles), kHintRotation, 1);
}

// Flavours count from 1 and slots from 0. Anything outside 1 to 6 gives null, including the 0 that
// currentFlavour starts with.
eng::Sprite* CupCake_Level3::bottleOf(int flavour) const {
    return flavour >= 1 && flavour <= kBottles ? bottles[flavour - 1] : nullptr;
}

void CupCake_Level3::checkSchedule(float dt) {
    LevelFrame::checkSchedule(dt);
    // The setting is polled each frame, so a badge goes soon after its item is unlocked without
    // any message to this level. Item 3, for example, is slot 2, the badge on bottle 5.
    for (int item = 1; item <= kLockedItems; ++item) {
        eng::Button* badge = lockBadges[item - 1];
        if (badge && eng::Settings::instance().getBool(settingKey(kKeyV4VC_PlayVideo, item))) badge->setVisible(false);
    }
}

// The bottles go first so that one of them may also be listed in `others`: its own z then replaces
// the common one.
void CupCake_Level3::restack(int bottlesZ, std::initializer_list<std::pair<eng::Node*, int>> others) {
    for (eng::Sprite* b : bottles)
        if (b) b->setLocalZOrder(bottlesZ);
    for (const auto& [node, z] : others)
        if (node) node->setLocalZOrder(z);
}

void CupCake_Level3::DelaySound(int n) {
    if (n == 99) eng::AudioEngine::instance().stopAllEffects();
}

void CupCake_Level3::DelayTask(int n) {
    switch (n) {
        case 1:  // the carried or poured bottle closes
            if (eng::Sprite* bottle = bottleOf(currentFlavour)) {
                bottle->setTexture(flavourImage("screen3_bottle_flavor%d.png", currentFlavour));
                // The index is in range because bottleOf returned a bottle for this flavour.
                if (openOverlays[currentFlavour - 1]) openOverlays[currentFlavour - 1]->setVisible(false);
            }
            break;
        case 2:  // the spoon slides in from the right
            if (spoon) spoon->runAction(eng::MoveTo::create(0.5f, designPoint(kSpoonRest)));
            break;
        case 3:  // the bowl, off-screen, is made ready for the next pour
            // Back to waiting for a pour. exchangeBowls reads this after the slide-in to learn
            // whether a bottle was poured meanwhile.
            bowlStage = 0;
            if (probe) probe->setTag(0);
            if (spoon) {
                spoon->setTexture("screen3_spoon.png");
                spoon->setTag(0);
            }
            // The batter keeps its last image until the next pour sets a new one.
            if (batter) batter->setScale(0);
            stirCount = 0;
            break;
        case 15:  // the Next button, with its sparkle and a praise voice
            if (!nextItem) break;
            nextItem->setEnabled(true);
            nextItem->runAction(eng::Sequence::create(
                eng::Show::create(),
                eng::CallFunc::create([this] { DelayParticle(2, nextItem, centreOf(nextItem)); }),
                eng::CallFunc::create([this] { onFeedBackSound(); })));
            break;
        default: break;
    }
}

// Clears the play state at once and leaves the movement to actions. heldTool becomes 0 and not -1,
// so the finger still on the screen picks nothing up until it is lifted.
void CupCake_Level3::finishBowl() {
    eng::AudioEngine::instance().stopAllEffects();
    // The burst and its praise voice come on the next frame.
    runAction(eng::Sequence::create(eng::CallFunc::create([this] { DelayParticle(1, bowl, centreOf(bowl)); })));
    if (probe) probe->setTag(1);
    ++bowlsDone;
    heldTool = 0;
    if (gridNode) gridNode->stopAllActions();

    if (spoon) {
        auto toRest = eng::MoveTo::create(0.25f, designPoint(kSpoonRest));
        auto away = eng::MoveTo::create(0.25f, designPoint(kSpoonAway));
        // After the first bowl the Next button comes 1 s later: 0.25 s to the rest place, 0.25 s
        // away and a 0.5 s pause. Later bowls just send the spoon off.
        if (!nextShown) {
            nextShown = true;
            spoon->runAction(eng::Sequence::create(toRest, away, eng::DelayTime::create(0.5f),
                                                   eng::CallFunc::create([this] { DelayTask(15); })));
        } else {
            spoon->runAction(eng::Sequence::create(toRest, away));
        }
    }

    // Bowls 1 to 5 are exchanged. The sixth stays where it is, and the Next button's sparkle and
    // voice are played again.
    if (bowlsDone >= kBottles) {
        DelayTask(15);
        return;
    }
    exchangeBowls();
}

void CupCake_Level3::exchangeBowls() {
    // The full bowl leaves to the right; the reset happens off-screen and an empty bowl comes in
    // from the left. The bowl front travels with it.
    if (bowl) {
        // The bowl waits until 0.5 s, is out at 1 s and home at 1.5 s. The reset comes at 1 s,
        // when the spoon, gone since 0.5 s, can change its image unseen as well. Place jumps to
        // the left side, so the bowl does not cross the screen backwards.
        bowl->runAction(eng::Sequence::create(
            eng::DelayTime::create(0.5f), eng::MoveTo::create(0.5f, designPoint(kBowlOut)),
            eng::CallFunc::create([this] { DelayTask(3); }), eng::Place::create(designPoint(kBowlIn)),
            eng::MoveTo::create(0.5f, designPoint(kBowlHome)),
            eng::CallFunc::create([this] { ArrowMove(hintHand1, designPoint(kHintBottles), kHintRotation, 1); }),
            eng::CallFunc::create([this] {
                // A bottle poured during the slide-in holds input off until its own pour ends.
                if (bowlStage == 0) TouchStatus(true);
            })));
    }
    // The front is the bowl's sibling, not its child, so it needs its own copy of the journey. The
    // bowl's extra callbacks take no time; the delays and moves must stay equal in both, or the
    // rim would part from the bowl.
    if (bowlFront) {
        bowlFront->runAction(eng::Sequence::create(
            eng::DelayTime::create(0.5f), eng::MoveTo::create(0.5f, designPoint(kBowlOut)),
            eng::Place::create(designPoint(kBowlIn)), eng::MoveTo::create(0.5f, designPoint(kBowlHome))));
    }
}
