#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace platform {

// Named animation parameters on a character. Poses are scene content: a component that shows
// them reads the parameters, or listens for changes. Setting a parameter to the value it already
// has tells no listener.
class Animator : public Component {
 public:
  void SetInteger(const std::string& name, int value);
  // 0 for a parameter never set.
  int GetInteger(const std::string& name) const;
  void SetFloat(const std::string& name, float value);
  float GetFloat(const std::string& name) const;
  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;

  using IntegerListener = std::function<void(const std::string& name, int value)>;
  void AddIntegerListener(IntegerListener listener) { integerListeners.push_back(std::move(listener)); }

 private:
  std::map<std::string, int> integers;
  std::map<std::string, float> floats;
  std::map<std::string, bool> bools;
  std::vector<IntegerListener> integerListeners;
};

}  // namespace platform
