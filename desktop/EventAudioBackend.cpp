/*
 * Turns each audio call into one "audio" event whose "op" field names the operation. Calls with
 * arguments build their own field list, and the rest go through add. The recorder is held by
 * reference, so it must outlive this backend.
 */
#include "desktop/EventAudioBackend.h"

#include <filesystem>

#include "desktop/EventRecorder.h"

namespace host {
namespace {

// Keeps only the last path part, "sounds/pop.ogg" becoming "pop.ogg", so the record does not
// depend on where the assets lie.
std::string fileName(const std::string& path) { return std::filesystem::path(path).filename().string(); }

}  // namespace

unsigned EventAudioBackend::playEffect(const std::string& path, bool loop, float pitch, float pan,
                                       float gain, float volume) {
    recorder_.record("audio", {EventField::of("op", "playEffect"), EventField::of("file", fileName(path)),
                               EventField::of("loop", loop), EventField::of("volume", double(volume)),
                               EventField::of("pitch", double(pitch)), EventField::of("pan", double(pan)),
                               EventField::of("gain", double(gain))});
    // Ids start at 1 and keep rising; stopping all effects does not reset them.
    return ++nextId_;
}

void EventAudioBackend::stopAllEffects() { add("stopAllEffects"); }
void EventAudioBackend::pauseAllEffects() { add("pauseAllEffects"); }

void EventAudioBackend::setEffectsVolume(float volume) {
    recorder_.record("audio", {EventField::of("op", "setEffectsVolume"), EventField::of("volume", double(volume))});
}

void EventAudioBackend::playMusic(const std::string& path, bool loop) {
    recorder_.record("audio", {EventField::of("op", "playMusic"), EventField::of("file", fileName(path)),
                               EventField::of("loop", loop)});
}

void EventAudioBackend::pauseMusic() { add("pauseMusic"); }
void EventAudioBackend::resumeMusic() { add("resumeMusic"); }
void EventAudioBackend::stopMusic() { add("stopMusic"); }
void EventAudioBackend::shutdown() { add("shutdown"); }

void EventAudioBackend::add(const char* op) { recorder_.record("audio", {EventField::of("op", op)}); }

}  // namespace host
