#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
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

  const std::string& name() const { return clipName; }
  // Seconds; playback ends once this much game time has passed.
  float length() const { return static_cast<float>(static_cast<double>(lengthMicros) / 1e6); }
  std::int64_t lengthUs() const { return lengthMicros; }
  int channels() const { return channelCount; }
  int frequency() const { return sampleRate; }
  std::int64_t sampleFrames() const { return frames; }
  const std::vector<std::int16_t>& samples() const { return data; }

 private:
  AudioClip(std::string name, std::vector<std::int16_t> samples, int channels, int sampleRate);
  friend class MixerOutput;

  std::string clipName;
  std::vector<std::int16_t> data;
  int channelCount;
  int sampleRate;
  std::int64_t frames;
  std::int64_t lengthMicros;
  // The samples converted for the open sound device, made on first play (see MixerOutput).
  mutable std::shared_ptr<MixerChunk> converted;
};

}  // namespace platform
