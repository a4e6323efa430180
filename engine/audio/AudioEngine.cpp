// The audio engine facade: resolves file names, keeps the effects volume and the music
// state, and forwards to the installed backend. Main thread only.
#include "engine/audio/AudioEngine.h"

#include "engine/files/FileUtils.h"
#include "engine/system/Log.h"

#include <algorithm>

namespace eng {
namespace {

// Returns an empty path for a missing file, which both callers take as the sign to play nothing.
std::string resolve(const std::string& file) {
    std::string path = FileUtils::instance().fullPathForFilename(file);
    if (path.empty()) log("AudioEngine: sound file not found: %s", file.c_str());
    return path;
}

}  // namespace

AudioEngine& AudioEngine::instance() {
    static AudioEngine engine;
    return engine;
}

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    if (backend_) backend_->shutdown();
    backend_ = std::move(backend);
    // The new backend is not told this volume here; playEffect hands it over with each effect.
    effectsVolume_ = 1.0f;
    musicStarted_ = false;
    musicPaused_ = false;
}

AudioBackend* AudioEngine::backend() const { return backend_.get(); }

unsigned AudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan,
                                 float gain) {
    const std::string path = resolve(file);
    // The name is resolved before the backend is checked, so a missing file is logged even when
    // there is no sound.
    if (path.empty() || !backend_) return 0;
    return backend_->playEffect(path, loop, pitch, pan, gain, effectsVolume_);
}

void AudioEngine::stopAllEffects() {
    if (backend_) backend_->stopAllEffects();
}

void AudioEngine::pauseAllEffects() {
    if (backend_) backend_->pauseAllEffects();
}

void AudioEngine::setEffectsVolume(float volume) {
    effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
    if (backend_) backend_->setEffectsVolume(effectsVolume_);
}

float AudioEngine::getEffectsVolume() const { return effectsVolume_; }

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    const std::string path = resolve(file);
    // A missing file leaves the current track and both flags as they were.
    if (path.empty()) return;
    if (backend_) backend_->playMusic(path, loop);
    musicStarted_ = true;
    musicPaused_ = false;
}

void AudioEngine::pauseBackgroundMusic() {
    // A paused track also counts as playing, so the second test is what keeps a repeated pause
    // from reaching the backend.
    if (!isBackgroundMusicPlaying() || musicPaused_) return;
    if (backend_) backend_->pauseMusic();
    musicPaused_ = true;
}

void AudioEngine::resumeBackgroundMusic() {
    if (!musicStarted_ || !musicPaused_) return;
    if (backend_) backend_->resumeMusic();
    musicPaused_ = false;
}

void AudioEngine::stopBackgroundMusic() {
    // Tests the flag and not isBackgroundMusicPlaying(), so a track that ended by itself still
    // gets its stop call and its flag cleared.
    if (!musicStarted_) return;
    if (backend_) backend_->stopMusic();
    musicStarted_ = false;
    musicPaused_ = false;
}

bool AudioEngine::isBackgroundMusicPlaying() const {
    if (!musicStarted_) return false;
    // The pause flag is tested first, so a paused track counts without asking the backend. With no
    // backend nothing can report an end, and a started track counts until it is stopped.
    return musicPaused_ || !backend_ || !backend_->musicEnded();
}

bool AudioEngine::isBackgroundMusicPaused() const { return musicStarted_ && musicPaused_; }

void AudioEngine::end() {
    // The stops come before shutdown so that they reach a backend that is still running; stopping
    // the music also clears its flags.
    stopAllEffects();
    stopBackgroundMusic();
    if (backend_) backend_->shutdown();
}

}  // namespace eng
