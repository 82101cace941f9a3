#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"

namespace game {

// The background music player, one for the whole run: its object is named "BGSoundManager" and
// survives scene loads, so music keeps playing across a load until stopped or replaced. The race
// borrows its audio source by that name.
class BGSoundManager : public platform::Component {
 public:
  // The stored instance; else the first in the loaded scene; else a new object "BGSoundManager".
  static platform::Ref<BGSoundManager> Instance();

  // Loops audioClip from its start (the same clip again restarts it).
  void PlayAudioClip(std::shared_ptr<platform::AudioClip> audioClip);
  void StopPlaying();
  void SetVolume(float percent);  // source volume := percent * 0.01
  bool IsMute() const;
  void SetIsMute(bool value);
  void PauseSound();
  void ResumeSound();

  platform::Ref<platform::AudioSource> audioSource() const { return source; }

 protected:
  void Awake() override;

 private:
  friend void ResetStatics();  // game/Game.h
  platform::Ref<platform::AudioSource> source;
  inline static platform::Ref<BGSoundManager> _instance;
};

}  // namespace game
