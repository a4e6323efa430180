// Synthesizes the placeholder sounds (effects, the music loop and the voice tunes) and writes
// them as small MP3 files: mono, 22050 Hz, 32 kbit/s, through libmp3lame.
// Safe to call from several threads for different files.
#pragma once

#include <string>
#include <vector>

namespace assetgen {

class SoundWriter {
 public:
  static constexpr int kRate = 22050;

  // kind: click, tap, pop, boing, whoosh, jump, chime, drop, powder, pour, crack, motor, pickup,
  // putdown, flow, sprinkle, crunch, shutter, music, voice. notes like "C5 E5 G5" (chime, music,
  // voice). Throws on an unknown kind or note.
  static std::vector<float> synthesize(const std::string& kind, double seconds, const std::string& notes,
                                       const std::string& seedName);
  static void write(const std::string& kind, double seconds, const std::string& notes, const std::string& path);

  static double noteFrequency(const std::string& note);  // "A4" = 440 Hz, "C#5", "Bb3"
};

}  // namespace assetgen
