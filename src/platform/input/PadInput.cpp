/*
 * Maps gamepad inputs to their binding names and back by position in one table, which must keep
 * the order of PadInput.
 */
#include "platform/input/PadInput.h"

#include <array>

#include "platform/core/TextCompare.h"

namespace platform {
namespace {

constexpr std::array<const char*, kPadInputCount> kNames = {
    "PadA",
    "PadB",
    "PadX",
    "PadY",
    "PadBack",
    "PadStart",
    "PadLeftShoulder",
    "PadRightShoulder",
    "PadDpadUp",
    "PadDpadDown",
    "PadDpadLeft",
    "PadDpadRight",
    "PadLeftTrigger",
    "PadRightTrigger",
    "PadLeftStickLeft",
    "PadLeftStickRight",
    "PadLeftStickUp",
    "PadLeftStickDown",
};

}  // namespace

std::string PadInputName(PadInput input) {
  int index = static_cast<int>(input);
  if (index < 0 || index >= kPadInputCount) {
    // This fallback is not in the table, so PadInputFromName does not accept it back.
    return "PadNone";
  }
  return kNames[static_cast<std::size_t>(index)];
}

std::optional<PadInput> PadInputFromName(std::string_view name) {
  // The whole name is compared, prefix included: "pada" matches PadInput::A, while a plain "A"
  // gives nothing.
  for (int i = 0; i < kPadInputCount; ++i) {
    if (EqualsIgnoreCase(name, kNames[static_cast<std::size_t>(i)])) {
      return static_cast<PadInput>(i);
    }
  }
  return std::nullopt;
}

}  // namespace platform
