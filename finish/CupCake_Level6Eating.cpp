// The end of the decorating level: the next button's first press ends decorating and, once the
// tap hint has dropped, photographs the screen; the photograph goes into the capture texture in
// front of the scene (and into the final screen's picture file) while the decorations, frosting
// and batter behind it are taken away; each bite erases a hole in it at once; after the fifth
// bite the camera button comes back, and its press leaves for the final screen.
#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/ScreenCapture.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionScene.h"
#include "engine/system/Log.h"
#include "finish/CupCake_Level6.h"
#include "finish/LastScreen.h"
#include "shell/ButtonFeedback.h"

using namespace level6;

bool CupCake_Level6::eating() const { return nextItem && nextItem->getTag() == kEatingMode; }

void CupCake_Level6::onNextLevel(eng::Ref*) {
    // Both presses act at once, without a press animation.
    if (!nextItem) return;
    if (nextItem->getTag() == 0)
        endDecorating();
    else if (nextItem->getTag() == kEatingMode)
        leaveForLastScreen();
}

void CupCake_Level6::endDecorating() {
    nextItem->setTag(kEatingMode);
    if (captureTexture) captureTexture->setVisible(false);
    eng::AudioEngine& audio = eng::AudioEngine::instance();
    audio.stopAllEffects();
    audio.playEffect(ButtonFeedback::kClickSound);
    TouchStatus(false);

    if (itemPanel)
        itemPanel->runAction(eng::MoveTo::create(kPanelAwayTime, {kPanelAwayX * scaleX, itemPanel->getPositionY()}));
    if (replayItem) {
        replayItem->setEnabled(false);
        replayItem->setVisible(false);
    }
    nextItem->setEnabled(false);
    nextItem->setVisible(false);
    auto cameraNormal = eng::Sprite::create(kCameraImage);
    auto cameraSelected = eng::Sprite::create(kCameraImage);
    if (cameraNormal && cameraSelected) {
        nextItem->setNormalImage(cameraNormal.get());
        nextItem->setSelectedImage(cameraSelected.get());
    }

    // The tap hint drops onto the cupcake and bounces; then the photograph is taken.
    const eng::Vec2 cupAt = cup ? cup->getPosition() : xMinSlack(kCupAt);
    if (auto hint = eng::Sprite::create(kTapHintImage)) {
        hint->setPosition(cupAt.x, kTapHintStartY * scaleY);
        hint->setScale(scaleMin);
        hint->setGlobalZOrder(kTapHintGlobalZ);
        addChild(hint, kTapHintZ);
        tapHint = hint.get();
        // The drop is 200 unscaled; the bounces scale.
        tapHint->runAction(eng::Sequence::create(
            eng::MoveTo::create(kTapDropTime, {cupAt.x, cupAt.y - kTapDrop}),
            eng::MoveTo::create(kTapBounceTime, {cupAt.x, cupAt.y - kTapBounces[0] * scaleMin}),
            eng::MoveTo::create(kTapBounceTime, {cupAt.x, cupAt.y - kTapBounces[1] * scaleMin}),
            eng::MoveTo::create(kTapBounceTime, {cupAt.x, cupAt.y - kTapBounces[2] * scaleMin}),
            eng::CallFunc::create([this] { Next_Wait(kCaptureStep); }), eng::Hide::create()));
    }

    if (menu) menu->runAction(eng::MoveBy::create(kMenuMoveTime, {0, kMenuLift * scaleY}));
    for (int c = 1; c <= kCategories; ++c)
        if (eng::Button* button = categoryButtons[c - 1])
            button->runAction(eng::MoveTo::create(
                kButtonMoveTime, {kCategoryTable[c - 1].buttonAwayX * scaleX, button->getPositionY()}));
}

void CupCake_Level6::Next_Wait(int n) {
    if (n != kCaptureStep) return;
    // Hidden before the next frame is drawn, so the photograph never shows it.
    if (tapHint) tapHint->setVisible(false);
    eng::WeakPtr<CupCake_Level6> self(this);
    eng::captureScreen(
        [self](bool succeeded, const std::string& path) {
            if (CupCake_Level6* level = self.get()) level->afterCaptured(succeeded, path);
        },
        kScreenshotFile);
}

void CupCake_Level6::afterCaptured(bool succeeded, const std::string& path) {
    // Decoded from the file as it is now, not from the texture cache: a replay writes it anew.
    // A file that cannot be read back counts as a failed capture.
    eng::RefPtr<eng::Texture> photo = succeeded ? eng::Texture::createFromFile(path) : nullptr;
    auto sprite = photo ? eng::Sprite::createWithTexture(photo.get()) : nullptr;
    if (!sprite) {
        eng::log("Screen capture failed");
        return;
    }
    TouchStatus(true);
    if (menu) menu->runAction(eng::MoveBy::create(kMenuMoveTime, {0, -kMenuLift * scaleY}));

    sprite->setPosition(384 * scaleX, 512 * scaleY);
    addChild(sprite, kCaptureZ);
    captureSprite = sprite.get();

    if (captureTexture) {
        captureTexture->setVisible(true);
        captureTexture->clear(0, 0, 0, 1);
        captureTexture->begin();
        captureTexture->visit(captureSprite);
        captureTexture->end();
    }
    captureSprite->setVisible(false);
    if (captureTexture) captureTexture->setPosition(visibleSize.width / 2, visibleSize.height / 2);

    // Behind the photograph only the empty cup and its rim stay, for the bites to reveal.
    for (eng::Sprite* decoration : decorations) decoration->setOpacity(0);
    for (eng::Sprite* piece : sprinklePieces) piece->setOpacity(0);
    if (frosting) frosting->setVisible(false);
    for (eng::ProgressTimer* layer : cupcakeLayers)
        if (layer) layer->setVisible(false);

    // Queued after the clear and the draw: the file holds the photograph without any bite.
    if (captureTexture) captureTexture->saveToFile(kPictureFile, eng::ImageFormat::JPEG);
}

void CupCake_Level6::bite() {
    const bool inside = touchPoint.x >= kBiteLeft * scaleX && touchPoint.x <= kBiteRight * scaleX &&
                        touchPoint.y >= kBiteBottom * scaleMin + slackY && touchPoint.y <= kBiteTop * scaleMin + slackY;
    if (inside) {
        runAction(eng::Sequence::create(eng::DelayTime::create(kBiteVoiceDelay),
                                        eng::CallFunc::create([this] { DelayTask(kBiteVoice); })));
        if (tapHint) tapHint->setVisible(false);
        ++biteCount;
        eng::log("Count=%d", biteCount);
        eng::AudioEngine::instance().playEffect(kBiteSound);
        if (auto crumbs = eng::ParticleSystem::create(kCrumbs)) {
            crumbs->setPosition(touchPoint);
            addChild(crumbs, kCrumbsZ);
        }
        if (biteMask) biteMask->setPosition(touchPoint);
        drawTextureRendering2();
    }
    if (biteCount >= kBitesToFinish && nextItem && !nextItem->isEnabled()) {
        nextItem->setEnabled(true);
        eng::MenuItemImage* camera = nextItem;
        const eng::Size size = camera->getContentSize();
        camera->runAction(eng::Sequence::create(
            eng::DelayTime::create(kCameraBackDelay), eng::Show::create(),
            eng::CallFunc::create([this, camera, size] { DelayParticle(2, camera, {size.width / 2, size.height / 2}); }),
            eng::DelayTime::create(kPraiseDelay), eng::CallFunc::create([this] { onFeedBackSound(); })));
    }
}

void CupCake_Level6::drawTextureRendering2() {
    if (!captureTexture || !biteMask) return;
    captureTexture->begin();
    captureTexture->visit(biteMask);
    captureTexture->end();
    // Only what was queued since the last frame, so the hole shows in this frame.
    captureTexture->render();
}

void CupCake_Level6::biteVoice() {
    // Chosen by the count when it plays: quick bites can skip a voice.
    if (biteCount >= 1 && biteCount <= 3) eng::AudioEngine::instance().playEffect(kBiteVoices[biteCount - 1]);
}

void CupCake_Level6::leaveForLastScreen() {
    eng::AudioEngine::instance().playEffect(kCameraSound);
    eng::Director::getInstance()->replaceScene(eng::TransitionFade::create(kLeaveFade, LastScreen::createScene()));
}
