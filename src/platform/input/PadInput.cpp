#include "platform/input/PadInput.h"

#include <array>
#include <cctype>

namespace platform {
namespace {

constexpr std::array<const char*, kPadInputCount> kNames = {
    "PadA", "PadB", "PadX", "PadY", "PadBack", "PadStart", "PadLeftShoulder", "PadRightShoulder",
    "PadDpadUp", "PadDpadDown", "PadDpadLeft", "PadDpadRight",
    "PadLeftTrigger", "PadRightTrigger",
    "PadLeftStickLeft", "PadLeftStickRight", "PadLeftStickUp", "PadLeftStickDown",
};

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::string PadInputName(PadInput input) {
  int index = static_cast<int>(input);
  if (index < 0 || index >= kPadInputCount) {
    return "PadNone";
  }
  return kNames[static_cast<std::size_t>(index)];
}

std::optional<PadInput> PadInputFromName(std::string_view name) {
  for (int i = 0; i < kPadInputCount; ++i) {
    if (EqualsIgnoreCase(name, kNames[static_cast<std::size_t>(i)])) {
      return static_cast<PadInput>(i);
    }
  }
  return std::nullopt;
}

}  // namespace platform
