#pragma once

// The sound device behind AudioSystem, over SDL2_mixer (platform-internal).
//
// The mixer plays on its own thread: a chunk must stay alive while any channel plays it. Each
// busy channel keeps a share of its chunk until it is seen idle, so a clip may be dropped by the
// game at any time. Channels are handed out with a token; a stale handle (its sound ended and the
// channel went to another voice) is ignored instead of stopping someone else's sound.

#include <cstdint>
#include <memory>
#include <vector>

#include <SDL_mixer.h>

namespace platform {

class AudioClip;

// A clip's samples in the device's format.
struct MixerChunk {
  std::vector<Uint8> bytes;
  Mix_Chunk chunk{};
  int frequency = 0;
  Uint16 format = 0;
  int channels = 0;
};

class MixerOutput {
 public:
  struct Channel {
    int index = -1;
    std::uint64_t token = 0;
  };

  // Opens the default device; failing that SDL's dummy driver (silent, after one warning line).
  // Nothing when even that fails (a second warning line says so).
  static std::unique_ptr<MixerOutput> Open();
  ~MixerOutput();
  MixerOutput(const MixerOutput&) = delete;
  MixerOutput& operator=(const MixerOutput&) = delete;

  Channel Play(const AudioClip& clip, bool loop, float volume);
  void Halt(Channel channel);
  void Pause(Channel channel);
  void Resume(Channel channel);
  void SetVolume(Channel channel, float volume);
  bool IsBusy(Channel channel) const;
  void SetMasterVolume(float volume);
  // Lets go of the chunks of channels that went idle.
  void Collect();
  bool isSilent() const { return isDummy; }

 private:
  MixerOutput() = default;
  struct Slot {
    std::uint64_t token = 0;
    std::shared_ptr<MixerChunk> chunk;
  };
  bool Owns(Channel channel) const;
  std::shared_ptr<MixerChunk> ChunkFor(const AudioClip& clip);
  int FreeChannel();

  std::vector<Slot> slots;
  std::uint64_t nextToken = 1;
  int frequency = 0;
  Uint16 format = 0;
  int channels = 0;
  bool isDummy = false;
  bool ownsSubsystem = false;
};

}  // namespace platform
