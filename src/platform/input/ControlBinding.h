#pragma once

#include <span>
#include <string>
#include <vector>

#include "platform/input/KeyCode.h"
#include "platform/input/PadInput.h"

namespace platform {

// The keys and gamepad inputs that hold one on-screen control (an object found by name, such as
// "ForwardInput"). Written in settings as a comma list: "input.ForwardInput = Up, W, PadRightTrigger".
class ControlBinding {
 public:
  std::string control;
  std::vector<KeyCode> keys;
  std::vector<PadInput> pads;

  // Parses a comma list; blanks around names are ignored and an empty text binds nothing.
  // Names that are neither a key nor a pad input are left out and listed in unknownNames.
  static ControlBinding Parse(const std::string& control, const std::string& text,
                              std::vector<std::string>& unknownNames);
  std::string ToText() const;

  // The four race controls with their desktop defaults (arrows, WASD, triggers, stick, d-pad).
  static std::vector<ControlBinding> Defaults();
  // Setting key of a control: "input.ForwardInput".
  static std::string SettingKey(const std::string& control) { return "input." + control; }
};

// Gamepad buttons that press a key (not a control): B and Back are the back key, X boosts like
// left Shift. Fixed, unlike the controls' bindings.
struct PadKey {
  PadInput pad;
  KeyCode key;
};
std::span<const PadKey> PadKeys();

}  // namespace platform
