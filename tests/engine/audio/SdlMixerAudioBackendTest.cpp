// The SDL2_mixer backend on SDL's dummy audio driver (no sound card needed), and its silent
// mode when no device opens.
#include "engine/audio/SdlMixerAudioBackend.h"

#include "tests/engine/files/TempFolder.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

namespace eng {
namespace {

// A short mono 16-bit PCM WAV tone.
std::string toneWav() {
    // Half a second of sound: 11025 samples of two bytes each make 22050 data bytes.
    const uint32_t rate = 22050, samples = rate / 2, dataBytes = samples * 2;
    std::string out;
    // WAV numbers are little-endian, so both helpers push the lowest byte first, whatever the byte
    // order of the host.
    auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) out.push_back(char(v >> (8 * i))); };
    auto u16 = [&](uint16_t v) { out.push_back(char(v)); out.push_back(char(v >> 8)); };
    // The RIFF size leaves out its own first 8 bytes: 36 more header bytes plus the data, here
    // 22086.
    out += "RIFF"; u32(36 + dataBytes); out += "WAVEfmt ";
    // Format block of 16 bytes: PCM, one channel, 22050 samples and 44100 bytes a second, 2 bytes
    // per frame, 16 bits per sample.
    u32(16); u16(1); u16(1); u32(rate); u32(rate * 2); u16(2); u16(16);
    out += "data"; u32(dataBytes);
    // A square wave with a period of 50 samples, so 22050 / 50 = 441 Hz.
    for (uint32_t i = 0; i < samples; ++i) u16(uint16_t((i % 50) < 25 ? 8000 : -8000));
    return out;
}

class SdlMixerAudioBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must be set before a backend is constructed, since SDL reads it when audio is opened.
        // The 1 replaces a value already there.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        test::TempFolder::write(wav, toneWav());
        test::TempFolder::write(tmp / "broken.wav", "not audio");
    }
    test::TempFolder tmp;
    // Built from tmp, so it has to stay declared after it.
    const std::string wav = tmp / "tone.wav";
};

TEST_F(SdlMixerAudioBackendTest, effectsPlayOnFreeChannelsAndStopAllEndsLoops) {
    SdlMixerAudioBackend backend;
    ASSERT_TRUE(backend.isOpen());
    // Looping effects do not finish by themselves, so the channels stay taken for the checks
    // below.
    for (int i = 0; i < SdlMixerAudioBackend::kChannels; ++i)
        EXPECT_NE(backend.playEffect(wav, true, 1, 0, 1, 1), 0u) << i;
    EXPECT_EQ(Mix_Playing(-1), SdlMixerAudioBackend::kChannels);
    EXPECT_EQ(backend.playEffect(wav, true, 1, 0, 1, 1), 0u);   // every channel busy
    backend.stopAllEffects();
    EXPECT_EQ(Mix_Playing(-1), 0);
    EXPECT_NE(backend.playEffect(wav, false, 1, 0, 1, 1), 0u);
}

TEST_F(SdlMixerAudioBackendTest, volumeChangesReachPlayingEffects) {
    SdlMixerAudioBackend backend;
    ASSERT_TRUE(backend.isOpen());
    backend.playEffect(wav, true, 1, 0, 1, 1);
    // The 0.5 belongs to this effect alone and must survive the overall volume going to 0 and
    // back: 0.5 * 1 * 128 gives 64 on channel 1.
    backend.playEffect(wav, true, 1, 0, 0.5f, 1);
    EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME);
    backend.setEffectsVolume(0);
    EXPECT_EQ(Mix_Volume(0, -1), 0);
    EXPECT_EQ(Mix_Volume(1, -1), 0);
    backend.setEffectsVolume(1);
    EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME);
    EXPECT_EQ(Mix_Volume(1, -1), MIX_MAX_VOLUME / 2);
}

TEST_F(SdlMixerAudioBackendTest, filesThatDoNotLoadPlayNothing) {
    SdlMixerAudioBackend backend;
    ASSERT_TRUE(backend.isOpen());
    EXPECT_EQ(backend.playEffect(tmp / "missing.wav", false, 1, 0, 1, 1), 0u);
    EXPECT_EQ(backend.playEffect(tmp / "broken.wav", false, 1, 0, 1, 1), 0u);
    backend.playMusic(tmp / "missing.mp3", true);
    // Music that failed to load never started, so it must not be reported as ended.
    EXPECT_FALSE(backend.musicEnded());
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(SdlMixerAudioBackendTest, musicPlaysPausesAndStops) {
    SdlMixerAudioBackend backend;
    ASSERT_TRUE(backend.isOpen());
    backend.playMusic(wav, true);
    EXPECT_TRUE(Mix_PlayingMusic());
    backend.pauseMusic();
    EXPECT_TRUE(Mix_PausedMusic());
    EXPECT_FALSE(backend.musicEnded());
    backend.resumeMusic();
    EXPECT_FALSE(Mix_PausedMusic());
    backend.stopMusic();
    EXPECT_FALSE(Mix_PlayingMusic());
    backend.shutdown();
    EXPECT_FALSE(backend.isOpen());
    EXPECT_EQ(backend.playEffect(wav, false, 1, 0, 1, 1), 0u);
}

TEST_F(SdlMixerAudioBackendTest, withoutAnAudioDeviceItIsSilent) {
    // SDL finds no driver of this name, so opening fails. The calls below must then return without
    // effect.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    SdlMixerAudioBackend backend;
    EXPECT_FALSE(backend.isOpen());
    EXPECT_EQ(backend.playEffect(wav, true, 1, 0, 1, 1), 0u);
    backend.setEffectsVolume(0.5f);
    backend.playMusic(wav, true);
    backend.pauseMusic();
    backend.stopAllEffects();
    EXPECT_FALSE(backend.musicEnded());
}

}  // namespace
}  // namespace eng
