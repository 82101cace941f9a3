#pragma once

#include <glm/glm.hpp>

namespace platform {

class GameObject;

// A press or release of one pointer (finger or mouse), as delivered to OnPointerDown and
// OnPointerUp. The release goes to the object that got the press, wherever the pointer is then.
struct PointerEvent {
  int touchId = -1;
  glm::vec2 position{0.0f};       // screen pixels, origin bottom-left
  GameObject* pressed = nullptr;  // the object that got the press
};

}  // namespace platform
