#include "audio/PlaySound.h"

#include <algorithm>

#include "audio/SoundManager.h"

namespace game {

namespace {

void Subscribe(std::vector<platform::Ref<PlaySound>>& event, PlaySound* source) {
  platform::Ref<PlaySound> self(source);
  if (std::find(event.begin(), event.end(), self) == event.end()) {
    event.push_back(self);
  }
}

void Unsubscribe(std::vector<platform::Ref<PlaySound>>& event, PlaySound* source) {
  // Gone sources go too: a Ref to a destroyed object reads as unset.
  std::erase_if(event, [source](const platform::Ref<PlaySound>& each) { return !each || each.Get() == source; });
}

}  // namespace

void PlaySound::Awake() {
  source = GetComponent<platform::AudioSource>();
  if (!source) {
    source = gameObject().AddComponent<platform::AudioSource>();
    source->playOnAwake = false;
  }
}

void PlaySound::OnEnable() {
  Subscribe(SoundManager::SetVolumeEvent, this);
  Subscribe(SoundManager::MuteEvent, this);
}

void PlaySound::OnDisable() {
  Unsubscribe(SoundManager::SetVolumeEvent, this);
  Unsubscribe(SoundManager::MuteEvent, this);
}

void PlaySound::OnDestroy() { OnDisable(); }

platform::Routine PlaySound::PlayClip(std::shared_ptr<platform::AudioClip> audioClip, float volume) {
  // The routine runs on the one-shot player and may outlive this source: only self is read later.
  platform::Ref<PlaySound> self(this);
  isPlayingClip = true;
  playedClip = audioClip;
  if (!source) {
    source = GetComponent<platform::AudioSource>();  // made while its object slept
  }
  const double lengthS = audioClip ? static_cast<double>(audioClip->length()) : 0.0;
  if (source) {
    source->volume = std::clamp(volume, 0.0f, 1.0f);
    source->PlayOneShot(std::move(audioClip));
  }
  co_await platform::WaitForSeconds(lengthS);
  if (self) {
    self->isPlayingClip = false;
  }
}

void PlaySound::StopPlaying() {
  if (source) {
    source->Stop();
  }
}

void PlaySound::HandleMuteEvent(bool isMute) {
  if (source) {
    source->mute = isMute;
  }
}

void PlaySound::HandleSetVolumeEvent(float percent) {
  if (source) {
    source->volume = std::clamp(percent, 0.0f, 1.0f);
  }
}

}  // namespace game
