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
  // Actions press no on-screen control: the game asks whether one went down this frame
  // (InputSystem::IsActionDown). Restart: the race starts again at once.
  static constexpr const char* kRestart = "restart";
  // The actions with their desktop defaults (restart: R, pad Y).
  static std::vector<ControlBinding> ActionDefaults();
  // Setting key of a control or action: "input.ForwardInput", "input.restart".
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
