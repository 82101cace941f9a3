/*
 * Turns a slot number into a clip and hands it to one of two players, looked up at each use, so a
 * missing player just means silence. Slot 0 goes to the background player and the others to the
 * one-shot player. The delayed variants run as coroutines and look their player up after the wait.
 */
#include "audio/AudioClipManager.h"

#include "audio/BGSoundManager.h"
#include "audio/SoundManager.h"
#include "platform/core/Engine.h"

namespace game {

platform::Ref<AudioClipManager> AudioClipManager::Instance() {
  // A search result is stored, so the scene is searched again only once that object is gone.
  if (!_instance && platform::Engine::HasCurrent()) {
    _instance = platform::Engine::Current().FindObjectOfType<AudioClipManager>();
  }
  return _instance ? _instance : nullptr;
}

bool AudioClipManager::canPlay(int index) const {
  return index >= 0 && static_cast<std::size_t>(index) < Sounds.size() && Sounds[static_cast<std::size_t>(index)];
}

void AudioClipManager::Play(int soundIndex) {
  if (!canPlay(soundIndex)) {
    return;
  }
  const std::shared_ptr<platform::AudioClip>& clip = Sounds[static_cast<std::size_t>(soundIndex)];
  if (soundIndex == 0) {
    if (auto music = BGSoundManager::Instance()) {
      music->PlayAudioClip(clip);
    }
    return;
  }
  if (auto effects = SoundManager::Instance()) {
    effects->PlayAudioClip(clip, 1.0f);
  }
}

void AudioClipManager::PlaywithDelay(int soundIndex) {
  StartCoroutine("PlaywithDelay", PlaywithDelayRoutine(soundIndex));
}

void AudioClipManager::BGvolumeChanger(float waitTime) {
  StartCoroutine("BGvolumeChanger", BGvolumeChangerRoutine(waitTime));
}

platform::Routine AudioClipManager::PlaywithDelayRoutine(int soundIndex) {
  co_await platform::WaitForSeconds(0.0);
  // Checked after the wait, since the list may have changed meanwhile. Unlike Play, this sends
  // slot 0 to the one-shot player too.
  if (!canPlay(soundIndex)) {
    co_return;
  }
  if (auto effects = SoundManager::Instance()) {
    effects->PlayAudioClip(Sounds[static_cast<std::size_t>(soundIndex)], 0.5f);
  }
}

platform::Routine AudioClipManager::BGvolumeChangerRoutine(float waitTime) {
  co_await platform::WaitForSeconds(waitTime);
  if (auto music = BGSoundManager::Instance()) {
    music->SetVolume(100.0f);
  }
}

}  // namespace game
