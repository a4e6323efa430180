/*
 * Applies the stored sound setting to the audio engine and to a scene's sound button. The setting
 * is read at scene start, while switchOff changes the audio first and then stores the new state.
 */
#include "shell/SoundSettings.h"

#include "engine/audio/AudioEngine.h"
#include "engine/settings/Settings.h"
#include "engine/texture/Sprite.h"
#include "shell/GameGlobals.h"

namespace SoundSettings {

void showImage(eng::MenuItemImage* item, const char* file) {
    if (!item) return;
    // Two separate sprites are needed, because a node can have only one parent.
    item->setNormalImage(eng::Sprite::create(file));
    item->setSelectedImage(eng::Sprite::create(file));
}

void startupCheck(eng::MenuItemImage* soundItem) {
    eng::AudioEngine& audio = eng::AudioEngine::instance();
    if (eng::Settings::instance().getBool(kKeyIsSound)) {
        // Music that survived a scene change plays on without a restart; this exit also leaves the
        // button image and effects volume as they were.
        if (audio.isBackgroundMusicPlaying()) return;
        audio.playBackgroundMusic(kMusic, true);
        audio.setEffectsVolume(1);
        showImage(soundItem, kSoundOnImage);
    } else {
        audio.pauseBackgroundMusic();
        audio.setEffectsVolume(0);
        showImage(soundItem, kSoundOffImage);
    }
}

void switchOff(eng::MenuItemImage* soundItem) {
    eng::AudioEngine& audio = eng::AudioEngine::instance();
    audio.pauseBackgroundMusic();
    audio.setEffectsVolume(0);
    showImage(soundItem, kSoundOffImage);
    eng::Settings::instance().setBool(kKeyIsSound, false);
}

}  // namespace SoundSettings
