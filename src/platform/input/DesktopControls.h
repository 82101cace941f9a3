#pragma once

// The desktop stand-ins for the on-screen controls: which keys and gamepad inputs hold each
// control, and where on the screen that control is. A control is the active object of its name
// (such as "ForwardInput"); its screen position is where the camera that shows it puts it
// (CameraPick), so a virtual touch lands where a finger on the drawn button would.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/input/ControlBinding.h"

namespace platform {

class Engine;
class GameObject;

class DesktopControls {
 public:
  // Screen position (pixels, origin bottom-left) of a control object, or nothing when it is not
  // to be seen.
  using Projector = std::function<std::optional<glm::vec2>(const GameObject& control)>;
  using SettingReader = std::function<std::string(const std::string& key, const std::string& fallback)>;

  // The default bindings (ControlBinding::Defaults).
  DesktopControls();

  // Replaces the binding of binding.control (or adds one).
  void SetBinding(const ControlBinding& binding);
  // From a setting text; unknown names are logged and left out (false then).
  bool SetBinding(const std::string& control, const std::string& text);
  // Reads "input.<control>" for each default control through reader, the default text as fallback.
  void ApplySettings(const SettingReader& reader);
  const std::vector<ControlBinding>& bindings() const { return controlBindings; }

  // Replaces the camera pick (tests that stand in for the cameras); an empty one restores it.
  void SetProjector(Projector replacement) { projector = std::move(replacement); }
  // Where binding's control is on the screen now; nothing when no such object is active or no
  // camera shows it.
  std::optional<glm::vec2> ScreenPositionOf(const Engine& engine, const ControlBinding& binding) const;

 private:
  std::vector<ControlBinding> controlBindings;
  Projector projector;
};

}  // namespace platform
