#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"

namespace game {

// One source of the one-shot player's pool. It hears the player's volume and mute broadcasts
// while it is enabled; a disabled source misses them.
class PlaySound : public platform::Component {
 public:
  // True from the start of a clip until its length has passed (game time).
  bool isPlayingClip = false;

  // Timed routine: sets the volume, plays audioClip once, waits its length, clears isPlayingClip.
  // Run by the one-shot player so it outlives whatever happens to this source's object.
  platform::Routine PlayClip(std::shared_ptr<platform::AudioClip> audioClip, float volume);
  void StopPlaying();
  void HandleMuteEvent(bool isMute);
  void HandleSetVolumeEvent(float percent);  // percent is the source volume, 0..1

  platform::Ref<platform::AudioSource> audioSource() const { return source; }
  // The clip of the running or the last PlayClip.
  const std::shared_ptr<platform::AudioClip>& lastClip() const { return playedClip; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  platform::Ref<platform::AudioSource> source;
  std::shared_ptr<platform::AudioClip> playedClip;
};

}  // namespace game
