// An audio backend that makes no sound and records every call, in order, with the effects
// volume at that moment. Used by the tests and the headless runner. Main thread only.
#pragma once

#include "engine/audio/AudioEngine.h"

#include <string>
#include <vector>

namespace eng {

enum class AudioOp {
    PlayEffect, StopAllEffects, PauseAllEffects, SetEffectsVolume,
    PlayMusic, PauseMusic, ResumeMusic, StopMusic, Shutdown,
};

const char* audioOpName(AudioOp op);   // "playEffect", "stopMusic"...

struct AudioRecord {
    AudioOp op;
    std::string file;      // full path for PlayEffect / PlayMusic, empty otherwise
    bool loop = false;
    float volume = 1.0f;   // the effects volume when the call was made (the new one for SetEffectsVolume)
    float pitch = 1.0f, pan = 0.0f, gain = 1.0f;   // PlayEffect only

    std::string fileName() const;   // `file` without its folder
};

class RecordingAudioBackend : public AudioBackend {
public:
    unsigned playEffect(const std::string& path, bool loop, float pitch, float pan, float gain,
                        float volume) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void setEffectsVolume(float volume) override;
    void playMusic(const std::string& path, bool loop) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void stopMusic() override;
    bool musicEnded() const override { return musicEnded_; }
    void shutdown() override;

    const std::vector<AudioRecord>& records() const { return records_; }
    void clear() { records_.clear(); }
    // Makes a track started without looping report its end, as a real backend would.
    void finishMusic() { musicEnded_ = musicStarted_ && !musicLoops_; }

private:
    void add(AudioOp op, std::string file = {}, bool loop = false);

    std::vector<AudioRecord> records_;
    float volume_ = 1.0f;
    unsigned nextId_ = 0;
    bool musicStarted_ = false, musicLoops_ = false, musicEnded_ = false;
};

}  // namespace eng
