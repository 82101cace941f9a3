#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Gamepad inputs as on/off switches: buttons, the two triggers and the left stick's four
// directions (pushed past half way). Names carry a "Pad" prefix in bindings: "PadRightTrigger".
enum class PadInput {
  A,
  B,
  X,
  Y,
  Back,
  Start,
  LeftShoulder,
  RightShoulder,
  DpadUp,
  DpadDown,
  DpadLeft,
  DpadRight,
  LeftTrigger,
  RightTrigger,
  LeftStickLeft,
  LeftStickRight,
  LeftStickUp,
  LeftStickDown,
  Count
};

inline constexpr int kPadInputCount = static_cast<int>(PadInput::Count);

std::string PadInputName(PadInput input);  // "PadA", "PadLeftStickLeft"...
// Case-insensitive, with the "Pad" prefix.
std::optional<PadInput> PadInputFromName(std::string_view name);

}  // namespace platform
