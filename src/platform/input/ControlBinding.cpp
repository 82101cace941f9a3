/*
 * Converts a control's comma-separated setting text into lists of keys and pad inputs, and back
 * again. Defaults are kept as such lists and turned into text when a setting needs a fallback, so
 * names written here must also be readable here.
 */
#include "platform/input/ControlBinding.h"

#include <algorithm>
#include <sstream>

namespace platform {
namespace {

std::string Trim(const std::string& text) {
  auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && isBlank(text[begin])) {
    ++begin;
  }
  while (end > begin && isBlank(text[end - 1])) {
    --end;
  }
  return text.substr(begin, end - begin);
}

}  // namespace

// Each name is tried as a pad input first and as a key second. Repeats and empty parts are
// dropped: "W, ,W,Hyper" gives one key, W, and adds "Hyper" to unknownNames, which is appended to
// and not cleared.
ControlBinding ControlBinding::Parse(const std::string& control, const std::string& text,
                                     std::vector<std::string>& unknownNames) {
  ControlBinding binding;
  binding.control = control;
  std::stringstream stream(text);
  std::string part;
  while (std::getline(stream, part, ',')) {
    std::string name = Trim(part);
    if (name.empty()) {
      continue;
    }
    if (auto pad = PadInputFromName(name)) {
      if (std::find(binding.pads.begin(), binding.pads.end(), *pad) == binding.pads.end()) {
        binding.pads.push_back(*pad);
      }
    } else if (auto key = KeyFromName(name); key && *key != KeyCode::None) {
      if (std::find(binding.keys.begin(), binding.keys.end(), *key) == binding.keys.end()) {
        binding.keys.push_back(*key);
      }
    } else {
      unknownNames.push_back(name);
    }
  }
  return binding;
}

// Keys come before pads whatever order the setting had.
std::string ControlBinding::ToText() const {
  std::string text;
  auto append = [&text](const std::string& name) {
    if (!text.empty()) {
      text += ", ";
    }
    text += name;
  };
  for (KeyCode key : keys) {
    append(KeyName(key));
  }
  for (PadInput pad : pads) {
    append(PadInputName(pad));
  }
  return text;
}

std::vector<ControlBinding> ControlBinding::Defaults() {
  return {
      {"ForwardInput", {KeyCode::UpArrow, KeyCode::W}, {PadInput::RightTrigger, PadInput::DpadUp}},
      {"BackwardInput", {KeyCode::DownArrow, KeyCode::S}, {PadInput::LeftTrigger, PadInput::DpadDown}},
      {"LeftLean", {KeyCode::LeftArrow, KeyCode::A}, {PadInput::LeftStickLeft, PadInput::DpadLeft}},
      {"RightLean", {KeyCode::RightArrow, KeyCode::D}, {PadInput::LeftStickRight, PadInput::DpadRight}},
  };
}

std::vector<ControlBinding> ControlBinding::ActionDefaults() { return {{kRestart, {KeyCode::R}, {PadInput::Y}}}; }

// The table is static, so the returned span stays valid. Two pads may share one key, as B and Back
// do.
std::span<const PadKey> PadKeys() {
  static constexpr PadKey kPadKeys[] = {
      {PadInput::B, KeyCode::Escape}, {PadInput::Back, KeyCode::Escape}, {PadInput::X, KeyCode::LeftShift}};
  return kPadKeys;
}

}  // namespace platform
