#include "platform/audio/MixerOutput.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include <SDL.h>

#if defined(__linux__) && !defined(__ANDROID__)
#include <dlfcn.h>
#define ZB_QUIET_ALSA 1
#endif

#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"

namespace platform {
namespace {

constexpr int kRate = 44100;
constexpr int kChunkFrames = 1024;
constexpr int kFirstChannels = 16;
constexpr int kMaxChannels = 256;

#ifdef ZB_QUIET_ALSA
extern "C" {
// libasound's error handler type: file, line, function, error, printf format and its arguments.
using AlsaErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
using AlsaSetErrorHandler = int (*)(AlsaErrorHandler);
static void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}
}
#endif

// libasound writes its own complaints straight to stderr ("ALSA lib confmisc.c:855:(parse_card)
// cannot find card '0'", nine lines on a machine without a sound card) before SDL reports the
// failure, which Open logs as one line. Silence it while the device is probed. SDL loads libasound
// at run time, so reach it the same way: where it is not installed there is nothing to silence.
class QuietAlsaErrors {
 public:
  QuietAlsaErrors() {
#ifdef ZB_QUIET_ALSA
    library = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
    if (library != nullptr) {
      setHandler = reinterpret_cast<AlsaSetErrorHandler>(dlsym(library, "snd_lib_error_set_handler"));
      if (setHandler != nullptr) {
        setHandler(IgnoreAlsaError);
      }
    }
#endif
  }
  ~QuietAlsaErrors() {
#ifdef ZB_QUIET_ALSA
    if (setHandler != nullptr) {
      setHandler(nullptr);  // libasound's own handler again, for a device that fails later
    }
    if (library != nullptr) {
      dlclose(library);
    }
#endif
  }
  QuietAlsaErrors(const QuietAlsaErrors&) = delete;
  QuietAlsaErrors& operator=(const QuietAlsaErrors&) = delete;

 private:
#ifdef ZB_QUIET_ALSA
  void* library = nullptr;
  AlsaSetErrorHandler setHandler = nullptr;
#endif
};

int ToMixVolume(float volume) {
  if (!(volume > 0.0f)) {
    return 0;
  }
  return static_cast<int>(std::lround(std::min(volume, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<MixerOutput> MixerOutput::Open() {
  const QuietAlsaErrors quietAlsa;
  auto openMixer = [] { return Mix_OpenAudio(kRate, MIX_DEFAULT_FORMAT, 2, kChunkFrames) == 0; };
  bool hasSubsystem = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  bool isOpen = hasSubsystem && openMixer();
  if (!isOpen) {
    // No sound card: the game still runs, on SDL's dummy driver, which swallows the sound.
    std::string reason = SDL_GetError();
    if (hasSubsystem) {
      SDL_AudioQuit();  // the driver only: SDL's audio stays counted as initialised
      isOpen = SDL_AudioInit("dummy") == 0 && openMixer();
    } else {
      // No driver would even start (a bad SDL_AUDIODRIVER): ask for the dummy one over the variable.
      SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
      hasSubsystem = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
      SDL_ResetHint(SDL_HINT_AUDIODRIVER);
      isOpen = hasSubsystem && openMixer();
    }
    if (!isOpen) {
      Log::Warning("audio: no sound device (" + reason + ") and no silent fallback (" + SDL_GetError() +
                   "); the game plays silently");
      if (hasSubsystem) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
      }
      return nullptr;
    }
    Log::Warning("audio: no sound device (" + reason + "); the game plays silently");
  }
  std::unique_ptr<MixerOutput> output(new MixerOutput());
  output->ownsSubsystem = hasSubsystem;
  const char* driver = SDL_GetCurrentAudioDriver();
  output->isDummy = driver != nullptr && std::strcmp(driver, "dummy") == 0;
  Mix_QuerySpec(&output->frequency, &output->format, &output->channels);
  Mix_AllocateChannels(kFirstChannels);
  output->slots.resize(kFirstChannels);
  return output;
}

MixerOutput::~MixerOutput() {
  Mix_HaltChannel(-1);
  Mix_CloseAudio();
  slots.clear();  // the mixer thread is gone: the chunks can go
  if (ownsSubsystem) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

std::shared_ptr<MixerChunk> MixerOutput::ChunkFor(const AudioClip& clip) {
  if (clip.converted && clip.converted->frequency == frequency && clip.converted->format == format &&
      clip.converted->channels == channels) {
    return clip.converted;
  }
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip.channels()), clip.frequency(), format,
                        static_cast<Uint8>(channels), frequency) < 0) {
    Log::Error("audio clip '" + clip.name() + "': cannot convert for the device (" + SDL_GetError() + ")");
    return nullptr;
  }
  auto chunk = std::make_shared<MixerChunk>();
  std::size_t inBytes = clip.samples().size() * sizeof(std::int16_t);
  chunk->bytes.resize(inBytes * static_cast<std::size_t>(std::max(cvt.len_mult, 1)));
  if (inBytes > 0) {
    std::memcpy(chunk->bytes.data(), clip.samples().data(), inBytes);
  }
  if (cvt.needed != 0 && inBytes > 0) {
    cvt.buf = chunk->bytes.data();
    cvt.len = static_cast<int>(inBytes);
    if (SDL_ConvertAudio(&cvt) < 0) {
      Log::Error("audio clip '" + clip.name() + "': conversion failed (" + SDL_GetError() + ")");
      return nullptr;
    }
    chunk->bytes.resize(static_cast<std::size_t>(cvt.len_cvt));
  } else {
    chunk->bytes.resize(inBytes);
  }
  // Our own chunk record (allocated = 0): the mixer never frees it, the slots keep it alive.
  chunk->chunk.allocated = 0;
  chunk->chunk.abuf = chunk->bytes.data();
  chunk->chunk.alen = static_cast<Uint32>(chunk->bytes.size());
  chunk->chunk.volume = MIX_MAX_VOLUME;
  chunk->frequency = frequency;
  chunk->format = format;
  chunk->channels = channels;
  clip.converted = chunk;
  return chunk;
}

int MixerOutput::FreeChannel() {
  for (;;) {
    for (std::size_t i = 0; i < slots.size(); ++i) {
      if (Mix_Playing(static_cast<int>(i)) == 0) {
        return static_cast<int>(i);
      }
    }
    if (slots.size() >= kMaxChannels) {
      return -1;
    }
    int more = static_cast<int>(std::min<std::size_t>(slots.size() * 2, kMaxChannels));
    Mix_AllocateChannels(more);
    slots.resize(static_cast<std::size_t>(more));
  }
}

MixerOutput::Channel MixerOutput::Play(const AudioClip& clip, bool loop, float volume) {
  std::shared_ptr<MixerChunk> chunk = ChunkFor(clip);
  if (!chunk || chunk->bytes.empty()) {
    return {};
  }
  int index = FreeChannel();
  if (index < 0) {
    Log::Warning("audio: every channel is busy; '" + clip.name() + "' is not heard");
    return {};
  }
  Mix_Volume(index, ToMixVolume(volume));
  if (Mix_PlayChannel(index, &chunk->chunk, loop ? -1 : 0) < 0) {
    Log::Warning("audio: cannot play '" + clip.name() + "' (" + Mix_GetError() + ")");
    return {};
  }
  Slot& slot = slots[static_cast<std::size_t>(index)];
  slot.chunk = std::move(chunk);
  slot.token = nextToken++;
  return {index, slot.token};
}

bool MixerOutput::Owns(Channel channel) const {
  return channel.index >= 0 && static_cast<std::size_t>(channel.index) < slots.size() &&
         slots[static_cast<std::size_t>(channel.index)].token == channel.token && channel.token != 0;
}

void MixerOutput::Halt(Channel channel) {
  if (Owns(channel)) {
    Mix_HaltChannel(channel.index);
  }
}

void MixerOutput::Pause(Channel channel) {
  if (Owns(channel)) {
    Mix_Pause(channel.index);
  }
}

void MixerOutput::Resume(Channel channel) {
  if (Owns(channel)) {
    Mix_Resume(channel.index);
  }
}

void MixerOutput::SetVolume(Channel channel, float volume) {
  if (Owns(channel)) {
    Mix_Volume(channel.index, ToMixVolume(volume));
  }
}

bool MixerOutput::IsBusy(Channel channel) const { return Owns(channel) && Mix_Playing(channel.index) != 0; }

void MixerOutput::SetMasterVolume(float volume) { Mix_MasterVolume(ToMixVolume(volume)); }

void MixerOutput::Collect() {
  for (std::size_t i = 0; i < slots.size(); ++i) {
    if (slots[i].chunk && Mix_Playing(static_cast<int>(i)) == 0) {
      slots[i].chunk.reset();
      slots[i].token = 0;
    }
  }
}

}  // namespace platform
