#pragma once

// Sound playback for the engine: voices started by AudioSource components, the listener
// (master) volume, and the sound device.
//
// Whether a voice is playing follows the GAME clock, on every backend: a clip started at game
// time t plays until t + its length, stands still while the time scale is 0 or the voice is
// paused, and loops wrap on the same clock. So sound logic is the same, and testable, with no
// sound card. Without OpenDevice (tests, --headless) the system is silent; with it the voices are
// also sent to SDL2_mixer, which plays them in real time.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Ref.h"

namespace platform {

class AudioClip;
class AudioSource;
class MixerOutput;

class AudioSystem final : public EngineSystem {
 public:
  using VoiceId = std::uint64_t;  // 0 is no voice

  explicit AudioSystem(Engine& engine);
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  static AudioSystem& Of(Engine& engine);

  // Opens the sound device (windowed game). Without one the game plays silently after one warning
  // line; it never fails to start for want of sound. Returns whether a device took the sound.
  bool OpenDevice();
  bool hasDevice() const { return mixer != nullptr; }

  // Master volume of everything, 0..1 (clamped; not a number counts as 0). Kept for the
  // engine's life, across scene loads.
  float listenerVolume() const { return masterVolume; }
  void SetListenerVolume(float volume);

  // --- voices, for AudioSource ---
  // A one-shot never loops; the main voice loops while its source's loop flag is set. The voice
  // plays at the source's volume and mute times volumeScale.
  VoiceId StartVoice(AudioSource& owner, std::shared_ptr<AudioClip> clip, bool isOneShot, float volumeScale);
  void StopVoice(VoiceId id);
  void PauseVoice(VoiceId id);
  void ResumeVoice(VoiceId id);
  bool IsVoicePlaying(VoiceId id);  // started, not paused, not finished
  bool IsVoicePaused(VoiceId id);
  bool IsVoiceAlive(VoiceId id);  // playing or paused
  double VoiceTime(VoiceId id);   // seconds into the clip
  const AudioClip* VoiceClip(VoiceId id) const;
  // The volume the voice reaches the device with: listener × source (0 when muted) × scale.
  float VoiceOutputVolume(VoiceId id);
  int voiceCount() const { return static_cast<int>(voices.size()); }

  // Drops finished voices and those of sources that are gone; sends volumes to the device.
  void EndFrame() override;

 private:
  struct Voice;
  Voice* Find(VoiceId id);
  const Voice* Find(VoiceId id) const;
  void Refresh(Voice& voice);
  std::int64_t Elapsed(const Voice& voice) const;
  bool IsFinished(const Voice& voice) const;
  float DeviceVolume(const Voice& voice) const;

  Engine& engine;
  std::vector<std::unique_ptr<Voice>> voices;
  std::vector<std::unique_ptr<Voice>> keptVoices;  // EndFrame's buffer, empty between frames
  VoiceId nextVoice = 1;
  float masterVolume = 1.0f;
  std::unique_ptr<MixerOutput> mixer;
};

}  // namespace platform
