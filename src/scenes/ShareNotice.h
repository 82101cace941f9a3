#pragma once

// The share action (ShareApp) on the surviving object, with its notice at the bottom of the canvas:
// on the desktop the share copies the text and says so there.

#include "platform/core/GameObject.h"

namespace game {

class ShareNotice {
 public:
  // ShareApp on survivor; its notice built inactive under canvas.
  static void Build(platform::GameObject& survivor, platform::GameObject* canvas);
};

}  // namespace game
