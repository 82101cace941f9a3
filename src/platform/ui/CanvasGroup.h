#pragma once

#include "platform/core/Component.h"

namespace platform {

// A panel's alpha group: multiplies the alpha of everything drawn below its object (groups
// nest by multiplying). A group that is not interactable makes the buttons below it ignore
// presses; one that does not block raycasts lets presses through to what lies behind.
class CanvasGroup : public Component {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
};

}  // namespace platform
