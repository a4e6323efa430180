// The recording audio backend: every call becomes one AudioRecord. Main thread only.
#include "engine/audio/RecordingAudioBackend.h"

namespace eng {

const char* audioOpName(AudioOp op) {
    switch (op) {
        case AudioOp::PlayEffect: return "playEffect";
        case AudioOp::StopAllEffects: return "stopAllEffects";
        case AudioOp::PauseAllEffects: return "pauseAllEffects";
        case AudioOp::SetEffectsVolume: return "setEffectsVolume";
        case AudioOp::PlayMusic: return "playMusic";
        case AudioOp::PauseMusic: return "pauseMusic";
        case AudioOp::ResumeMusic: return "resumeMusic";
        case AudioOp::StopMusic: return "stopMusic";
        case AudioOp::Shutdown: return "shutdown";
    }
    return "?";
}

std::string AudioRecord::fileName() const {
    // "sfx/hit.wav" gives "hit.wav", and a name without a slash comes back whole. Only '/' counts
    // as a separator.
    const size_t slash = file.find_last_of('/');
    return slash == std::string::npos ? file : file.substr(slash + 1);
}

// Stamps the record with volume_ as it is now, so a caller that changes the volume must store it
// before calling this.
void RecordingAudioBackend::add(AudioOp op, std::string file, bool loop) {
    AudioRecord record{op, std::move(file)};
    record.loop = loop;
    record.volume = volume_;
    records_.push_back(std::move(record));
}

unsigned RecordingAudioBackend::playEffect(const std::string& path, bool loop, float pitch,
                                           float pan, float gain, float volume) {
    volume_ = volume;
    add(AudioOp::PlayEffect, path, loop);
    // back() is the record that add() has just pushed; these three fields keep their defaults for
    // other calls.
    records_.back().pitch = pitch;
    records_.back().pan = pan;
    records_.back().gain = gain;
    // Incremented before it is returned, so the first id is 1 and 0 stays free to mean "none".
    return ++nextId_;
}

void RecordingAudioBackend::stopAllEffects() { add(AudioOp::StopAllEffects); }
void RecordingAudioBackend::pauseAllEffects() { add(AudioOp::PauseAllEffects); }

void RecordingAudioBackend::setEffectsVolume(float volume) {
    volume_ = volume;
    add(AudioOp::SetEffectsVolume);
}

void RecordingAudioBackend::playMusic(const std::string& path, bool loop) {
    musicStarted_ = true;
    musicLoops_ = loop;
    // Clears the end of an earlier track, which would otherwise make the new one look finished at
    // once.
    musicEnded_ = false;
    add(AudioOp::PlayMusic, path, loop);
}

void RecordingAudioBackend::pauseMusic() { add(AudioOp::PauseMusic); }
void RecordingAudioBackend::resumeMusic() { add(AudioOp::ResumeMusic); }

void RecordingAudioBackend::stopMusic() {
    // With musicStarted_ false, a later finishMusic() cannot report an end for a stopped track.
    musicStarted_ = musicEnded_ = false;
    add(AudioOp::StopMusic);
}

void RecordingAudioBackend::shutdown() {
    // The records are kept, so they can still be read after shutdown.
    musicStarted_ = musicEnded_ = false;
    add(AudioOp::Shutdown);
}

}  // namespace eng
