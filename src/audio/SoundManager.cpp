/*
 * Plays one-shot clips through a pool of PlaySound sources held under one lasting object. A
 * request takes the first idle source or makes a new one, then runs that source's PlayClip as a
 * coroutine of this component; isPlayingClip marks the source busy until the wait ends. Mute is
 * remembered here and copied to new sources, while volume is passed on without being stored. A
 * scene load silences the whole pool.
 */
#include "audio/SoundManager.h"

#include <string>

#include "audio/FindOrCreate.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace game {

using platform::Log;

platform::Ref<SoundManager> SoundManager::Instance() { return FindOrCreate(_instance, "SoundManager"); }

void SoundManager::Awake() {
  _instance = this;
  engine().DontDestroyOnLoad(gameObject());
  platform::Ref<SoundManager> self(this);
  // The handler holds a Ref, not a bare this, so a call after destruction finds it unset and does
  // nothing.
  sceneLoadedHandler = engine().AddSceneLoadedHandler([self](const std::string& /*name*/, int /*buildIndex*/) {
    if (self) {
      self->StopAllSources();
    }
  });
}

void SoundManager::OnDestroy() {
  if (sceneLoadedHandler >= 0) {
    engine().RemoveSceneLoadedHandler(sceneLoadedHandler);
    sceneLoadedHandler = -1;
  }
}

void SoundManager::PlayAudioClip(std::shared_ptr<platform::AudioClip> clip, float volume) {
  if (!clip) {
    return;
  }
  platform::Ref<PlaySound> free;
  // Destroyed sources keep their place in the list, so each entry is tested before use.
  for (const platform::Ref<PlaySound>& each : AudioSources) {
    // A source whose object was destroyed or switched off by someone else cannot play.
    if (each && each->isActiveAndEnabled() && !each->isPlayingClip) {
      free = each;
      break;
    }
  }
  if (!free) {
    Log::Info("Creating new AudioSource");
    free = CreateAudioSource();
  }
  if (!free) {
    return;
  }
  StartCoroutine(free->PlayClip(std::move(clip), volume));
}

void SoundManager::PlayAudioClip(int clipNo) {
  if (clipNo < 0 || static_cast<std::size_t>(clipNo) >= Clips.size()) {
    return;
  }
  PlayAudioClip(Clips[static_cast<std::size_t>(clipNo)], 1.0f);
}

void SoundManager::PlayAudioClip(const platform::Ref<platform::GameObject>& customAudioSourcePrefab,
                                 std::shared_ptr<platform::AudioClip> clip) {
  // The template stays set for later calls too, but matters only when a new source is made; idle
  // sources already in the pool are reused unchanged.
  CustomAudioSourcePrefab = customAudioSourcePrefab;
  PlayAudioClip(std::move(clip), 1.0f);
}

void SoundManager::PlayAudioClip(const platform::Ref<platform::GameObject>& customAudioSourcePrefab, int clipNo) {
  CustomAudioSourcePrefab = customAudioSourcePrefab;
  PlayAudioClip(clipNo);
}

platform::Ref<PlaySound> SoundManager::CreateAudioSource() {
  platform::Ref<platform::GameObject> object;
  if (CustomAudioSourcePrefab) {
    object = engine().Instantiate(*CustomAudioSourcePrefab, &gameObject());
    if (!object->GetComponent<platform::AudioSource>()) {
      Log::Warning("sound: the audio source template '" + CustomAudioSourcePrefab->name() +
                   "' has no audio source, one is added");
    }
  } else {
    object = engine().CreateGameObject("AudioSource", &gameObject());
  }
  platform::Ref<platform::AudioSource> source = object->GetComponent<platform::AudioSource>();
  if (!source) {
    source = object->AddComponent<platform::AudioSource>();
  }
  // The pool plays only what it is asked to: not the template's own clip on waking.
  source->playOnAwake = false;
  source->Stop();
  object->SetActive(true);  // a template kept switched off still gives a source that plays
  // Added after the audio source, because PlaySound::Awake looks for one and would otherwise add
  // its own.
  platform::Ref<PlaySound> player = object->AddComponent<PlaySound>();
  // A new source has missed the earlier mute broadcasts, so it takes the stored state.
  source->mute = isMute;
  source->volume = 1.0f;
  AudioSources.push_back(player);
  object->SetName("AudioSource" + std::to_string(AudioSources.size()));
  return player;
}

// A percent of 50 sets 0.5; the handler clamps, so 150 gives 1. The value lasts on a source until
// its next PlayClip, which sets a volume of its own.
void SoundManager::SetVolume(float percent) {
  const float volume = percent * 0.01f;
  // A handler may not change the list, but a copy keeps the walk safe whatever it does.
  const std::vector<platform::Ref<PlaySound>> subscribers = SetVolumeEvent;
  for (const auto& each : subscribers) {
    if (each) {
      each->HandleSetVolumeEvent(volume);
    }
  }
}

void SoundManager::SetIsMute(bool value) {
  isMute = value;
  const std::vector<platform::Ref<PlaySound>> subscribers = MuteEvent;
  for (const auto& each : subscribers) {
    if (each) {
      each->HandleMuteEvent(value);
    }
  }
}

// Stopping does not clear isPlayingClip: a 3 s clip cut after 1 s keeps its source out of the idle
// search for 2 s more.
void SoundManager::StopAllSources() {
  for (const auto& each : AudioSources) {
    if (each) {
      each->StopPlaying();
    }
  }
}

}  // namespace game
