#pragma once

// One input as it arrives (an SDL event, a scripted line, a held control), queued until the
// input system applies it at the start of a frame (platform-internal).

#include <cstdint>

#include <glm/glm.hpp>

#include "platform/input/KeyCode.h"
#include "platform/input/PadInput.h"

namespace platform {

// Whose touch: a finger of a touch device, the mouse, a script, or a desktop control's virtual
// touch. Device and id tell fingers (or scripted touches, or controls) apart.
struct TouchKey {
  enum class Origin { Finger, Mouse, Script, Control };
  Origin origin = Origin::Script;
  std::int64_t device = 0;
  std::int64_t id = 0;
  bool operator==(const TouchKey&) const = default;
};

struct RawInput {
  enum class Kind { TouchDown, TouchMove, TouchUp, TouchCancel, KeyDown, KeyUp, PadDown, PadUp, MouseMove, ReleaseAll };
  // The sources that can hold a key, a bit each: the key is up once none of them holds it.
  static constexpr unsigned kKeyboard = 1;
  static constexpr unsigned kGamepad = 2;
  static constexpr unsigned kScript = 4;

  Kind kind = Kind::MouseMove;
  TouchKey touch;
  glm::vec2 position{0.0f};  // screen pixels, origin bottom-left
  KeyCode key = KeyCode::None;
  unsigned keySource = 0;
  PadInput pad = PadInput::A;
  std::int64_t padDevice = 0;
};

}  // namespace platform
