/*
 * Finds or makes the scene's loop player and controls its source. The pause flag links the calls:
 * Pause sets it, Playclip uses it up to resume, and Resume and Stop clear it.
 */
#include "audio/LoopSoundManager.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace game {

platform::Ref<LoopSoundManager> LoopSoundManager::Instance() {
  if (_instance || !platform::Engine::HasCurrent()) {
    return _instance ? _instance : nullptr;
  }
  platform::Engine& engine = platform::Engine::Current();
  _instance = engine.FindObjectOfType<LoopSoundManager>();
  if (!_instance) {
    platform::Ref<platform::GameObject> object = engine.CreateGameObject("LoopSoundManager");
    _instance = object->AddComponent<LoopSoundManager>();
  }
  return _instance;
}

void LoopSoundManager::Awake() {
  _instance = this;
  // Muting before the wake may already have added a source; it is kept, and looping is switched on
  // here.
  OwnSource();
  source->loop = true;
}

void LoopSoundManager::OwnSource() {
  if (!source) source = GetComponent<platform::AudioSource>();
  if (!source) {
    source = gameObject().AddComponent<platform::AudioSource>();
    source->playOnAwake = false;
  }
}

void LoopSoundManager::Playclip(std::shared_ptr<platform::AudioClip> clip) {
  // Before the wake there may be no source yet, and the clip is then dropped.
  if (!source) {
    return;
  }
  // Resuming uses the flag up and ignores the clip passed in; a second Playclip is needed to
  // switch to it.
  if (isPauseCalled && source->clip) {
    isPauseCalled = false;
    source->Play();  // resumes the paused clip where it stood
    return;
  }
  isPauseCalled = false;
  if (source->isPlaying()) {
    source->Stop();
  }
  // An empty clip only stops the sound; the source keeps its former clip.
  if (clip) {
    source->clip = std::move(clip);
    source->Play();
  }
}

void LoopSoundManager::Pause() {
  // A silent player is not marked as paused, so the next Playclip starts its own clip.
  if (source && source->isPlaying()) {
    isPauseCalled = true;
    source->Pause();
  }
}

void LoopSoundManager::Resume() {
  isPauseCalled = false;
  if (source && !source->isPlaying()) {
    source->Play();
  }
}

void LoopSoundManager::Stop() {
  // Without this, a Playclip after Pause and Stop would bring back the old clip.
  isPauseCalled = false;
  if (source && source->isPlaying()) {
    source->Stop();
  }
}

bool LoopSoundManager::IsMute() const {
  const platform::Ref<platform::AudioSource> own = source ? source : GetComponent<platform::AudioSource>();
  return own && own->mute;
}

// Also before the player wakes: the saved switch is applied while a scene is still being built.
void LoopSoundManager::SetIsMute(bool value) {
  OwnSource();
  source->mute = value;
}

void LoopSoundManager::SetVolume(float percent) {
  if (source) {
    // 60 gives 0.6; values outside 0 to 100 are held at the ends.
    source->volume = std::clamp(percent / 100.0f, 0.0f, 1.0f);
  }
}

}  // namespace game
