#pragma once

#include <functional>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace game {

// The players' shared Instance(): the stored instance; else the first T in the loaded scene; else
// T on a new object named objectName (prepare runs on the object before T is added, and so before
// its wake). Empty while no engine runs.
template <typename T>
platform::Ref<T> FindOrCreate(platform::Ref<T>& instance, const char* objectName,
                              const std::function<void(platform::GameObject&)>& prepare = {}) {
  if (instance || !platform::Engine::HasCurrent()) {
    return instance ? instance : nullptr;
  }
  platform::Engine& engine = platform::Engine::Current();
  instance = engine.FindObjectOfType<T>();
  if (!instance) {
    platform::Ref<platform::GameObject> object = engine.CreateGameObject(objectName);
    if (prepare) prepare(*object);
    instance = object->AddComponent<T>();
  }
  return instance;
}

}  // namespace game
