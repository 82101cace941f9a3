#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/input/KeyCode.h"
#include "platform/input/Touch.h"

namespace platform {

// What game code asks about touches and keys, answered by the current engine's InputSystem.
// Everything is the state of the current frame (see InputSystem.h for physics steps).
class Input {
 public:
  static int touchCount();
  static Touch GetTouch(int index);            // out of range: an error line and a touch with fingerId -1
  static const std::vector<Touch>& touches();  // valid until the next frame starts
  static bool GetKey(KeyCode key);             // held
  static bool GetKeyDown(KeyCode key);         // went down this frame
  static bool GetKeyUp(KeyCode key);           // went up this frame
  static bool anyKey();
  static bool anyKeyDown();
  static glm::vec2 mousePosition();  // pixels, origin bottom-left
};

}  // namespace platform
