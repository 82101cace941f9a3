#include "audio/AudioClipManager.h"

#include "platform/core/Engine.h"

namespace game {

platform::Ref<AudioClipManager> AudioClipManager::Instance() {
  if (!_instance && platform::Engine::HasCurrent()) {
    _instance = platform::Engine::Current().FindObjectOfType<AudioClipManager>();
  }
  return _instance ? _instance : nullptr;
}

void AudioClipManager::Play(int /*soundIndex*/) {
  // The slots and their players arrive with the audio subsystem.
}

}  // namespace game
