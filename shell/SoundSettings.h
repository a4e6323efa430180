// The sound toggle every scene shares: the "isSound" setting drives the background music and
// the effects volume, and the sound button shows "BT_Sound.png" or "BT_Mute.png".
#pragma once

#include "engine/menu/MenuItemImage.h"

namespace SoundSettings {

inline constexpr const char* kMusic = "bg_Vellora_music2.mp3";
inline constexpr const char* kSoundOnImage = "BT_Sound.png";
inline constexpr const char* kSoundOffImage = "BT_Mute.png";

// Gives the sound button new normal and selected images.
void showImage(eng::MenuItemImage* item, const char* file);

// The start-up sound check of a scene (SoundChecking): with sound on and the music already
// playing nothing changes; with sound on and no music the music starts looping and the effects
// volume is 1; with sound off the music pauses and the effects volume is 0. The button shows
// the image that matches.
void startupCheck(eng::MenuItemImage* soundItem);

// Switches sound off: music paused, effects silent, mute image, setting written.
void switchOff(eng::MenuItemImage* soundItem);

}  // namespace SoundSettings
