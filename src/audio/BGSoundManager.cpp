/*
 * Finds or makes the run's one music player and drives its audio source. Playing a clip and
 * setting the mute switch fetch or add a missing source, so they work before Awake; stopping,
 * pausing, resuming and setting the volume do nothing without one.
 */
#include "audio/BGSoundManager.h"

#include "platform/core/Engine.h"

namespace game {

namespace {

platform::Ref<platform::AudioSource> SourceOf(platform::GameObject& object) {
  platform::Ref<platform::AudioSource> source = object.GetComponent<platform::AudioSource>();
  if (!source) {
    source = object.AddComponent<platform::AudioSource>();
    // Keeps a newly added source silent until a clip is played on it.
    source->playOnAwake = false;
  }
  return source;
}

}  // namespace

platform::Ref<BGSoundManager> BGSoundManager::Instance() {
  // With no engine running and no stored player the answer is empty, so callers must check it.
  if (_instance || !platform::Engine::HasCurrent()) {
    return _instance ? _instance : nullptr;
  }
  platform::Engine& engine = platform::Engine::Current();
  _instance = engine.FindObjectOfType<BGSoundManager>();
  if (!_instance) {
    platform::Ref<platform::GameObject> object = engine.CreateGameObject("BGSoundManager");
    // The source comes first: the race finds it by the object's name, possibly before this wakes.
    SourceOf(*object);
    _instance = object->AddComponent<BGSoundManager>();
    engine.DontDestroyOnLoad(*object);
  }
  return _instance;
}

void BGSoundManager::Awake() {
  _instance = this;
  engine().DontDestroyOnLoad(gameObject());
  source = SourceOf(gameObject());
  // Full volume on waking replaces a volume set earlier, but the mute switch is left as it was.
  SetVolume(100.0f);
}

void BGSoundManager::PlayAudioClip(std::shared_ptr<platform::AudioClip> audioClip) {
  if (!source) {
    source = SourceOf(gameObject());
  }
  if (source->isPlaying()) {
    source->Stop();
  }
  source->clip = std::move(audioClip);
  source->loop = true;
  source->Play();
}

void BGSoundManager::StopPlaying() {
  if (source && source->isPlaying()) {
    source->Stop();
  }
}

void BGSoundManager::SetVolume(float percent) {
  if (source) {
    // 50 gives 0.5, and 150 is held at 1.0.
    source->volume = std::clamp(percent * 0.01f, 0.0f, 1.0f);
  }
}

bool BGSoundManager::IsMute() const {
  // Looks the source up without adding one; a player with no source counts as not muted.
  const platform::Ref<platform::AudioSource> own = source ? source : GetComponent<platform::AudioSource>();
  return own && own->mute;
}

// Also before the player wakes: the saved switch is applied while a scene is still being built.
void BGSoundManager::SetIsMute(bool value) {
  if (!source) {
    source = SourceOf(gameObject());
  }
  source->mute = value;
}

void BGSoundManager::PauseSound() {
  if (source) {
    source->Pause();
  }
}

void BGSoundManager::ResumeSound() {
  if (source) {
    source->Play();
  }
}

}  // namespace game
