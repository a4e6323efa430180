// The oven level's props (detectors, tables, hint hand, tray with its cups, oven, note) and its
// timelines: the start, the tray settling inside the oven, the cakes rising, the end of the bake.
#include "finish/CupCake_Level4_1.h"

#include "engine/actions/Actions.h"
#include "shell/GameGlobals.h"

using namespace level4_1;
using cupcake::numberedImage;

namespace {

// Content size ignores the node's own scale, so the result is in the node's own space, ready to
// use as a child's position: a liquid stays centred in a cup scaled 0.5 by 0.4.
eng::Vec2 centreOf(const eng::Node* node) {
    const eng::Size& s = node->getContentSize();
    return {s.width / 2, s.height / 2};
}

// A sprite of `image` on `parent` at `at` (its unscaled space), scaled (sx, sy), at z.
eng::Sprite* addChildSprite(eng::Node* parent, const std::string& image, eng::Vec2 at, float sx, float sy, int z) {
    // A null parent yields null instead of a crash, so addOven can pass ovenBase on without
    // checking whether its image loaded.
    if (!parent) return nullptr;
    auto sprite = eng::Sprite::create(image);
    if (!sprite) return nullptr;
    sprite->setPosition(at);
    sprite->setScale(sx, sy);
    parent->addChild(sprite, z);
    return sprite.get();
}

}  // namespace

eng::Sprite* CupCake_Level4_1::addLayerSprite(const char* image, eng::Vec2 at, float sx, float sy, int z) {
    return addChildSprite(this, image, at, sx, sy, z);
}

// Builds every prop and only then starts the timeline. Any sprite may come back null, so later
// code checks the members before use.
void CupCake_Level4_1::addSprites() {
    ovenZone = addLayerSprite("detect_hotizontal.png", designPoint(kOvenZoneAt), kOvenZoneScale * scaleX,
                              kOvenZoneScale * scaleY, kDetectorZ);
    trayProbe = addLayerSprite("detectSpr_img.png", designPoint(kProbeAt), scaleX, scaleY, kDetectorZ);
    // The detectors are never shown; carryTray compares their bounding boxes, which need position
    // and scale but no visibility.
    for (eng::Sprite* detector : {ovenZone, trayProbe}) {
        if (!detector) continue;
        detector->setTag(0);
        detector->setVisible(false);
    }
    for (auto [image, at] : {std::pair{"scene_bg_table.png", kBackTableAt}, std::pair{"scene_bg_table1.png", kFrontTableAt}})
        if (eng::Sprite* table = addLayerSprite(image, designPoint(at), scaleMin, scaleMin, 0)) table->setTag(0);
    hintHand1 = addHintHand({0, 0}, 0, kHintZ);
    addTray();
    addOven();

    // Scale 0 keeps the note unseen through the bake, until bakeDone grows it to scaleMin. Its
    // height follows scaleY, unlike designPoint, which uses scaleMin for y.
    chooseNote = addLayerSprite("choose_note.png", {kNoteStart.x * scaleX, kNoteStart.y * scaleY}, 0, 0, 0);
    if (chooseNote) {
        // The first move brings the note down from 1500 to 900 while its scale is still 0; after
        // that it swings between 880 and 900. The bob changes position only, so the later ScaleTo
        // can run beside it.
        chooseNote->runAction(eng::RepeatForever::create(
            eng::Sequence::create(eng::MoveTo::create(kNoteBobTime, {kNoteStart.x * scaleX, kNoteHigh * scaleY}),
                                  eng::MoveTo::create(kNoteBobTime, {kNoteStart.x * scaleX, kNoteLow * scaleY}))));
    }
    // Must come last: startLevel puts actions on the tray parts and doors, and would skip any that
    // did not exist yet.
    DelayTask(kStart);
}

// The three parts share one position and scale, so equal moves keep them aligned. The cups hang on
// the middle part and travel and shrink with it; without that part there are no cups to choose.
void CupCake_Level4_1::addTray() {
    const eng::Vec2 start = designPoint(kTrayStart);
    trayBack = addLayerSprite("mold_part3.png", start, scaleMin, scaleMin, 0);
    trayMiddle = addLayerSprite("mold_part2.png", start, scaleMin, scaleMin, 0);
    trayFront = addLayerSprite("mold_part1.png", start, scaleMin, scaleMin, 0);
    if (!trayMiddle) return;
    for (int c = 0; c < kCups; ++c) {
        const Cup& row = kCupTable[c];
        // A cup whose image fails leaves its slots null, and the other cups keep their numbers.
        eng::Sprite* cup = addChildSprite(trayMiddle, "cup1.png", {row.at.x, row.at.y}, kCupScaleX, kCupScaleY, row.z);
        if (cup) {
            cup->setTag(c + 1);
            cups[c] = cup;
            // Before and during the bake a cup shows its top layer's flavour only.
            const int top = cupcake::cupArray(c + 1)[kTopLayer];
            // As a child of the cup the liquid takes on the cup's scale, so its own scale of 1
            // means full size in the cup. cakesRise animates that same scale.
            liquids[c] = addChildSprite(cup, numberedImage("cup_liquid%d.png", top), centreOf(cup), 1, 1, 0);
            if (liquids[c]) liquids[c]->setTag(c + 1);
        }
        // The area belongs to the tray's middle part rather than to the cup, so its bounding box
        // is in the same space as trayPoint. It stays hidden and serves only cupUnderTouch.
        eng::Sprite* area = addChildSprite(trayMiddle, "detectDiff.png", {row.area.x, row.area.y}, kAreaScaleX,
                                           kAreaScaleY, kAreaZ);
        if (area) {
            area->setVisible(false);
            area->setOpacity(kAreaOpacity);
            cupAreas[c] = area;
        }
    }
}

// Both doors have the oven's place and scale, so opening or closing is just a swap of visibility.
// The closed door shows first and startLevel swaps them.
void CupCake_Level4_1::addOven() {
    const eng::Vec2 at = designPoint(kOvenAt);
    const float scale = kOvenScale * scaleMin;
    ovenBase = addLayerSprite("oven_base.png", at, scale, scale, 0);
    openDoor = addLayerSprite("oven_door_open.png", at, scale, scale, 0);
    closedDoor = addLayerSprite("oven_door_closed.png", at, scale, scale, 0);
    if (openDoor) {
        // Tag 0 means the player has not closed the door yet; onTouchesBegan requires it and
        // closeDoor sets it to 1.
        openDoor->setTag(0);
        openDoor->setVisible(false);
    }
    if (closedDoor) {
        closedDoor->setTag(0);
        // The window is a child of the closed door, so it moves and hides with that door.
        ovenWindow = addChildSprite(closedDoor, "oven_door1.png", centreOf(closedDoor), 1, 1, kWindowZ);
        if (ovenWindow) ovenWindow->setVisible(false);
    }
    // Being a child of the base, the button leaves with the oven, and its hit test needs the touch
    // in oven space (ovenPoint).
    ovenButton = addChildSprite(ovenBase, "oven_button.png", {kOvenButtonAt.x, kOvenButtonAt.y}, 1, 1, 0);
    if (ovenButton) ovenButton->setTag(0);
}

void CupCake_Level4_1::setTrayZ(int z) {
    for (eng::Sprite* part : trayParts())
        if (part) part->setLocalZOrder(z);
}

void CupCake_Level4_1::setOvenZ(int ovenZ, int doorZ) {
    if (ovenBase) ovenBase->setLocalZOrder(ovenZ);
    for (eng::Sprite* door : {openDoor, closedDoor})
        if (door) door->setLocalZOrder(doorZ);
}

// The numbers are not in time order: startBake schedules 5 at 2 s and 3 at 8 s. Any other number,
// 4 included, does nothing.
void CupCake_Level4_1::DelayTask(int n) {
    switch (n) {
        case kStart: startLevel(); break;
        case kTrayInside: trayInside(); break;
        case kBakeDone: bakeDone(); break;
        case kCakesRise: cakesRise(); break;
        default: break;
    }
}

// Input is off while the tray slides in for 1.0 s. The doors swap at 1.2 s, and the open door's
// sequence then places the hint and turns input on, so the tray is at rest before it can be
// grabbed.
void CupCake_Level4_1::startLevel() {
    TouchStatus(false);
    for (eng::Sprite* part : trayParts())
        if (part) part->runAction(eng::MoveTo::create(kTrayEntryTime, designPoint(kTrayOnTable)));
    if (closedDoor)
        closedDoor->runAction(eng::Sequence::create(eng::DelayTime::create(kDoorSwapDelay), eng::Hide::create()));
    if (openDoor)
        openDoor->runAction(eng::Sequence::create(
            eng::DelayTime::create(kDoorSwapDelay), eng::Show::create(),
            eng::CallFunc::create([this] { ArrowMove(hintHand1, designPoint(kHintTray), kHintRotation, 2); }),
            eng::CallFunc::create([this] { TouchStatus(true); })));
}

void CupCake_Level4_1::trayInside() {
    // The tray now lies inside the oven, behind the door images.
    if (ovenBase) ovenBase->setLocalZOrder(kOvenZBaking);
    // Oven 1, tray 2, doors 3. This runs 0.7 s into the 1.0 s jump, past the top of the arc, so
    // the tray is over the oven on the way up and behind the doors as it settles.
    setTrayZ(kTrayZBaking);
    for (eng::Sprite* door : {openDoor, closedDoor})
        if (door) door->setLocalZOrder(kDoorZBaking);
}

// Starts 2 s into the bake and takes 6 s, so the cakes reach full size just as the 8 s bake ends.
// Only the texture changes; the sprite keeps its place, tag and parent.
void CupCake_Level4_1::cakesRise() {
    for (int c = 0; c < kCups; ++c) {
        eng::Sprite* liquid = liquids[c];
        if (!liquid) continue;
        liquid->setTexture(numberedImage(cupcake::kCakeImage, cupcake::cupArray(c + 1)[kTopLayer]));
        liquid->setScale(kRiseFrom);
        liquid->runAction(eng::ScaleTo::create(kRiseTime, kRiseTo));
    }
}

// All delays count from here: the tray lands at 1.0 s, the doors swap at 1.2 s, the oven leaves
// from 1.5 to 2.5 s, and the note grows from 2.5 to 3.0 s.
void CupCake_Level4_1::bakeDone() {
    // Hidden on its own as well, because the closed door is shown again at 1.2 s and would bring
    // the flickering window back with it.
    if (ovenWindow) ovenWindow->setVisible(false);
    if (closedDoor) closedDoor->setVisible(false);
    if (openDoor) openDoor->setVisible(true);
    // Oven and doors go back to 1 and the tray to 5, so the tray jumps out in front of the doors.
    setOvenZ(kOvenZCarried, kOvenZCarried);
    setTrayZ(kTrayZCarried);

    for (eng::Sprite* part : trayParts()) {
        if (!part) continue;
        // Created anew for each part, since a running action belongs to one target.
        auto out = eng::Spawn::create(
            eng::JumpTo::create(kTrayJumpTime, designPoint(kTrayOnTable), kTrayOutHeight * scaleMin, 1),
            eng::ScaleTo::create(kTrayJumpTime, scaleMin));
        // One part carries the callback so that it runs once. ovenStep is already 3, so a cup can
        // be chosen from the landing on, before the note has appeared.
        if (part == trayBack)
            part->runAction(eng::Sequence::create(out, eng::CallFunc::create([this] { TouchStatus(true); })));
        else
            part->runAction(out);
    }
    if (closedDoor)
        closedDoor->runAction(eng::Sequence::create(eng::DelayTime::create(kDoorSwapDelay), eng::Show::create()));
    if (openDoor)
        openDoor->runAction(eng::Sequence::create(eng::DelayTime::create(kDoorSwapDelay), eng::Hide::create()));
    // The oven, with its button, and its closed door leave to the right.
    for (eng::Sprite* leaving : {ovenBase, closedDoor})
        if (leaving)
            leaving->runAction(eng::Sequence::create(eng::DelayTime::create(kOvenLeaveDelay),
                                                     eng::MoveTo::create(kOvenLeaveTime, designPoint(kOvenGone))));
    // This runs alongside the endless bob started in addSprites, which has long since brought the
    // note to its height.
    if (chooseNote)
        chooseNote->runAction(eng::Sequence::create(eng::DelayTime::create(kNoteDelay),
                                                    eng::ScaleTo::create(kNoteGrowTime, scaleMin),
                                                    eng::CallFunc::create([this] { TouchStatus(true); })));
}
