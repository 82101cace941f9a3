#include "platform/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {
namespace {

constexpr int kRate = 44100;
constexpr double kTwoPi = 6.283185307179586;

// Equal temperament: 12 semitones double the frequency, counted from note 69 at 440 Hz. Note 81
// gives 880 Hz and note 57 gives 220 Hz.
double Midi(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// Deterministic white noise in [-1, 1].
class Noise {
 public:
  float Next() {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    // The top 24 bits of the state give 0 to 2^24 - 1; dividing by 2^23 and subtracting 1 maps
    // them to -1 up to just below 1.
    return static_cast<float>(static_cast<double>(state >> 40) / static_cast<double>(1ULL << 23) - 1.0);
  }

 private:
  std::uint64_t state = 0x2545F4914F6CDD1DULL;
};

enum class Shape { Sine, Triangle, Soft };  // Soft: a square's first odd harmonics, mellow

// One cycle of each shape, read with linear interpolation: music is seconds of many notes, and a
// table keeps building it well under a frame's worth of work per tune.
class WaveTable {
 public:
  static constexpr int kSize = 4096;
  // One entry more than kSize, holding phase 1.0, so that At can read index + 1 from the last cell
  // (4095) without a wrap test.
  explicit WaveTable(Shape shape) : values(kSize + 1) {
    for (int i = 0; i <= kSize; ++i) {
      double phase = static_cast<double>(i) / kSize;
      values[static_cast<std::size_t>(i)] = static_cast<float>(Exact(shape, phase));
    }
  }
  double At(double phase) const {
    // Only the fractional part of the phase counts, so callers may let it grow without limit.
    // Phase 3.25 gives position 1024, a quarter of the table.
    double position = (phase - std::floor(phase)) * kSize;
    auto index = static_cast<std::size_t>(position);
    double fraction = position - static_cast<double>(index);
    return values[index] + (values[index + 1] - values[index]) * fraction;
  }

 private:
  static double Exact(Shape shape, double phase) {
    switch (shape) {
      case Shape::Sine: return std::sin(kTwoPi * phase);
      case Shape::Triangle: return phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase;
      case Shape::Soft:
        return (std::sin(kTwoPi * phase) + std::sin(3 * kTwoPi * phase) / 3.0 + std::sin(5 * kTwoPi * phase) / 5.0 +
                std::sin(7 * kTwoPi * phase) / 7.0) *
               0.8;
    }
    return 0.0;
  }
  std::vector<float> values;
};

double Oscillator(Shape shape, double phase) {
  // Each table is filled once, on the first call, and reused by every later note.
  static const WaveTable sine(Shape::Sine);
  static const WaveTable triangle(Shape::Triangle);
  static const WaveTable soft(Shape::Soft);
  switch (shape) {
    case Shape::Sine: return sine.At(phase);
    case Shape::Triangle: return triangle.At(phase);
    case Shape::Soft: return soft.At(phase);
  }
  return 0.0;
}

// Samples on a ring: a note running past the end continues at the start, so loops are seamless.
class Track {
 public:
  Track(double lengthS, bool wraps)
      : samples(static_cast<std::size_t>(std::llround(lengthS * kRate)), 0.0f), ring(wraps) {}

  void Add(std::size_t index, double value) {
    if (index >= samples.size()) {
      if (!ring) {
        return;
      }
      // Only a ring track gets here; the others drop what runs past their end. In an 8 s ring of
      // 352800 samples, index 352810 lands on sample 10.
      index %= samples.size();
    }
    samples[index] += static_cast<float>(value);
  }

  // A note with a short attack and an exponential fall; released notes fade over 60 ms.
  void Note(double startS, double holdS, double frequency, double amplitude, Shape shape, double decayS = 0.4,
            double vibratoHz = 0.0) {
    const double attackS = 0.006;
    const double releaseS = 0.06;
    auto begin = static_cast<std::size_t>(std::llround(startS * kRate));
    // The release comes on top of the hold, so a note occupies holdS + 0.06 s. A track that does
    // not wrap needs that much room after the start, or the fade is cut off.
    auto count = static_cast<std::size_t>((holdS + releaseS) * kRate);
    // Multiplying by this once per sample yields exp(-t / decayS) without calling exp in the loop:
    // after decayS seconds the level is down to about 37%.
    const double fallPerSample = std::exp(-1.0 / (decayS * kRate));
    double fall = 1.0;
    double phase = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
      double t = static_cast<double>(i) / kRate;
      double envelope = fall;
      // The level climbs linearly from 0 to avoid a click at the start. The fall is held at 1
      // until the attack is over, so the two join at full level.
      if (t < attackS) {
        envelope = t / attackS;
      } else {
        fall *= fallPerSample;
      }
      if (t > holdS) {
        envelope *= std::max(0.0, 1.0 - (t - holdS) / releaseS);
      }
      double f = frequency * (vibratoHz > 0.0 ? 1.0 + 0.006 * Oscillator(Shape::Sine, vibratoHz * t) : 1.0);
      // The phase is summed step by step instead of computed as f * t, because the vibrato changes
      // f by up to 0.6% either way; with f * t each change would make the phase jump.
      phase += f / kRate;
      Add(begin + i, amplitude * envelope * Oscillator(shape, phase));
    }
  }

  void Kick(double startS, double amplitude) {
    auto begin = static_cast<std::size_t>(std::llround(startS * kRate));
    double phase = 0.0;
    for (std::size_t i = 0; i < static_cast<std::size_t>(0.18 * kRate); ++i) {
      double t = static_cast<double>(i) / kRate;
      // The pitch drops from 140 Hz towards 50 Hz with a time constant of 30 ms, which gives the
      // drum its thump. The loop ends at 0.18 s, three time constants of the level, when about 5%
      // is left.
      phase += (50.0 + 90.0 * std::exp(-t / 0.03)) / kRate;
      Add(begin + i, amplitude * std::exp(-t / 0.06) * std::sin(kTwoPi * phase));
    }
  }

  // The caller passes the noise source in so that it runs on from hat to hat; a new one here would
  // make every hat the same burst.
  void Hat(double startS, double amplitude, Noise& noise) {
    auto begin = static_cast<std::size_t>(std::llround(startS * kRate));
    float previous = 0.0f;
    for (std::size_t i = 0; i < static_cast<std::size_t>(0.04 * kRate); ++i) {
      double t = static_cast<double>(i) / kRate;
      float white = noise.Next();
      float bright = white - previous;  // a first difference: keeps the hiss, drops the rumble
      previous = white;
      Add(begin + i, amplitude * std::exp(-t / 0.01) * bright);
    }
  }

  std::vector<std::int16_t> Finish(float peak) {
    float loudest = 0.0f;
    for (float s : samples) {
      loudest = std::max(loudest, std::abs(s));
    }
    if (loudest > 0.0f) {
      float gain = peak / loudest;
      for (float& s : samples) {
        s *= gain;
      }
    }
    return AudioClip::ToSamples(samples);
  }

  std::vector<float> samples;
  bool ring;
};

// A clip of lengthS seconds made when first played or read: a run that plays no sound (headless)
// never spends the time.
std::shared_ptr<AudioClip> Made(const char* name, double lengthS, std::function<std::vector<std::int16_t>()> make) {
  return AudioClip::Deferred(name, std::llround(lengthS * kRate), 1, kRate, std::move(make));
}

}  // namespace

std::shared_ptr<AudioClip> SoundSynth::Click() {
  return Made("click", 0.05, [] {
    Track track(0.05, false);
    Noise noise;
    for (std::size_t i = 0; i < track.samples.size(); ++i) {
      double t = static_cast<double>(i) / kRate;
      double tone = std::sin(kTwoPi * 1600.0 * t) * std::exp(-t / 0.009);
      double snap = noise.Next() * std::exp(-t / 0.0015) * 0.5;
      track.Add(i, tone + snap);
    }
    return track.Finish(0.6f);
  });
}

std::shared_ptr<AudioClip> SoundSynth::Coin() {
  return Made("coin", 0.4, [] {
    Track track(0.4, false);
    track.Note(0.0, 0.07, Midi(83), 0.7, Shape::Soft, 0.2);    // B5
    track.Note(0.07, 0.25, Midi(88), 0.7, Shape::Soft, 0.15);  // E6
    return track.Finish(0.7f);
  });
}

std::shared_ptr<AudioClip> SoundSynth::WinJingle() {
  return Made("win jingle", 1.4, [] {
    Track track(1.4, false);
    const int arpeggio[] = {72, 76, 79, 84};  // C5 E5 G5 C6
    for (int i = 0; i < 4; ++i) {
      track.Note(i * 0.11, 0.14, Midi(arpeggio[i]), 0.5, Shape::Soft, 0.25);
    }
    for (int note : {84, 88, 91}) {  // the closing C major chord
      track.Note(0.44, 0.85, Midi(note), 0.35, Shape::Soft, 0.5, 5.0);
      track.Note(0.44, 0.85, Midi(note - 12), 0.2, Shape::Sine, 0.6);
    }
    return track.Finish(0.8f);
  });
}

std::shared_ptr<AudioClip> SoundSynth::LoseJingle() {
  return Made("lose jingle", 1.4, [] {
    Track track(1.4, false);
    const int line[] = {67, 66, 65};  // G4 F#4 F4, then a long E4
    for (int i = 0; i < 3; ++i) {
      track.Note(i * 0.22, 0.18, Midi(line[i]), 0.5, Shape::Triangle, 0.4);
    }
    track.Note(0.66, 0.65, Midi(64), 0.55, Shape::Triangle, 0.7, 4.0);
    track.Note(0.66, 0.65, Midi(52), 0.3, Shape::Sine, 0.8);
    return track.Finish(0.8f);
  });
}

std::shared_ptr<AudioClip> SoundSynth::EngineLoop(int baseHz) {
  return Made("engine loop", 1.0, [baseHz] {
    // Whole-hertz partials repeat exactly once a second, so the clip joins its own start.
    int f0 = std::clamp(baseHz, 20, 200);
    Track track(1.0, true);
    for (std::size_t i = 0; i < track.samples.size(); ++i) {
      double t = static_cast<double>(i) / kRate;
      double tone = 0.0;
      for (int k = 1; k <= 10; ++k) {
        tone += Oscillator(Shape::Sine, f0 * k * t + k * 0.11) / (k * 0.8 + 0.4);
      }
      // Cylinder beats: the level pulses at half the base rate.
      double beat = 0.65 + 0.35 * Oscillator(Shape::Sine, f0 * 0.5 * t);
      track.Add(i, tone * beat);
    }
    return track.Finish(0.6f);
  });
}

std::shared_ptr<AudioClip> SoundSynth::Tune(int variant) {
  return Made(variant % 2 != 0 ? "race tune" : "menu tune", 16 * 0.5, [variant] {
    const bool isRace = variant % 2 != 0;
    const double beatS = 0.5;  // 120 bpm
    Track track(16 * beatS, true);
    Noise noise;
    // Chord roots (MIDI) per bar: I-vi-IV-V for the menu, vi-IV-I-V for the race.
    const int menuRoots[] = {60, 57, 53, 55};
    const int raceRoots[] = {57, 53, 60, 55};
    const int* roots = isRace ? raceRoots : menuRoots;
    const bool menuMinor[] = {false, true, false, false};
    const bool raceMinor[] = {true, false, false, false};
    const bool* isMinor = isRace ? raceMinor : menuMinor;
    // Melody steps through the chord tones (0 root, 1 third, 2 fifth, 3 octave); -1 rests.
    const int menuPattern[8] = {2, -1, 1, 2, 3, -1, 2, 1};
    const int racePattern[8] = {0, 2, 3, 2, 1, 2, 0, 3};
    const int* pattern = isRace ? racePattern : menuPattern;

    for (int bar = 0; bar < 4; ++bar) {
      double barS = bar * 4 * beatS;
      int root = roots[bar];
      int third = root + (isMinor[bar] ? 3 : 4);
      int tones[4] = {root, third, root + 7, root + 12};
      // Pad: the triad, soft and sustained.
      for (int note : {root, third, root + 7}) {
        track.Note(barS, 4 * beatS - 0.05, Midi(note), 0.07, Shape::Sine, 3.0);
      }
      for (int beat = 0; beat < 4; ++beat) {
        double at = barS + beat * beatS;
        // Bass on every beat (eighths in the race), two octaves down.
        track.Note(at, beatS * (isRace ? 0.4 : 0.8), Midi(root - 24), 0.35, Shape::Triangle, 0.5);
        if (isRace) {
          track.Note(at + beatS / 2, beatS * 0.4, Midi(root - 24 + 12), 0.25, Shape::Triangle, 0.3);
        }
        if (beat % 2 == 0 || isRace) {
          track.Kick(at, beat % 2 == 0 ? 0.5 : 0.3);
        }
        track.Hat(at + beatS / 2, 0.12, noise);
        if (isRace) {
          track.Hat(at, 0.07, noise);
        }
      }
      for (int step = 0; step < 8; ++step) {
        int pick = pattern[(step + bar * 3) % 8];
        if (pick < 0) {
          continue;
        }
        double at = barS + step * beatS / 2;
        track.Note(at, beatS / 2 * 0.7, Midi(tones[pick] + 12), 0.18, Shape::Soft, 0.3, 5.5);
      }
    }
    return track.Finish(0.75f);
  });
}

}  // namespace platform
