// SDL2_mixer backend: device set-up, chunk cache, channel volumes and the music track.
// Main thread only.
#include "engine/audio/SdlMixerAudioBackend.h"

#include "engine/system/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace eng {

SdlMixerAudioBackend::SdlMixerAudioBackend() {
    // If the audio subsystem is already running, someone else started it, and shutdown() must
    // leave it running.
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            log("Audio: no audio device (%s); sound is off", SDL_GetError());
            return;
        }
        ownsAudioSubsystem_ = true;
    }
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
        log("Audio: cannot open the audio device (%s); sound is off", Mix_GetError());
        // Undoes the steps so far. open_ is still false, so shutdown() will not undo them a second
        // time.
        Mix_Quit();
        if (ownsAudioSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        ownsAudioSubsystem_ = false;
        return;
    }
    Mix_AllocateChannels(kChannels);
    // Indexed by mixer channel number.
    channelGain_.assign(kChannels, 1.0f);
    open_ = true;
}

// Harmless after an explicit shutdown(), which returns early once open_ is false.
SdlMixerAudioBackend::~SdlMixerAudioBackend() { shutdown(); }

Mix_Chunk* SdlMixerAudioBackend::chunkFor(const std::string& path) {
    auto it = chunks_.find(path);
    // A stored null also counts as found, so a file that failed to load is not tried again.
    if (it != chunks_.end()) return it->second;
    // We close the stream ourselves: SDL2_mixer leaks it when a file does not decode.
    Mix_Chunk* chunk = nullptr;
    if (SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb")) {
        // The 0 leaves closing to us. The sound is decoded into memory here, so the stream is not
        // needed afterwards.
        chunk = Mix_LoadWAV_RW(rw, 0);
        SDL_RWclose(rw);
    }
    if (!chunk) log("Audio: cannot load %s (%s)", path.c_str(), Mix_GetError());
    chunks_[path] = chunk;
    return chunk;
}

void SdlMixerAudioBackend::applyVolume(int channel) {
    // Effects volume 0.5 and gain 0.8 give 0.4, which is 51 of the mixer's 128. The product is
    // clamped, not the gain, so a gain of 2 at volume 0.5 reaches full level.
    const float level = volume_ * channelGain_[static_cast<size_t>(channel)];
    Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(level, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

unsigned SdlMixerAudioBackend::playEffect(const std::string& path, bool loop, float /*pitch*/,
                                          float pan, float gain, float volume) {
    if (!open_) return 0;
    Mix_Chunk* chunk = chunkFor(path);
    if (!chunk) return 0;
    volume_ = volume;
    // Set the channel's volume and panning while it is still silent, then start it.
    const int channel = Mix_GroupAvailable(-1);
    // All channels are busy: the new effect is dropped and none that is playing gets cut off.
    if (channel < 0) {
        log("Audio: no free channel for %s", path.c_str());
        return 0;
    }
    // Kept so that setEffectsVolume can work out this channel's level again later.
    channelGain_[static_cast<size_t>(channel)] = gain;
    applyVolume(channel);
    const float p = std::clamp(pan, -1.0f, 1.0f);
    // Panning only lowers the far side: 0 gives 255 and 255, 0.5 gives 128 left and 255 right, -1
    // gives 255 left and 0 right.
    const auto left = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f - p)));
    const auto right = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f + p)));
    Mix_SetPanning(channel, left, right);
    // The last argument counts repeats after the first play, so 0 plays once; Mix_PlayMusic below
    // counts plays, so there 1 plays once.
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        log("Audio: cannot play %s (%s)", path.c_str(), Mix_GetError());
        return 0;
    }
    // A running number, not the channel.
    return ++nextId_;
}

void SdlMixerAudioBackend::stopAllEffects() {
    if (open_) Mix_HaltChannel(-1);
}

void SdlMixerAudioBackend::pauseAllEffects() {
    if (open_) Mix_Pause(-1);
}

void SdlMixerAudioBackend::setEffectsVolume(float volume) {
    volume_ = volume;
    if (!open_) return;
    for (int channel = 0; channel < static_cast<int>(channelGain_.size()); ++channel)
        applyVolume(channel);
}

void SdlMixerAudioBackend::playMusic(const std::string& path, bool loop) {
    if (!open_) return;
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    music_ = Mix_LoadMUS(path.c_str());
    // music_ is now null, so musicEnded() stays false after a failed load.
    if (!music_) {
        log("Audio: cannot load music %s (%s)", path.c_str(), Mix_GetError());
        return;
    }
    musicLoops_ = loop;
    if (Mix_PlayMusic(music_, loop ? -1 : 1) != 0)
        log("Audio: cannot play music %s (%s)", path.c_str(), Mix_GetError());
}

void SdlMixerAudioBackend::pauseMusic() {
    if (open_) Mix_PauseMusic();
}

void SdlMixerAudioBackend::resumeMusic() {
    if (open_) Mix_ResumeMusic();
}

void SdlMixerAudioBackend::stopMusic() {
    if (open_) Mix_HaltMusic();
}

// Also true after stopMusic() for an unlooped track, since music_ stays loaded; AudioEngine tests
// its own started flag before asking.
bool SdlMixerAudioBackend::musicEnded() const {
    // Mix_PlayingMusic stays true while the track is paused.
    return open_ && music_ && !musicLoops_ && !Mix_PlayingMusic();
}

void SdlMixerAudioBackend::shutdown() {
    if (!open_) return;
    // Playback is halted before chunks and music are freed, so the mixer cannot read freed
    // samples, and both are freed while the device is still open.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [path, chunk] : chunks_)
        if (chunk) Mix_FreeChunk(chunk);
    chunks_.clear();
    if (music_) Mix_FreeMusic(music_);
    music_ = nullptr;
    Mix_CloseAudio();
    Mix_Quit();
    if (ownsAudioSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    ownsAudioSubsystem_ = false;
    open_ = false;
}

}  // namespace eng
