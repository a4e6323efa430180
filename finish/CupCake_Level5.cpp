// The frosting level's props, built from its layout table: the nozzle probe, the strip of
// frosting buttons with their lock badges, the cupcake with its empty frosting, the machine, the
// hidden frosting target and the hint hands; and the per-frame poll.
#include "finish/CupCake_Level5.h"

#include "engine/settings/Settings.h"
#include "shell/GameGlobals.h"

using namespace level5;
using cupcake::numberedImage;

// The strip back and the cup are null until their own rows are built, so the layout table must
// list them before the rows that hang on them. A row with a null parent is skipped.
eng::Node* CupCake_Level5::parentOf(Parent parent) {
    switch (parent) {
        case Parent::Layer: return this;
        case Parent::StripBack: return stripBack;
        case Parent::Cup: return cup;
    }
    return nullptr;
}

// The cast gives null for a node of another type, so the strip and the frosting timer, which are
// not sprites, are cast separately in their own cases.
void CupCake_Level5::keep(Keep what, eng::Node* node) {
    auto* sprite = dynamic_cast<eng::Sprite*>(node);
    switch (what) {
        case Keep::Probe: nozzleProbe = sprite; break;
        case Keep::StripBack: stripBack = sprite; break;
        case Keep::Strip: frostingStrip = dynamic_cast<eng::ScrollView*>(node); break;
        case Keep::Cup: cup = sprite; break;
        case Keep::Frosting: frosting = dynamic_cast<eng::ProgressTimer*>(node); break;
        case Keep::Machine: frostingMachine = sprite; break;
        case Keep::Target: frostingTarget = sprite; break;
        case Keep::Hand1: hintHand1 = sprite; break;
        case Keep::Hand2: hintHand2 = sprite; break;
        case Keep::None: break;
    }
}

// Builds the rows strictly in table order, as later rows may use props kept by earlier ones.
void CupCake_Level5::addSprites() {
    for (const Prop& row : kLayout) {
        switch (row.build) {
            case Build::Sprite: keep(row.keep, addProp(row)); break;
            case Build::Strip: addStrip(row); break;
            case Build::Frosting: addFrosting(row); break;
        }
        // The cake layers go on as soon as the cup exists, before any later row is built.
        if (row.keep == Keep::Cup && cup) {
            const cupcake::CupcakeLayers drawn = addCupcakeLayers(cup, SelctedCupCake);
            cupcakeLayers = drawn.layers;
            cupcakeRim = drawn.rim;
        }
    }
    // Hint hand 2 bobs from the start; only its visibility changes later.
    runHandBob(hintHand2);
}

eng::Sprite* CupCake_Level5::addProp(const Prop& row) {
    eng::Node* parent = parentOf(row.parent);
    if (!parent) return nullptr;
    auto sprite = eng::Sprite::create(row.image);
    if (!sprite) return nullptr;
    // Inside another prop, places and scales are in that prop's units and inherit its screen
    // scaling; applying scaleX or scaleMin here would scale them twice.
    if (row.parent != Parent::Layer) {
        sprite->setPosition(row.at.x, row.at.y);
        sprite->setScale(row.scale);
    } else if (row.units == Units::XY) {
        sprite->setPosition(designPointXY(row.at));
        sprite->setScale(row.scale * scaleX, row.scale * scaleY);
    } else {
        sprite->setPosition(designPoint(row.at));
        sprite->setScale(row.scale * scaleMin);
    }
    sprite->setVisible(row.shown);
    sprite->setRotation(row.rotation);
    parent->addChild(sprite, row.z);
    return sprite.get();
}

// The content size is the visible window and the inner container the wider area that scrolls
// through it.
void CupCake_Level5::addStrip(const Prop& row) {
    eng::Node* parent = parentOf(row.parent);
    if (!parent) return;
    auto strip = eng::ScrollView::create();
    strip->setDirection(eng::ScrollView::Direction::Horizontal);
    strip->setContentSize({kStripWidth, kStripHeight});
    strip->setInnerContainerSize({kStripInnerWidth, kStripInnerHeight});
    strip->setBounceEnabled(true);
    strip->setScrollBarEnabled(false);
    strip->setTouchEnabled(true);
    strip->setPosition(row.at.x, row.at.y);
    parent->addChild(strip, row.z);
    keep(row.keep, strip.get());

    for (int i = 1; i <= kFrostings; ++i) {
        auto button = eng::Button::create(numberedImage(kThumbImage, i));
        if (!button) continue;
        // Button 1 stands at the first place and button 3 two steps to its right. A button that
        // fails to load leaves its gap, so the rest keep their places and numbers.
        button->setPosition(kFirstButton.x + kButtonStep * (i - 1), kFirstButton.y);
        button->setScale(kButtonScale);
        // btnaction learns which frosting was clicked from this tag.
        button->setTag(i);
        button->setClickCallback([this](eng::Ref* sender) { btnaction(sender); });
        strip->addChild(button);
        frostingButtons[i - 1] = button.get();
        if (!isLocked(i)) continue;
        if (auto badge = eng::Button::create(kBadgeImage)) {
            // With touch off the badge claims nothing, so a tap on it reaches the button below,
            // which opens the video offer.
            badge->setTouchEnabled(false);
            badge->setPosition(kBadgeAt.x, kBadgeAt.y);
            button->addChild(badge, kBadgeZ);
            // Slots are counted by video item, not by frosting: item 11 goes to slot 0 and item 13
            // to slot 2, the order dropUnlockedBadges relies on.
            lockBadges[videoItemOf(i) - kFirstVideoItem] = badge.get();
        }
    }
}

// At 0 percent the frosting is present but shows nothing. It fills along its height from the
// bottom up, like the oven level's bake bar.
void CupCake_Level5::addFrosting(const Prop& row) {
    eng::Node* parent = parentOf(row.parent);
    if (!parent) return;
    auto image = eng::Sprite::create(row.image);
    auto timer = eng::ProgressTimer::create(image.get());
    if (!timer) return;
    timer->setType(eng::ProgressTimer::Type::Bar);
    timer->setBarChangeRate({0, 1});
    timer->setMidpoint({1, 0});
    timer->setPercentage(0);
    timer->setPosition(row.at.x, row.at.y);
    timer->setScale(row.scale);
    parent->addChild(timer, row.z);
    keep(row.keep, timer.get());
}

// The fill runs before the completion test, so a frosting that reaches 100 is completed in the
// same frame. At half a point a frame that takes 200 frames of holding.
void CupCake_Level5::checkSchedule(float dt) {
    LevelFrame::checkSchedule(dt);
    fill();
    // The percentage stays at 100 once full, so the tag is what keeps the completion from running
    // again every frame.
    if (frosting && frosting->getPercentage() >= 100 && frosting->getTag() != kFlagSet) {
        completeFill();
        return;  // the badges wait for the next frame
    }
    dropUnlockedBadges();
}

// Polls the saved settings, so a badge disappears without any message from the video code. Slot 2
// reads the key of item 13. The badge is hidden, not removed, so its pointer stays valid; slots
// without a badge are null and skipped.
void CupCake_Level5::dropUnlockedBadges() {
    for (int k = 0; k < kLockedFrostings; ++k) {
        eng::Button* badge = lockBadges[k];
        if (badge && eng::Settings::instance().getBool(settingKey(kKeyV4VC_PlayVideo, kFirstVideoItem + k)))
            badge->setVisible(false);
    }
}
