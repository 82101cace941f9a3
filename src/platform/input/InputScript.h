#pragma once

// The text form of scripted input (tests, headless runs, recorded tracks), one input per line:
//   <frame> key-down|key-up <Key>
//   <frame> key-press <Key> [holdFrames]
//   <frame> touch-down|touch-move <id> <x> <y>
//   <frame> touch-up <id>
// Frames are the engine's frame numbers, positions screen pixels (origin bottom-left); '#' starts
// a comment and blank lines are skipped.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/input/KeyCode.h"
#include "platform/input/Touch.h"

namespace platform {

class InputScript {
 public:
  enum class Action { KeyDown, KeyUp, KeyPress, Touch };
  struct Entry {
    std::uint64_t frame = 0;
    Action action = Action::KeyDown;
    KeyCode key = KeyCode::None;  // key actions
    int holdFrames = 1;           // key-press, at least 1
    int touchId = 0;              // touch actions
    glm::vec2 position{0.0f};     // touch-down and touch-move
    TouchPhase phase = TouchPhase::Began;
  };

  // Every line's entry in order, or nothing and an error naming the first bad line
  // ("input script line 2: unknown key 'Hyper'").
  [[nodiscard]] static std::optional<std::vector<Entry>> Parse(const std::string& text, std::string& error);
};

}  // namespace platform
