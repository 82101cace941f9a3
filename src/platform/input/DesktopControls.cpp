/*
 * Keeps one binding per control name and finds where that control is on the screen. Settings text
 * goes through ControlBinding::Parse before it replaces a binding, and a position comes from the
 * projector when one is set, otherwise from the camera pick.
 */
#include "platform/input/DesktopControls.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/CameraPick.h"

namespace platform {

DesktopControls::DesktopControls() : controlBindings(ControlBinding::Defaults()) {}

void DesktopControls::SetBinding(const ControlBinding& binding) {
  for (auto& existing : controlBindings) {
    if (existing.control == binding.control) {
      // Overwriting in place keeps the binding's index, which InputSystem::UpdateControls uses to
      // recognise the control's touch from frame to frame.
      existing = binding;
      return;
    }
  }
  controlBindings.push_back(binding);
}

bool DesktopControls::SetBinding(const std::string& control, const std::string& text) {
  std::vector<std::string> unknown;
  ControlBinding binding = ControlBinding::Parse(control, text, unknown);
  for (const auto& name : unknown) {
    Log::Error("input binding " + ControlBinding::SettingKey(control) + ": unknown input '" + name + "' left out");
  }
  SetBinding(binding);
  return unknown.empty();
}

void DesktopControls::ApplySettings(const SettingReader& reader) {
  // Names come from Defaults, so a control added through SetBinding is not read from the settings.
  for (const auto& binding : ControlBinding::Defaults()) {
    SetBinding(binding.control, reader(ControlBinding::SettingKey(binding.control), binding.ToText()));
  }
}

std::optional<glm::vec2> DesktopControls::ScreenPositionOf(const Engine& engine, const ControlBinding& binding) const {
  const GameObject* control = engine.Find(binding.control);
  if (control == nullptr) {
    return std::nullopt;
  }
  if (projector) {
    return projector(*control);
  }
  if (std::optional<CameraPoint> seen = CameraPick::TopmostShowing(*control)) {
    return seen->screenPixel;
  }
  return std::nullopt;
}

}  // namespace platform
