// The decorating level's build (the frosted cupcake, the item panel with the horns' list, the
// category buttons, the hint hand, and the photograph's capture texture and bite mask), its
// entrance, the input switch and the per-frame poll.
#include "finish/CupCake_Level6.h"

#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "shell/ActionPatterns.h"
#include "shell/GameGlobals.h"

using namespace level6;
using cupcake::numberedImage;

eng::Sprite* CupCake_Level6::addCupChild(const std::string& image, level::Point at, int z) {
    if (!cup) return nullptr;
    auto sprite = eng::Sprite::create(image);
    if (!sprite) return nullptr;
    sprite->setPosition(at.x, at.y);
    cup->addChild(sprite, z);
    return sprite.get();
}

void CupCake_Level6::addSprites() {
    addCupcake();
    addPanel();
    addCategoryButtons();
    hintHand1 = addHintHand({0, 0}, 0, kHintZ);
    if (hintHand1) hintHand1->setGlobalZOrder(kHintGlobalZ);
    addEatingNodes();
}

void CupCake_Level6::addCupcake() {
    auto cupSprite = eng::Sprite::create(kCupImage);
    if (!cupSprite) return;
    cupSprite->setPosition(xMinSlack(kCupAt));
    cupSprite->setScale(scaleMin);
    addChild(cupSprite, 0);
    cup = cupSprite.get();

    const cupcake::CupcakeLayers drawn = addCupcakeLayers(cup, SelctedCupCake);
    cupcakeLayers = drawn.layers;
    cupcakeRim = drawn.rim;
    // Added after the rim at the rim's z, so it lies over the rim.
    frosting = addCupChild(numberedImage(kFrostingImage, SelectedFrost), kFrostingAt, kFrostingZ);

    earSprite = addCupChild(numberedImage(kEarImage, kFirstEar), kEarAt, kEarZ);
    if (earSprite) {
        earSprite->setVisible(false);
        earSprite->setTag(kEar.tag);
        decorations.push_back(earSprite);
    }
    frostingProbe = addCupChild(kProbeImage, kProbeAt, kProbeZ);
    if (frostingProbe) {
        frostingProbe->setScale(kProbeScale);
        frostingProbe->setVisible(false);
    }
}

void CupCake_Level6::addPanel() {
    auto panel = eng::Sprite::create(kPanelImage);
    if (!panel) return;
    panel->setPosition(xy(kPanelStart));
    panel->setScale(scaleMin);
    panel->setTag(0);
    addChild(panel, kPanelZ);
    itemPanel = panel.get();

    // The panel's image sizes the list and its thumbnails.
    const eng::Size size = itemPanel->getContentSize();
    auto list = eng::ScrollView::create();
    list->setDirection(eng::ScrollView::Direction::Horizontal);
    list->setContentSize({size.width - kListInset, size.height});
    list->setInnerContainerSize({kCategoryTable[kHorns - 1].innerWidth, size.height});
    list->setBounceEnabled(true);
    list->setScrollBarEnabled(false);
    list->setTouchEnabled(true);
    list->setPosition(kListAt.x, kListAt.y);
    itemPanel->addChild(list, kListZ);
    itemList = list.get();
    buildList(kHorns);
}

void CupCake_Level6::addCategoryButtons() {
    for (int c = 1; c <= kCategories; ++c) {
        const Category& row = kCategoryTable[c - 1];
        auto button = eng::Button::create(row.button);
        if (!button) continue;
        button->setZoomScale(0);  // no press animation
        button->setTag(c);
        button->setPosition(xy(row.buttonStart));
        button->setScale(scaleMin);
        button->setClickCallback([this](eng::Ref* sender) { btnAction(sender); });
        button->runAction(
            ActionPatterns::pulse(kButtonPulseHigh * scaleMin, kButtonPulseLow * scaleMin, kButtonPulseTime));
        addChild(button, kButtonZ);
        categoryButtons[c - 1] = button.get();
    }
}

void CupCake_Level6::addEatingNodes() {
    // The capture texture covers the whole screen once the photograph is drawn into it.
    auto capture = eng::RenderTexture::create(static_cast<int>(visibleSize.width), static_cast<int>(visibleSize.height));
    if (capture) {
        capture->setPosition(visibleSize.width / 2, visibleSize.height / 2);
        capture->setVisible(false);
        addChild(capture, kCaptureZ);
        captureTexture = capture.get();
    }
    // The mask erases where it is opaque: new = old (1 - mask alpha), colour and alpha alike.
    // It waits under the background, where it cannot be seen.
    if (auto mask = eng::Sprite::create(kMaskImage)) {
        mask->setBlendFunc(kMaskBlend);
        mask->setPosition(kMaskParked.x, kMaskParked.y);
        mask->setScale(kMaskScale * scaleMin);
        addChild(mask, kMaskZ);
        biteMask = mask.get();
    }
}

void CupCake_Level6::DelayTask(int n) {
    switch (n) {
        case kEntrance: entrance(); break;
        case kHorn.placeTask: placeHorn(); break;
        case kEar.placeTask: showEars(); break;
        case kCandy.placeTask: placeCandy(); break;
        case kBiteVoice: biteVoice(); break;
        default: break;
    }
}

void CupCake_Level6::DelaySound(int n) {
    if (n == kArrivalSound) eng::AudioEngine::instance().playEffect(kArrivalSoundFile);
}

void CupCake_Level6::entrance() {
    TouchStatus(false);
    for (int c = 1; c <= kCategories; ++c) {
        eng::Button* button = categoryButtons[c - 1];
        if (!button) continue;
        button->runAction(
            eng::MoveTo::create(kButtonMoveTime, {kCategoryTable[c - 1].buttonInX * scaleX, button->getPositionY()}));
    }
    if (!itemPanel) return;
    itemPanel->runAction(eng::Sequence::create(
        eng::DelayTime::create(kPanelDelay), eng::CallFunc::create([this] { DelaySound(kArrivalSound); }),
        eng::EaseBounceOut::create(eng::MoveTo::create(kPanelInTime, xy(kPanelIn))),
        eng::CallFunc::create([this] { TouchStatus(true); })));
}

void CupCake_Level6::switchInput(bool on) {
    LevelFrame::switchInput(on);
    if (!itemList) return;
    itemList->setEnabled(on);
    itemList->setTouchEnabled(on);
}

void CupCake_Level6::checkSchedule(float dt) {
    LevelFrame::checkSchedule(dt);
    pollLockBadges();
    stopLandedPieces();
}

void CupCake_Level6::onPopUpClosed() {
    TouchStatus(true);
    if (firstCloseSeen) return;
    // The first close of a visit gives back the menu and the item list only; touches on the
    // scene wait for the next TouchStatus(true).
    firstCloseSeen = true;
    touchListener->setEnabled(false);
}
