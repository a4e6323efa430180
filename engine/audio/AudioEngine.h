// The audio engine facade: sound effects by file name and one background-music track.
// What actually makes sound sits behind AudioBackend: SDL2_mixer in the desktop program, a
// recording backend in tests and the headless runner. Main thread only.
//
// File names are resolved through FileUtils::fullPathForFilename; a missing file logs a line
// and plays nothing. Without a backend the facade still keeps its state (volume, music flags)
// and makes no sound.
//
// isBackgroundMusicPlaying() is true while a track is started and not stopped, including while
// it is paused (a paused track is still "the playing track"; resume continues it). A track
// started without looping stops counting once the backend reports that it has ended.
#pragma once

#include <memory>
#include <string>

namespace eng {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // `volume` is the effects volume (0..1) at the moment of the call; returns an id, 0 = none.
    virtual unsigned playEffect(const std::string& path, bool loop, float pitch, float pan,
                                float gain, float volume) = 0;
    virtual void stopAllEffects() = 0;
    virtual void pauseAllEffects() = 0;
    // Applies to effects already playing as well as to later ones.
    virtual void setEffectsVolume(float volume) = 0;
    virtual void playMusic(const std::string& path, bool loop) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void stopMusic() = 0;
    // True once a track started without looping has played to its end.
    virtual bool musicEnded() const { return false; }
    virtual void shutdown() = 0;
};

class AudioEngine {
public:
    static AudioEngine& instance();

    // Installs the backend (null: none) and starts from a clean state: effects volume 1, no
    // music. The old backend is shut down.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend* backend() const;

    unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f,
                        float pan = 0.0f, float gain = 1.0f);
    void stopAllEffects();
    void pauseAllEffects();
    // Clamped to 0..1; applies to the effects already playing.
    void setEffectsVolume(float volume);
    float getEffectsVolume() const;

    // Starts `file` from its beginning (any current track is replaced).
    void playBackgroundMusic(const std::string& file, bool loop = true);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void stopBackgroundMusic();
    bool isBackgroundMusicPlaying() const;
    bool isBackgroundMusicPaused() const;

    // Stops everything and drops the backend's resources (the application's destructor).
    // The backend stays installed, silent.
    void end();

private:
    std::unique_ptr<AudioBackend> backend_;
    float effectsVolume_ = 1.0f;
    bool musicStarted_ = false;
    bool musicPaused_ = false;
};

}  // namespace eng
