#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace platform {

struct MixerChunk;

// A sound held in memory as interleaved 16-bit samples (mono or stereo), shared by the sources
// that play it. Made from WAV data or from samples computed in code; every factory returns
// nothing and logs one error line for data it cannot use.
class AudioClip {
 public:
  static std::shared_ptr<AudioClip> Create(const std::string& name, std::vector<std::int16_t> samples, int channels,
                                           int sampleRate);
  // Samples in [-1, 1] (clamped).
  static std::shared_ptr<AudioClip> FromFloats(const std::string& name, const std::vector<float>& samples, int channels,
                                               int sampleRate);
  // A mono clip of lengthS seconds whose sample at time t (seconds) is wave(t), in [-1, 1].
  static std::shared_ptr<AudioClip> Synthesize(const std::string& name, double lengthS,
                                               const std::function<float(double t)>& wave, int sampleRate = 44100);
  // Any WAV that SDL reads (PCM 8/16/32-bit, float, ADPCM), kept at its own rate.
  static std::shared_ptr<AudioClip> FromWavData(const std::string& name, const void* data, std::size_t size);
  static std::shared_ptr<AudioClip> LoadWav(const std::string& path);
  // A clip of a known length whose samples are made by make() the first time they are needed
  // (played on a sound device, or read): a run that never plays it never pays for it. make() may
  // give a different count; the clip keeps the announced length, cut or padded with silence.
  static std::shared_ptr<AudioClip> Deferred(const std::string& name, std::int64_t frames, int channels, int sampleRate,
                                             std::function<std::vector<std::int16_t>()> make);
  // Samples in [-1, 1] (clamped; NaN is silence) as 16-bit samples.
  static std::vector<std::int16_t> ToSamples(std::span<const float> samples);

  const std::string& name() const { return clipName; }
  // Seconds; playback ends once this much game time has passed.
  float length() const { return static_cast<float>(static_cast<double>(lengthMicros) / 1e6); }
  std::int64_t lengthUs() const { return lengthMicros; }
  int channels() const { return channelCount; }
  int frequency() const { return sampleRate; }
  std::int64_t sampleFrames() const { return frames; }
  // Makes a deferred clip's samples first.
  const std::vector<std::int16_t>& samples() const;
  // False while a deferred clip's samples are still to be made.
  bool isMade() const { return !maker; }

 private:
  AudioClip(std::string name, std::vector<std::int16_t> samples, int channels, int sampleRate);
  friend class MixerOutput;

  std::string clipName;
  mutable std::vector<std::int16_t> data;
  mutable std::function<std::vector<std::int16_t>()> maker;
  int channelCount;
  int sampleRate;
  std::int64_t frames;
  std::int64_t lengthMicros;
  // The samples converted for the open sound device, made on first play (see MixerOutput).
  mutable std::shared_ptr<MixerChunk> converted;
};

}  // namespace platform
