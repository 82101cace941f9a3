#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"

namespace game {

// The loop player (object "LoopSoundManager"): loops one clip, such as the race's engine. It
// belongs to its scene. A paused clip resumes on the next Playclip, whatever clip that names.
class LoopSoundManager : public platform::Component {
 public:
  // The stored instance; else the first in the loaded scene; else a new object "LoopSoundManager".
  static platform::Ref<LoopSoundManager> Instance();

  void Playclip(std::shared_ptr<platform::AudioClip> clip);
  void Pause();
  void Resume();
  void Stop();
  bool IsMute() const;
  void SetIsMute(bool value);
  void SetVolume(float percent);  // source volume := percent / 100

  platform::Ref<platform::AudioSource> audioSource() const { return source; }
  bool isPaused() const { return isPauseCalled; }

 protected:
  void Awake() override;

 private:
  friend void ResetStatics();  // game/Game.h
  void OwnSource();
  platform::Ref<platform::AudioSource> source;
  bool isPauseCalled = false;
  inline static platform::Ref<LoopSoundManager> _instance;
};

}  // namespace game
