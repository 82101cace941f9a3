#pragma once

#include <glm/glm.hpp>

namespace platform {

// Began: the frame the finger went down. Moved / Stationary: later frames, moved since the last
// frame or not. Ended / Canceled: the last frame the touch is listed (lifted, or taken away by a
// focus loss); it is gone on the next frame.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = -1;              // the lowest id free when the touch began; stable while it lasts
  glm::vec2 position{0.0f};       // screen pixels, origin at the bottom-left corner
  glm::vec2 deltaPosition{0.0f};  // moved since the last frame
  TouchPhase phase = TouchPhase::Canceled;
  // Held by a key or gamepad input on a desktop control (DesktopControls), not by a finger, the
  // mouse or a script: such a touch is gone as soon as its key is let go.
  bool isVirtual = false;
};

}  // namespace platform
