/*
 * Keeps integer, float and boolean parameters in separate maps by name, and calls listeners back
 * for integer changes only.
 */
#include "platform/render/Animator.h"

namespace platform {

void Animator::SetInteger(const std::string& name, int value) {
  auto it = integers.find(name);
  // The name must be present too: a first set to 0 tells the listeners, though GetInteger already
  // gave 0.
  if (it != integers.end() && it->second == value) {
    return;
  }
  // Stored before the calls, so a listener that reads the parameter back gets the new value.
  integers[name] = value;
  auto listeners = integerListeners;  // a listener may add another
  for (auto& listener : listeners) {
    listener(name, value);
  }
}

int Animator::GetInteger(const std::string& name) const {
  auto it = integers.find(name);
  return it != integers.end() ? it->second : 0;
}

void Animator::SetFloat(const std::string& name, float value) { floats[name] = value; }

float Animator::GetFloat(const std::string& name) const {
  auto it = floats.find(name);
  return it != floats.end() ? it->second : 0.0f;
}

void Animator::SetBool(const std::string& name, bool value) { bools[name] = value; }

bool Animator::GetBool(const std::string& name) const {
  auto it = bools.find(name);
  return it != bools.end() && it->second;
}

}  // namespace platform
