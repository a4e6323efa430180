// Sound synthesis for the placeholder set: each kind is a few oscillators, filtered noise and an
// envelope. Noise comes from a generator seeded by the file name, so the bytes never change.
#include "SoundWriter.h"

#include <lame.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <sstream>
#include <stdexcept>

#include "Lcg.h"

namespace assetgen {
namespace {

// Turns a sound kind, a length and a note string into float samples, then into an MP3 file. Each
// branch of synthesize adds layers into one Synth buffer, so overlapping parts mix by summation,
// and the shared edge fade and peak scaling run last. write seeds the noise, converts the samples
// to 16-bit, encodes them with a LAME handle of its own and saves the bytes.
constexpr double kTau = 2 * M_PI;

// Mix buffer plus noise source for one sound. The generator advances with every draw, so adding or
// reordering noise calls changes all later noise in that sound.
struct Synth {
  std::vector<float> out;
  Lcg rnd;
  // Held as a double so that dividing a sample index by it gives fractional seconds; kRate is an
  // int and would truncate.
  double rate = SoundWriter::kRate;

  Synth(double seconds, const std::string& seed)
      : out(static_cast<std::size_t>(seconds * SoundWriter::kRate), 0.0f), rnd(Lcg::fromName(seed)) {}

  // Negative times clamp to sample 0, because converting a negative double to size_t is undefined.
  std::size_t at(double t) const { return static_cast<std::size_t>(std::max(0.0, t) * rate); }
  double noise() { return rnd.next() * 2 - 1; }

  // A tone from t0 for `len` seconds whose frequency goes from f0 to f1, with a fast attack and
  // an exponential decay; harmonics weighted by `partials`.
  void tone(double t0, double len, double f0, double f1, double gain, double decay,
            std::initializer_list<double> partials = {1.0}, double vibrato = 0) {
    double phase = 0;
    // Parts that run past the end of the buffer are cut there, so callers may pass a length that
    // overshoots.
    const std::size_t a = at(t0), b = std::min(out.size(), at(t0 + len));
    for (std::size_t i = a; i < b; ++i) {
      const double t = (i - a) / rate, u = t / len;
      const double f = f0 + (f1 - f0) * u + (vibrato > 0 ? f0 * 0.012 * std::sin(kTau * vibrato * t) : 0);
      // Phase is accumulated sample by sample because the frequency moves; computing sin(kTau * f
      // * t) from the current f would bend the sweep wrongly.
      phase += kTau * f / rate;
      double s = 0, k = 1;
      // k counts harmonics even where the weight is 0, so {1, 0, 0.3, 0, 0.15} sounds harmonics 1,
      // 3 and 5.
      for (double p : partials) s += p * std::sin(phase * k++);
      // Three factors: a 6 ms rise, the decay, and a 20 ms linear release that brings the tone to
      // zero at len without a click.
      const double env = std::min(1.0, t / 0.006) * std::exp(-decay * t) * std::min(1.0, (len - t) / 0.02);
      out[i] += static_cast<float>(gain * env * s);
    }
  }

  // Noise through a one-pole low-pass whose cutoff moves from c0 to c1 (Hz), shaped by `shape`.
  void noiseBand(double t0, double len, double c0, double c1, double gain,
                 const std::function<double(double)>& shape) {
    double y = 0;
    const std::size_t a = at(t0), b = std::min(out.size(), at(t0 + len));
    for (std::size_t i = a; i < b; ++i) {
      const double u = (i - a) / rate / len;
      const double cutoff = c0 + (c1 - c0) * u;
      // Converts the cutoff to a smoothing factor between 0 and 1: 400 Hz gives about 0.11 and
      // 6000 Hz about 0.82, so a higher cutoff follows the noise more closely.
      const double k = 1 - std::exp(-kTau * cutoff / rate);
      y += k * (noise() - y);
      out[i] += static_cast<float>(gain * shape(u) * y);
    }
  }

  void fadeEdges(double seconds) {
    // Capped at half the buffer so the two ramps never overlap. At 0.004 s this is 88 samples; an
    // empty buffer gives 0 and skips the loop.
    const std::size_t n = std::min(out.size() / 2, at(seconds));
    for (std::size_t i = 0; i < n; ++i) {
      const float g = static_cast<float>(i) / static_cast<float>(n);
      out[i] *= g;
      out[out.size() - 1 - i] *= g;
    }
  }

  void normalize(double peak) {
    float m = 0;
    for (float s : out) m = std::max(m, std::fabs(s));
    // A silent buffer stays silent instead of being divided by zero.
    if (m <= 0) return;
    const float g = static_cast<float>(peak) / m;
    for (float& s : out) s *= g;
  }
};

// A "-" is dropped and takes no time: "C5 - E5" yields two notes, which then share the whole
// length.
std::vector<double> parseNotes(const std::string& notes) {
  std::vector<double> f;
  std::istringstream in(notes);
  std::string n;
  while (in >> n)
    if (n != "-") f.push_back(SoundWriter::noteFrequency(n));
  return f;
}

double flat(double) { return 1.0; }
double hump(double u) { return std::sin(M_PI * u); }

}  // namespace

double SoundWriter::noteFrequency(const std::string& note) {
  // Semitone offsets from A within the same octave number, which starts at C; hence C is -9 and B
  // is +2.
  static const std::map<char, int> base = {{'C', -9}, {'D', -7}, {'E', -5}, {'F', -4}, {'G', -2}, {'A', 0}, {'B', 2}};
  if (note.size() < 2 || !base.count(note[0])) throw std::runtime_error("bad note " + note);
  int semis = base.at(note[0]);
  std::size_t pos = 1;
  if (note[pos] == '#') ++semis, ++pos;
  else if (note[pos] == 'b') --semis, ++pos;
  const int octave = std::stoi(note.substr(pos));
  // Equal temperament around A4. For "Bb3", semis is 1 and the octave adds -12, so the result is
  // 440 * 2^(-11/12), about 233.1 Hz.
  return 440.0 * std::pow(2.0, (semis + (octave - 4) * 12) / 12.0);
}

std::vector<float> SoundWriter::synthesize(const std::string& kind, double seconds, const std::string& notes,
                                           const std::string& seedName) {
  Synth s(seconds, seedName);
  const double T = seconds;
  if (kind == "click") {
    s.noiseBand(0, 0.01, 6000, 6000, 0.6, flat);
    s.tone(0, T, 1800, 1200, 0.8, 40);
  } else if (kind == "tap") {
    s.tone(0, T, 950, 900, 0.8, 30, {1, 0.4});
  } else if (kind == "pop") {
    s.tone(0, T, 280, 900, 0.9, 12, {1, 0.3});
  } else if (kind == "boing") {
    // Written out here because tone only sweeps in a straight line: the pitch swings around 220 Hz
    // nine times a second, and the swing dies away.
    double phase = 0;
    for (std::size_t i = 0; i < s.out.size(); ++i) {
      const double t = i / s.rate;
      phase += kTau * (220 + 90 * std::sin(kTau * 9 * t) * std::exp(-3 * t)) / s.rate;
      s.out[i] += static_cast<float>(0.8 * std::exp(-4 * t) * std::sin(phase));
    }
  } else if (kind == "whoosh") {
    s.noiseBand(0, T, 400, 3500, 1.0, hump);
    s.noiseBand(0, T, 2500, 600, 0.5, hump);
  } else if (kind == "jump") {
    s.tone(0, T * 0.45, 250, 900, 0.8, 2, {1, 0.5, 0.25});
    s.tone(T * 0.45, T * 0.55, 900, 500, 0.5, 5, {1, 0.5});
  } else if (kind == "chime") {
    const auto f = parseNotes(notes);
    // Notes start 18% of T apart and all ring until T, so they overlap into a chord. With no notes
    // the result is silence, not an error.
    for (std::size_t i = 0; i < f.size(); ++i)
      s.tone(i * T * 0.18, T - i * T * 0.18, f[i], f[i], 0.5, 4, {1, 0, 0.3, 0, 0.15});
  } else if (kind == "drop") {
    s.tone(0, T, 1400, 380, 0.9, 18);
  } else if (kind == "powder") {
    s.noiseBand(0, T, 2500, 2500, 1.0, [](double u) { return 0.8 + 0.2 * std::sin(kTau * 6 * u); });
  } else if (kind == "pour") {
    s.noiseBand(0, T, 1200, 1200, 1.0, flat);
    // Start times stop at T - 0.1 so that each 0.08 s blip ends inside the sound.
    for (int i = 0; i < 14; ++i) s.tone(s.rnd.range(0, T - 0.1), 0.08, s.rnd.range(300, 700), 900, 0.25, 25);
  } else if (kind == "crack") {
    for (double t : {0.0, 0.05, 0.13}) s.noiseBand(t, 0.05, 5000, 1500, 1.0, [](double u) { return 1 - u; });
    s.tone(0, 0.15, 600, 300, 0.3, 20);
  } else if (kind == "motor") {
    // A buzz with a whole number of cycles in the file, so the loop has no click.
    const double f = std::round(95 * T) / T;
    for (std::size_t i = 0; i < s.out.size(); ++i) {
      // ph runs from 0 to 1 once per cycle, and 2 * ph - 1 turns it into a sawtooth.
      const double t = i / s.rate, ph = std::fmod(f * t, 1.0);
      s.out[i] += static_cast<float>(0.5 * (2 * ph - 1) + 0.3 * std::sin(kTau * 2 * f * t));
    }
    s.noiseBand(0, T, 900, 900, 0.4, flat);
  } else if (kind == "pickup") {
    s.tone(0, T, 500, 850, 0.8, 8, {1, 0.3});
  } else if (kind == "putdown") {
    s.tone(0, T, 750, 350, 0.7, 8, {1, 0.3});
    s.noiseBand(T * 0.6, T * 0.4, 800, 300, 0.6, [](double u) { return 1 - u; });
  } else if (kind == "flow") {
    s.noiseBand(0, T, 700, 700, 1.0, [](double u) { return 0.7 + 0.3 * std::sin(kTau * 5 * u); });
    for (int i = 0; i < 8; ++i) s.tone(s.rnd.range(0, T - 0.12), 0.1, s.rnd.range(200, 400), 500, 0.2, 20);
  } else if (kind == "sprinkle") {
    for (int i = 0; i < 9; ++i) s.tone(s.rnd.range(0, T - 0.05), 0.04, s.rnd.range(2500, 4500), 3000, 0.4, 60);
  } else if (kind == "crunch") {
    for (int i = 0; i < 7; ++i)
      s.noiseBand(s.rnd.range(0, T - 0.06), 0.05, 3500, 1200, 1.0, [](double u) { return 1 - u; });
  } else if (kind == "shutter") {
    for (double t : {0.0, 0.14}) {
      s.noiseBand(t, 0.06, 7000, 3000, 1.0, [](double u) { return 1 - u; });
      s.tone(t, 0.05, 2200, 1500, 0.4, 50);
    }
  } else if (kind == "music") {
    // Melody over a bass and a soft chord; the notes fill the loop evenly and end on the beat.
    const auto f = parseNotes(notes);
    if (f.empty()) throw std::runtime_error("music needs notes");
    const double step = T / f.size();
    for (std::size_t i = 0; i < f.size(); ++i) {
      s.tone(i * step, step, f[i], f[i], 0.35, 3, {1, 0.3, 0.12});
      if (i % 4 == 0) {
        // Two octaves below the melody note: 440 Hz gives a 110 Hz bass, and root * 3 adds a quiet
        // 330 Hz tone, an octave and a fifth above that bass.
        const double root = f[i] / 4;
        s.tone(i * step, step * 4, root, root, 0.3, 0.6, {1, 0.5});
        s.tone(i * step, step * 4, root * 3, root * 3, 0.08, 0.4);
      }
    }
  } else if (kind == "voice") {
    // A sung-sounding tune: a harmonic-rich tone with vibrato, one syllable per note.
    const auto f = parseNotes(notes);
    if (f.empty()) throw std::runtime_error("voice needs notes");
    const double step = T / f.size();
    for (std::size_t i = 0; i < f.size(); ++i) {
      // Notes before the last stop at 92% of their step, leaving a short gap between syllables;
      // the last fills its step and sinks 2% in pitch.
      const double len = i + 1 == f.size() ? step : step * 0.92;
      s.tone(i * step, len, f[i], f[i] * (i + 1 == f.size() ? 0.98 : 1.0), 0.4, 1.5, {1, 0.7, 0.45, 0.25, 0.15}, 5.5);
    }
  } else {
    throw std::runtime_error("unknown sound kind " + kind);
  }
  // Fading comes before scaling so that the peak is measured on the final shape. Gains inside a
  // kind therefore only set the balance between its layers.
  s.fadeEdges(0.004);
  s.normalize(kind == "music" ? 0.6 : 0.8);
  return s.out;
}

void SoundWriter::write(const std::string& kind, double seconds, const std::string& notes, const std::string& path) {
  // The seed is the file name without folders, so moving a file keeps its noise and renaming it
  // changes it. With no '/', npos + 1 wraps to 0 and the whole path is used.
  const auto samples = synthesize(kind, seconds, notes, path.substr(path.find_last_of('/') + 1));
  std::vector<short> pcm(samples.size());
  // The clamp keeps rounding error from overflowing a short; a 0.8 peak becomes 26214.
  for (std::size_t i = 0; i < samples.size(); ++i)
    pcm[i] = static_cast<short>(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767));

  // lame keeps some tables in static storage that it fills on first use; set-up is serialized.
  static std::mutex initMutex;
  lame_global_flags* gf = nullptr;
  {
    // Held for set-up only; encoding below runs outside the lock, so threads encode in parallel.
    std::lock_guard<std::mutex> lock(initMutex);
    gf = lame_init();
    if (!gf) throw std::runtime_error("lame_init failed");
    lame_set_num_channels(gf, 1);
    lame_set_in_samplerate(gf, kRate);
    lame_set_out_samplerate(gf, kRate);
    lame_set_mode(gf, MONO);
    lame_set_brate(gf, 32);
    lame_set_quality(gf, 5);
    // The tag frame would have to be filled in after encoding, but the output here is written
    // once, front to back.
    lame_set_bWriteVbrTag(gf, 0);
    // Must follow all the setters, since it derives the encoder state from them. The handle has no
    // owner object, so it is closed by hand before throwing.
    if (lame_init_params(gf) < 0) {
      lame_close(gf);
      throw std::runtime_error("lame_init_params failed for " + path);
    }
  }
  // LAME's worst-case bound, 1.25 bytes per sample plus 7200; one second needs 34762 bytes.
  std::vector<unsigned char> mp3(pcm.size() * 5 / 4 + 7200);
  int bytes = lame_encode_buffer(gf, pcm.data(), pcm.data(), static_cast<int>(pcm.size()), mp3.data(),
                                 static_cast<int>(mp3.size()));
  if (bytes >= 0) {
    // The encoder holds back samples until a frame is full, so the flush appends the remaining
    // frames after those already written.
    const int tail = lame_encode_flush(gf, mp3.data() + bytes, static_cast<int>(mp3.size()) - bytes);
    // A negative flush result replaces the count, so the single check below covers both calls.
    bytes = tail < 0 ? tail : bytes + tail;
  }
  // Closed before the error check so that success and failure both release it.
  lame_close(gf);
  if (bytes < 0) throw std::runtime_error("mp3 encoding failed for " + path);
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(mp3.data()), bytes);
  if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace assetgen
