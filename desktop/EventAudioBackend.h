// The headless runner's audio backend: makes no sound and records every sound and music
// operation, with its file name and the effects volume, into the run's event record.
// Main thread only (as every audio backend).
#pragma once

#include "engine/audio/AudioEngine.h"

namespace host {

class EventRecorder;

class EventAudioBackend : public eng::AudioBackend {
public:
    explicit EventAudioBackend(EventRecorder& recorder) : recorder_(recorder) {}

    unsigned playEffect(const std::string& path, bool loop, float pitch, float pan, float gain,
                        float volume) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void setEffectsVolume(float volume) override;
    void playMusic(const std::string& path, bool loop) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void stopMusic() override;
    void shutdown() override;

private:
    void add(const char* op);

    EventRecorder& recorder_;
    unsigned nextId_ = 0;
};

}  // namespace host
