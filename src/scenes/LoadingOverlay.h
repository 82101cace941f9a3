#pragma once

// The "LOADING..." overlay with a riding tip that covers a scene while the next one loads: the
// menu's (over every page, shown by a level button) and the race's (shown by retry, next and home).

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace game {

class LoadingOverlay {
 public:
  // Built inactive, as the last child of canvas so that it covers everything built before it.
  static platform::Ref<platform::GameObject> Build(platform::GameObject* canvas, const std::string& name);
};

}  // namespace game
