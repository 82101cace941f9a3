#include "audio/SceneSounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "audio/SETTINGUTILS.h"
#include "platform/audio/SoundSynth.h"

namespace game {

namespace {

using platform::AudioClip;
using Clip = std::shared_ptr<AudioClip>;

constexpr int kRate = 44100;
constexpr double kTwoPi = 6.283185307179586;
constexpr float kPeakCeiling = 0.89f;  // -1 dBFS: headroom for the mixer's sum

// Loudness targets, the loudest 100 ms of each clip in dBFS RMS. Effects sit a few dB over the
// music so they read through it; the engine's loops are loud in their clips because the race plays
// them at 15 to 60 percent.
constexpr double kMusicDb = -19.0;
constexpr double kClickDb = -20.0;
constexpr double kCoinDb = -15.0;
constexpr double kJingleDb = -14.0;
constexpr double kEngineDb = -15.0;
constexpr double kRefusedDb = -18.0;

struct Bank {
  Clip menuMusic, raceMusic, click, won, lost, failed, coin, engine, engineRev, refused;
};

// The function-local static is built on first call and lives until the program ends, so the clips
// outlast every scene.
Bank& Sounds() {
  static Bank bank;
  return bank;
}

// Returns the RMS of the loudest 100 ms as a fraction of full scale. The window counts interleaved
// samples: 4410 for mono at 44100 Hz, 8820 for stereo. A clip shorter than the window is measured
// whole.
double LoudestWindowRms(const std::vector<std::int16_t>& samples, int channels, int rate) {
  const std::size_t window = static_cast<std::size_t>(rate / 10) * static_cast<std::size_t>(channels);
  if (samples.empty()) {
    return 0.0;
  }
  const std::size_t size = std::min(window, samples.size());
  double sum = 0.0;
  for (std::size_t i = 0; i < size; ++i) {
    sum += static_cast<double>(samples[i]) * samples[i];
  }
  double loudest = sum;
  for (std::size_t i = size; i < samples.size(); ++i) {
    // Slides the window by one sample: the entering square is added and the leaving one removed,
    // so the cost does not grow with the window size.
    sum += static_cast<double>(samples[i]) * samples[i] - static_cast<double>(samples[i - size]) * samples[i - size];
    loudest = std::max(loudest, sum);
  }
  return std::sqrt(std::max(loudest, 0.0) / static_cast<double>(size)) / 32768.0;
}

// The clip scaled to the loudness target, never past the peak ceiling.
Clip Level(const Clip& clip, double targetDb) {
  if (!clip) {
    return nullptr;
  }
  const std::vector<std::int16_t>& samples = clip->samples();
  const double rms = LoudestWindowRms(samples, clip->channels(), clip->frequency());
  int peak = 0;
  for (std::int16_t s : samples) {
    // Widened to int first, because the magnitude of -32768 does not fit in 16 bits.
    peak = std::max(peak, std::abs(static_cast<int>(s)));
  }
  // Silence has no level to scale from, and both divisions below would be by zero.
  if (rms <= 0.0 || peak == 0) {
    return clip;
  }
  double gain = std::pow(10.0, targetDb / 20.0) / rms;
  // The ceiling wins over the target. For -20 dB the target is 0.1, so an RMS of 0.05 asks for
  // gain 2; with a peak of 20000 the limit is about 1.46, and the clip ends up quieter than its
  // target.
  gain = std::min(gain, kPeakCeiling * 32767.0 / peak);
  std::vector<std::int16_t> scaled(samples.size());
  std::transform(samples.begin(), samples.end(), scaled.begin(), [gain](std::int16_t s) {
    return static_cast<std::int16_t>(std::lround(std::clamp(s * gain, -32767.0, 32767.0)));
  });
  return AudioClip::Create(clip->name(), std::move(scaled), clip->channels(), clip->frequency());
}

// Equal temperament: note 69 is 440 Hz and 12 steps double it, so 81 gives 880 Hz and 57 gives 220
// Hz.
double Midi(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

double Triangle(double phase) {
  // Phase is in cycles, not radians, and only its fraction counts: 0 gives -1, 0.25 gives 0, 0.5
  // gives 1, 0.75 gives 0.
  const double p = phase - std::floor(phase);
  return p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p;
}

// A soft note: 8 ms attack, exponential fall, 80 ms release after holdS.
void AddNote(std::vector<float>& out, double startS, double holdS, double frequency, double amplitude, double decayS,
             bool isSine) {
  const double attackS = 0.008;
  const double releaseS = 0.08;
  const auto begin = static_cast<std::size_t>(startS * kRate);
  const auto count = static_cast<std::size_t>((holdS + releaseS) * kRate);
  double phase = 0.0;
  // A note running past the end of the buffer is cut there, so the caller must leave room for hold
  // plus release.
  for (std::size_t i = 0; i < count && begin + i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    double envelope = std::min(1.0, t / attackS) * std::exp(-t / decayS);
    if (t > holdS) {
      envelope *= std::max(0.0, 1.0 - (t - holdS) / releaseS);
    }
    // A slight vibrato once the note has settled keeps the long notes from sounding like a test tone.
    const double vibrato = 1.0 + 0.005 * std::sin(kTwoPi * 5.0 * t) * std::min(1.0, t / 0.25);
    // Phase is summed step by step so the wave stays continuous while the vibrato shifts the
    // frequency. At 440 Hz the full swing is 2.2 Hz either way.
    phase += frequency * vibrato / kRate;
    const double wave = isSine ? std::sin(kTwoPi * phase) : Triangle(phase);
    // Added to what is there, so notes can overlap into chords; the sum may pass 1 until the
    // caller scales it.
    out[begin + i] += static_cast<float>(amplitude * envelope * wave);
  }
}

// The bike touched a hazard: a soft low thump, then a falling minor phrase settling on D minor.
Clip MakeLevelFailed() {
  // The last notes start at 0.46 s, hold 0.62 s and release for 0.08 s, ending at 1.16 s, inside
  // the 1.3 s buffer.
  std::vector<float> out(static_cast<std::size_t>(1.3 * kRate), 0.0f);
  double phase = 0.0;
  for (std::size_t i = 0; i < static_cast<std::size_t>(0.16 * kRate); ++i) {
    const double t = static_cast<double>(i) / kRate;
    // The thump's pitch drops from 125 Hz towards 55 Hz, most of the way within the first 50 ms.
    phase += (55.0 + 70.0 * std::exp(-t / 0.025)) / kRate;
    out[i] += static_cast<float>(0.6 * std::exp(-t / 0.05) * std::sin(kTwoPi * phase));
  }
  AddNote(out, 0.06, 0.16, Midi(69), 0.45, 0.3, false);  // A4
  AddNote(out, 0.26, 0.16, Midi(65), 0.45, 0.3, false);  // F4
  for (int note : {62, 65, 69}) {                        // D minor, held
    AddNote(out, 0.46, 0.62, Midi(note), 0.25, 0.5, false);
  }
  AddNote(out, 0.46, 0.62, Midi(50), 0.3, 0.6, true);  // D3 under it
  float loudest = 0.0f;
  for (float s : out) {
    loudest = std::max(loudest, std::abs(s));
  }
  for (float& s : out) {
    // Brings the summed notes to a peak of 0.8 before they become a clip; Level then sets the
    // final loudness.
    s *= 0.8f / loudest;
  }
  return AudioClip::FromFloats("level failed", out, 1, kRate);
}

// A press that cannot be done: two short low notes, the second lower, over in a quarter second.
Clip MakeRefused() {
  std::vector<float> out(static_cast<std::size_t>(0.3 * kRate), 0.0f);
  AddNote(out, 0.0, 0.05, Midi(52), 0.5, 0.08, false);  // E3
  AddNote(out, 0.11, 0.07, Midi(47), 0.5, 0.1, false);  // B2
  AddNote(out, 0.11, 0.07, Midi(59), 0.15, 0.1, true);  // a fifth over it, so small speakers hear it
  return AudioClip::FromFloats("refused", out, 1, kRate);
}

// Runs make only while the slot is empty. A null result leaves it empty, so the next call tries
// again.
template <typename Make>
const Clip& Cached(Clip& slot, Make make) {
  if (!slot) {
    slot = make();
  }
  return slot;
}

platform::Ref<AudioClipManager> AddList(platform::Engine& engine, std::vector<Clip> sounds) {
  platform::Ref<platform::GameObject> object = engine.CreateGameObject("AudioClipManager");
  platform::Ref<AudioClipManager> list = object->AddComponent<AudioClipManager>();
  list->Sounds = std::move(sounds);
  SETTINGUTILS::ApplySavedSwitches();
  return list;
}

}  // namespace

Clip SceneSounds::MenuMusic() {
  return Cached(Sounds().menuMusic, [] { return Level(platform::SoundSynth::Tune(0), kMusicDb); });
}

Clip SceneSounds::RaceMusic() {
  return Cached(Sounds().raceMusic, [] { return Level(platform::SoundSynth::Tune(1), kMusicDb); });
}

Clip SceneSounds::ButtonClick() {
  return Cached(Sounds().click, [] { return Level(platform::SoundSynth::Click(), kClickDb); });
}

Clip SceneSounds::RaceWon() {
  return Cached(Sounds().won, [] { return Level(platform::SoundSynth::WinJingle(), kJingleDb); });
}

Clip SceneSounds::RaceLost() {
  return Cached(Sounds().lost, [] { return Level(platform::SoundSynth::LoseJingle(), kJingleDb); });
}

Clip SceneSounds::LevelFailed() {
  return Cached(Sounds().failed, [] { return Level(MakeLevelFailed(), kJingleDb); });
}

Clip SceneSounds::Coin() {
  return Cached(Sounds().coin, [] { return Level(platform::SoundSynth::Coin(), kCoinDb); });
}

Clip SceneSounds::Refused() {
  return Cached(Sounds().refused, [] { return Level(MakeRefused(), kRefusedDb); });
}

Clip SceneSounds::EngineLoop() {
  // Both engine loops share one loudness target, so their balance in the race comes from the
  // volumes EngineSound sets.
  return Cached(Sounds().engine, [] { return Level(platform::SoundSynth::EngineLoop(45), kEngineDb); });
}

Clip SceneSounds::EngineRevLoop() {
  return Cached(Sounds().engineRev, [] { return Level(platform::SoundSynth::EngineLoop(72), kEngineDb); });
}

platform::Ref<AudioClipManager> SceneSounds::AddMenuSounds(platform::Engine& engine) {
  return AddList(engine, {MenuMusic(), ButtonClick(), Coin(), Refused()});
}

platform::Ref<AudioClipManager> SceneSounds::AddRaceSounds(platform::Engine& engine) {
  // The order must match the slot constants in the header: inserting a sound in the middle would
  // shift each one after it.
  return AddList(engine, {RaceMusic(), ButtonClick(), Coin(), RaceWon(), RaceLost(), LevelFailed()});
}

}  // namespace game
