#include "audio/BGSoundManager.h"

#include "platform/core/Engine.h"

namespace game {

platform::Ref<BGSoundManager> BGSoundManager::Instance() {
  if (!_instance && platform::Engine::HasCurrent()) {
    _instance = platform::Engine::Current().FindObjectOfType<BGSoundManager>();
  }
  return _instance ? _instance : nullptr;
}

void BGSoundManager::StopPlaying() {
  // The music source arrives with the audio subsystem.
}

}  // namespace game
