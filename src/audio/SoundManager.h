#pragma once

#include <memory>
#include <vector>

#include "audio/PlaySound.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace game {

// The one-shot player, one for the whole run (its object survives scene loads). It plays each
// effect on the first idle source of a pool that grows to the most effects that ever overlapped
// and never shrinks; mute and volume are broadcast to every enabled pool source.
class SoundManager : public platform::Component {
 public:
  // The stored instance; else the first in the loaded scene; else a new object "SoundManager".
  static platform::Ref<SoundManager> Instance();

  // Optional template for new pool sources: an object with an audio source.
  platform::Ref<platform::GameObject> CustomAudioSourcePrefab;
  std::vector<std::shared_ptr<platform::AudioClip>> Clips;

  // Plays clip once on an idle pool source at volume (0..1); no clip plays nothing.
  void PlayAudioClip(std::shared_ptr<platform::AudioClip> clip, float volume);
  // Element clipNo of Clips at volume 1, when it exists and holds a clip.
  void PlayAudioClip(int clipNo);
  void PlayAudioClip(const platform::Ref<platform::GameObject>& customAudioSourcePrefab,
                     std::shared_ptr<platform::AudioClip> clip);
  void PlayAudioClip(const platform::Ref<platform::GameObject>& customAudioSourcePrefab, int clipNo);
  // Adds one source to the pool, named "AudioSource" and the new pool size.
  platform::Ref<PlaySound> CreateAudioSource();
  // Every enabled pool source's volume := percent * 0.01.
  void SetVolume(float percent);
  bool IsMute() const { return isMute; }
  // Stores the mute for sources made later and broadcasts it to every enabled pool source.
  void SetIsMute(bool value);

  // The pool, in creation order.
  const std::vector<platform::Ref<PlaySound>>& audioSources() const { return AudioSources; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  friend class PlaySound;
  friend void ResetStatics();  // game/Game.h
  void StopAllSources();

  std::vector<platform::Ref<PlaySound>> AudioSources;
  bool isMute = false;
  int sceneLoadedHandler = -1;

  inline static platform::Ref<SoundManager> _instance;
  // The broadcasts' subscribers: every enabled pool source.
  inline static std::vector<platform::Ref<PlaySound>> SetVolumeEvent;
  inline static std::vector<platform::Ref<PlaySound>> MuteEvent;
};

}  // namespace game
