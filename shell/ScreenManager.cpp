/*
 * Swaps the running scene for the title or a level, along two different paths. Levels go through
 * openLevel, which marks the game as in-level, purges textures, builds the scene and wraps it in a
 * transition. The title is built first and then handed to goToScene, which swaps it in without
 * one.
 */
#include "shell/ScreenManager.h"

#include "engine/scene/Director.h"
#include "engine/scene/TransitionScene.h"
#include "engine/texture/TextureCache.h"
#include "finish/CupCake_Level4_1.h"
#include "finish/CupCake_Level5.h"
#include "finish/CupCake_Level6.h"
#include "levels/CupCake_Level1.h"
#include "levels/CupCake_Level3.h"
#include "levels/CupCake_Level4.h"
#include "shell/GameGlobals.h"
#include "shell/Splash.h"

namespace {

enum class Change { PageTurn, Fade };

// The level openers: in-level exit prompt, purge, build (its init runs now), transition.
void openLevel(eng::RefPtr<eng::Scene> (*createScene)(), Change change) {
    // Set before createScene, because the new scene's init runs inside that call. The exit prompt
    // takes any value but 0 as a level; Splash::init sets 0 again.
    indexScene = 1;
    eng::TextureCache::instance().removeUnusedTextures();
    eng::RefPtr<eng::Scene> scene = createScene();
    // Without a scene the running one simply stays.
    if (!scene) return;
    eng::RefPtr<eng::Scene> transition;
    if (change == Change::PageTurn)
        transition = eng::TransitionPageTurn::create(1.0f, scene, true);
    else
        transition = eng::TransitionFade::create(0.5f, scene);
    eng::Director::getInstance()->replaceScene(transition);
}

}  // namespace

void ScreenManager::goToScene(eng::Scene* scene) {
    // When onSplash calls this, the new scene is already built, so the textures its sprites hold
    // count as used and survive the purge.
    eng::TextureCache::instance().removeUnusedTextures();
    eng::Director* director = eng::Director::getInstance();
    if (director->getRunningScene())
        director->replaceScene(scene);
    else
        director->runWithScene(scene);
}

void ScreenManager::onSplash() {
    eng::RefPtr<eng::Scene> scene = Splash::createScene();
    goToScene(scene);
}

void ScreenManager::onCupCake_Level1() { openLevel(&CupCake_Level1::createScene, Change::PageTurn); }
void ScreenManager::onCupCake_Level3() { openLevel(&CupCake_Level3::createScene, Change::PageTurn); }
void ScreenManager::onCupCake_Level4() { openLevel(&CupCake_Level4::createScene, Change::PageTurn); }
void ScreenManager::onCupCake_Level4_1() { openLevel(&CupCake_Level4_1::createScene, Change::PageTurn); }
void ScreenManager::onCupCake_Level5() { openLevel(&CupCake_Level5::createScene, Change::Fade); }
void ScreenManager::onCupCake_Level6() { openLevel(&CupCake_Level6::createScene, Change::Fade); }
