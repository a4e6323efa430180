#include "shell/GameApplication.h"

#include "engine/audio/AudioEngine.h"
#include "engine/scene/Director.h"
#include "engine/settings/Settings.h"
#include "engine/system/Log.h"
#include "shell/GameGlobals.h"
#include "shell/ScreenManager.h"
#include "shell/SoundSettings.h"

GameApplication::~GameApplication() { eng::AudioEngine::instance().end(); }

void GameApplication::initGLContextAttributes() {
    eng::GLView::setGLContextAttributes({8, 8, 8, 8, 24, 8, 0});
}

bool GameApplication::onLaunch() {
    eng::Director* director = eng::Director::getInstance();
    if (!eng::GLView::current()) eng::GLView::setCurrent(std::make_unique<eng::GLView>("Cupcake Maker"));
    director->setDisplayStats(false);
    setAnimationInterval(1.0f / 60);

    const eng::Size visible = director->getVisibleSize();
    if (visible.width / visible.height > 1) {
        deviceOrientation = 1;
        eng::log("Landscape");
    } else {
        deviceOrientation = 2;
        eng::log("Portrait");
    }

    eng::Settings& settings = eng::Settings::instance();
    if (!settings.getBool(kKeyIsFirstTime)) {
        settings.setInt(kKeyGetPosterTurnIndex, 1);
        settings.setBool(kKeyIsSound, true);
        settings.setBool(kKeyIsFirstTime, true);
    }
    isDebug = false;
    ScreenManager::onSplash();
    return true;
}

void GameApplication::onEnterBackground() {
    eng::Director::getInstance()->stopAnimation();
    eng::AudioEngine& audio = eng::AudioEngine::instance();
    audio.pauseBackgroundMusic();
    audio.pauseAllEffects();
}

void GameApplication::onEnterForeground() {
    eng::Director::getInstance()->startAnimation();
    eng::AudioEngine& audio = eng::AudioEngine::instance();
    if (eng::Settings::instance().getBool(kKeyIsSound)) {
        if (audio.isBackgroundMusicPlaying())
            audio.resumeBackgroundMusic();
        else
            audio.playBackgroundMusic(SoundSettings::kMusic, true);
    } else {
        audio.pauseBackgroundMusic();
    }
}
