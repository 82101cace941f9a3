/*
 * Builds clips of interleaved 16-bit samples from arrays, from functions of time or from WAV data.
 * Ready samples go through Create, which checks the format before the constructor divides by
 * channel count and rate. LoadWav reads a whole file and hands it to FromWavData, where SDL
 * decodes and converts it. Synthesize wraps its wave in a function for Deferred, which stores only
 * that function and the length; samples() runs it on the first read.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <SDL.h>

#include "platform/core/Log.h"

namespace platform {
namespace {

constexpr int kMinRate = 1000;
constexpr int kMaxRate = 384000;

// The constructor divides by both values, so each factory must pass this check before it builds a
// clip.
bool CheckFormat(const std::string& name, int channels, int sampleRate) {
  if (channels != 1 && channels != 2) {
    Log::Error("audio clip '" + name + "': " + std::to_string(channels) + " channels (1 or 2 supported)");
    return false;
  }
  if (sampleRate < kMinRate || sampleRate > kMaxRate) {
    Log::Error("audio clip '" + name + "': sample rate " + std::to_string(sampleRate) + " out of range");
    return false;
  }
  return true;
}

std::int16_t ToSample(float value) {
  // NaN is the one value unequal to itself; std::clamp would let it through to the rounding.
  if (!(value == value)) {
    return 0;  // NaN from a broken wave function is silence, not undefined behaviour
  }
  // Scaling by 32767 keeps both ends in range: 1 gives 32767, -1 gives -32767, and 0.5 gives
  // 16384.
  float clamped = std::clamp(value, -1.0f, 1.0f);
  return static_cast<std::int16_t>(std::lround(clamped * 32767.0f));
}

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<std::int16_t> samples, int channels, int rate)
    : clipName(std::move(name)), data(std::move(samples)), channelCount(channels), sampleRate(rate) {
  // Five stereo samples become four, which is two frames; channels must not be zero here.
  data.resize(data.size() - data.size() % static_cast<std::size_t>(channels));  // whole frames only
  frames = static_cast<std::int64_t>(data.size()) / channels;
  // Rounded up, so that a clip is never reported finished before its last sample.
  lengthMicros = (frames * 1'000'000 + sampleRate - 1) / sampleRate;
}

std::shared_ptr<AudioClip> AudioClip::Create(const std::string& name, std::vector<std::int16_t> samples, int channels,
                                             int sampleRate) {
  if (!CheckFormat(name, channels, sampleRate)) {
    return nullptr;
  }
  return std::shared_ptr<AudioClip>(new AudioClip(name, std::move(samples), channels, sampleRate));
}

std::shared_ptr<AudioClip> AudioClip::FromFloats(const std::string& name, const std::vector<float>& samples,
                                                 int channels, int sampleRate) {
  return Create(name, ToSamples(samples), channels, sampleRate);
}

std::vector<std::int16_t> AudioClip::ToSamples(std::span<const float> samples) {
  std::vector<std::int16_t> converted(samples.size());
  std::transform(samples.begin(), samples.end(), converted.begin(), ToSample);
  return converted;
}

std::shared_ptr<AudioClip> AudioClip::Deferred(const std::string& name, std::int64_t frames, int channels,
                                               int sampleRate, std::function<std::vector<std::int16_t>()> make) {
  if (!CheckFormat(name, channels, sampleRate)) {
    return nullptr;
  }
  // Zero frames is allowed. The cap of one hour keeps the microsecond product far inside 64 bits:
  // at 384000 Hz it is about 1.4e15. An empty make is refused because a set maker is what marks a
  // clip as still to be made.
  if (frames < 0 || frames > std::int64_t{sampleRate} * 3600 || !make) {
    Log::Error("audio clip '" + name + "': cannot make " + std::to_string(frames) + " sample frames");
    return nullptr;
  }
  auto clip = std::shared_ptr<AudioClip>(new AudioClip(name, {}, channels, sampleRate));
  clip->frames = frames;
  // The constructor saw no samples and computed a length of zero, so it is worked out again here.
  // One frame at 44100 Hz is 22.7 microseconds, stored as 23.
  clip->lengthMicros = (frames * 1'000'000 + sampleRate - 1) / sampleRate;
  clip->maker = std::move(make);
  return clip;
}

const std::vector<std::int16_t>& AudioClip::samples() const {
  if (maker) {
    // The function is moved to a local and maker cleared explicitly, since a moved-from
    // std::function need not be empty. What it captured is freed on leaving this block.
    std::function<std::vector<std::int16_t>()> make = std::move(maker);
    maker = nullptr;
    data = make();
    // Holds the data to the announced length, which frames and lengthMicros already report: 100
    // stereo frames always end as 200 samples.
    data.resize(static_cast<std::size_t>(frames) * static_cast<std::size_t>(channelCount), 0);
  }
  return data;
}

std::shared_ptr<AudioClip> AudioClip::Synthesize(const std::string& name, double lengthS,
                                                 const std::function<float(double t)>& wave, int sampleRate) {
  if (!CheckFormat(name, 1, sampleRate)) {
    return nullptr;
  }
  // Written as a negated comparison so that a NaN length is refused too.
  if (!(lengthS >= 0.0) || lengthS > 600.0 || !wave) {
    Log::Error("audio clip '" + name + "': cannot synthesise " + std::to_string(lengthS) + " s");
    return nullptr;
  }
  auto count = static_cast<std::size_t>(std::llround(lengthS * sampleRate));
  // The lambda captures by value because it runs after this call has returned. It makes exactly
  // count samples, 2205 for 0.05 s at 44100 Hz, so samples() has nothing to cut or pad.
  return Deferred(name, static_cast<std::int64_t>(count), 1, sampleRate, [count, wave, sampleRate] {
    std::vector<std::int16_t> samples(count);
    for (std::size_t i = 0; i < count; ++i) {
      samples[i] = ToSample(wave(static_cast<double>(i) / sampleRate));
    }
    return samples;
  });
}

std::shared_ptr<AudioClip> AudioClip::FromWavData(const std::string& name, const void* bytes, std::size_t size) {
  // SDL takes the size as an int, hence the upper limit.
  if (bytes == nullptr || size == 0 || size > static_cast<std::size_t>(INT32_MAX)) {
    Log::Error("audio clip '" + name + "': no WAV data");
    return nullptr;
  }
  SDL_RWops* stream = SDL_RWFromConstMem(bytes, static_cast<int>(size));
  SDL_AudioSpec wavFormat{};
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  // The 1 tells SDL to close the stream itself, on failure as well.
  if (stream == nullptr || SDL_LoadWAV_RW(stream, 1, &wavFormat, &buffer, &length) == nullptr) {
    Log::Error("audio clip '" + name + "': not a readable WAV (" + SDL_GetError() + ")");
    return nullptr;
  }
  // Files with more than two channels are mixed down to stereo.
  int channels = wavFormat.channels >= 2 ? 2 : 1;
  SDL_AudioCVT cvt;
  // Source and target rate are the same, so only sample format and channel count can change.
  if (SDL_BuildAudioCVT(&cvt, wavFormat.format, wavFormat.channels, wavFormat.freq, AUDIO_S16SYS,
                        static_cast<Uint8>(channels), wavFormat.freq) < 0) {
    Log::Error("audio clip '" + name + "': unsupported WAV format (" + SDL_GetError() + ")");
    SDL_FreeWAV(buffer);
    return nullptr;
  }
  // SDL converts in place, so the buffer needs room for the largest intermediate size, len_mult
  // times the input.
  std::vector<Uint8> work(static_cast<std::size_t>(length) * static_cast<std::size_t>(std::max(cvt.len_mult, 1)));
  std::memcpy(work.data(), buffer, length);
  SDL_FreeWAV(buffer);
  cvt.buf = work.data();
  cvt.len = static_cast<int>(length);
  if (cvt.needed != 0 && SDL_ConvertAudio(&cvt) < 0) {
    Log::Error("audio clip '" + name + "': WAV conversion failed (" + SDL_GetError() + ")");
    return nullptr;
  }
  // len_cvt is set only by a conversion that ran; otherwise the loaded length stands.
  std::size_t converted = cvt.needed != 0 ? static_cast<std::size_t>(cvt.len_cvt) : length;
  std::vector<std::int16_t> samples(converted / sizeof(std::int16_t));
  std::memcpy(samples.data(), work.data(), samples.size() * sizeof(std::int16_t));
  return Create(name, std::move(samples), channels, wavFormat.freq);
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::string& path) {
  SDL_RWops* stream = SDL_RWFromFile(path.c_str(), "rb");
  if (stream == nullptr) {
    Log::Error("audio clip: cannot open '" + path + "' (" + SDL_GetError() + ")");
    return nullptr;
  }
  Sint64 size = SDL_RWsize(stream);
  // SDL_RWsize is negative when the size is unknown; that leaves the buffer empty and is reported
  // below as unreadable.
  std::vector<Uint8> bytes(size > 0 ? static_cast<std::size_t>(size) : 0);
  std::size_t read = bytes.empty() ? 0 : SDL_RWread(stream, bytes.data(), 1, bytes.size());
  SDL_RWclose(stream);
  if (read != bytes.size() || bytes.empty()) {
    Log::Error("audio clip: cannot read '" + path + "'");
    return nullptr;
  }
  // The path becomes the clip's name.
  return FromWavData(path, bytes.data(), bytes.size());
}

}  // namespace platform
