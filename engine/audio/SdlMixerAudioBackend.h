// The desktop program's audio backend on SDL2_mixer: effects are Mix_Chunks cached by path and
// played on free mixer channels, music is one Mix_Music. It opens the audio device itself;
// when that fails it logs a line and stays silent. Pitch is not supported by SDL2_mixer and is
// ignored. Main thread only.
#pragma once

#include "engine/audio/AudioEngine.h"

#include <map>
#include <string>
#include <vector>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace eng {

class SdlMixerAudioBackend : public AudioBackend {
public:
    static constexpr int kChannels = 32;

    SdlMixerAudioBackend();
    ~SdlMixerAudioBackend() override;
    SdlMixerAudioBackend(const SdlMixerAudioBackend&) = delete;
    SdlMixerAudioBackend& operator=(const SdlMixerAudioBackend&) = delete;

    // False when the device could not be opened (or after shutdown): every call does nothing.
    bool isOpen() const { return open_; }

    unsigned playEffect(const std::string& path, bool loop, float pitch, float pan, float gain,
                        float volume) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void setEffectsVolume(float volume) override;
    void playMusic(const std::string& path, bool loop) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void stopMusic() override;
    bool musicEnded() const override;
    void shutdown() override;

private:
    Mix_Chunk* chunkFor(const std::string& path);
    void applyVolume(int channel);

    bool open_ = false;
    bool ownsAudioSubsystem_ = false;
    float volume_ = 1.0f;
    std::vector<float> channelGain_;
    std::map<std::string, Mix_Chunk*> chunks_;   // null: the file did not load (logged once)
    Mix_Music* music_ = nullptr;
    bool musicLoops_ = false;
    unsigned nextId_ = 0;
};

}  // namespace eng
