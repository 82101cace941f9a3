#pragma once

#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Component.h"

namespace platform {

// Plays clips from a scene object. Its fields can change at any time; volume, mute and loop apply
// to what is playing from the next frame. Playback follows the game clock (see AudioSystem.h) and
// stops when the source is disabled, its object deactivated or destroyed.
class AudioSource : public Component {
 public:
  AudioSource() = default;
  // A copy (prefab instance) has the same settings and is not playing.
  AudioSource(const AudioSource& other);

  std::shared_ptr<AudioClip> clip;
  bool loop = false;
  float volume = 1.0f;  // 0..1
  bool mute = false;
  bool playOnAwake = true;  // plays clip whenever the source is enabled

  // Plays clip from its start; a paused clip resumes where it stood.
  void Play();
  // Plays another clip over whatever plays, once, at volume × volumeScale; leaves clip alone.
  void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1.0f);
  void Pause();  // also the one-shots
  void UnPause();
  void Stop();  // also the one-shots
  // True while clip or a one-shot plays (not while paused).
  bool isPlaying() const;
  // Seconds into clip.
  float time() const;
  // The volume clip reaches the device with: listener volume × volume, 0 when muted or stopped.
  float outputVolume() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  AudioSystem* System() const;
  bool CanPlay(const char* what) const;
  void PruneOneShots();

  AudioSystem::VoiceId mainVoice = 0;
  std::vector<AudioSystem::VoiceId> oneShots;
};

}  // namespace platform
