/*
 * Prepares the process for its first scene and keeps drawing and music in step with the app's
 * visibility. The context hook sets the GL format and starts image decoding; launch then makes
 * sure a view exists, derives the orientation from the visible size, stores first-run settings and
 * hands over to ScreenManager. The background and foreground hooks stop and restart the frame
 * loop, and the isSound setting decides whether music comes back.
 */
#include "shell/GameApplication.h"

#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/scene/Director.h"
#include "engine/settings/Settings.h"
#include "engine/system/Log.h"
#include "engine/texture/TexturePreloader.h"
#include "shell/GameGlobals.h"
#include "shell/ScreenManager.h"
#include "shell/SoundSettings.h"

namespace {

// The images the title and its loading show draw in either orientation (the last four with
// the network's poster), decoded ahead while the host makes the GL context.
const std::vector<std::string> kTitleImages = {
    "loading_bg.png", "loading_rays.png", "food_loading_screen.png", "loading_bar_back.png",
    "loadnig_line_inside.png", "main_bg.png", "cake1.png", "cake2.png", "title.png",
    "title_cake.png", "title_pony.png", "title1.png", "title_star.png", "play.png", "play1.png",
    "play_btn2.png", "BT_Sound.png", "BT_Level_MoreApps.png", "BT_info.png", "banner_touch.png",
    "banner_ad_1.png", "banner_ad_2.png", "banner_ad_3.png", "web_New_Game_Frame.png",
    "web_new_game_icon.png", "web_rays.png", "BT_get_it.png",
    "web_connecting_alert.png", "web_progress_loading.png", "web_close.png",
};

}  // namespace

// Runs at process exit and also when cupcake_main replaces the application, so the audio engine
// has to outlive this object.
GameApplication::~GameApplication() { eng::AudioEngine::instance().end(); }

void GameApplication::initGLContextAttributes() {
    eng::GLView::setGLContextAttributes({8, 8, 8, 8, 24, 8, 0});
    // The host makes its GL context next: the title's images decode meanwhile.
    eng::TexturePreloader::instance().preload(kTitleImages);
}

bool GameApplication::onLaunch() {
    eng::Director* director = eng::Director::getInstance();
    // A view that the host has already set is kept; one is created only when there is none.
    if (!eng::GLView::current()) eng::GLView::setCurrent(std::make_unique<eng::GLView>("Cupcake Maker"));
    director->setDisplayStats(false);
    setAnimationInterval(1.0f / 60);

    const eng::Size visible = director->getVisibleSize();
    // 1024 x 768 gives 1.33 and so landscape; a square screen gives exactly 1 and counts as
    // portrait.
    if (visible.width / visible.height > 1) {
        deviceOrientation = 1;
        eng::log("Landscape");
    } else {
        deviceOrientation = 2;
        eng::log("Portrait");
    }

    eng::Settings& settings = eng::Settings::instance();
    // The key becomes true once the defaults are stored, so it really means "defaults written":
    // later launches skip this block and keep the player's own sound choice.
    if (!settings.getBool(kKeyIsFirstTime)) {
        settings.setInt(kKeyGetPosterTurnIndex, 1);
        settings.setBool(kKeyIsSound, true);
        settings.setBool(kKeyIsFirstTime, true);
    }
    isDebug = false;
    // Comes last, so the orientation and the default settings are in place before the first screen
    // is requested.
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
        // With sound on, a track that counts as playing is resumed; otherwise the music is started
        // afresh, looping.
        if (audio.isBackgroundMusicPlaying())
            audio.resumeBackgroundMusic();
        else
            audio.playBackgroundMusic(SoundSettings::kMusic, true);
    } else {
        audio.pauseBackgroundMusic();
    }
}
