/*
 * Reads and sets the master volume kept by the current engine's AudioSystem; without an engine,
 * reading gives 1 and setting changes nothing.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace platform {

float AudioListener::volume() {
  return Engine::HasCurrent() ? AudioSystem::Of(Engine::Current()).listenerVolume() : 1.0f;
}

void AudioListener::SetVolume(float value) {
  if (!Engine::HasCurrent()) {
    Log::Error("AudioListener.SetVolume: no engine");
    return;
  }
  AudioSystem::Of(Engine::Current()).SetListenerVolume(value);
}

}  // namespace platform
