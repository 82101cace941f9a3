#pragma once

#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/tween/Graphic.h"

namespace platform {

class UIElement;

// A pressable UI button. A press on its rectangle (or on a child's) selects it and shows the
// pressed look; releasing over it again clicks, which calls every onClick handler in order. A
// button that is not interactable, or sits under a CanvasGroup that is not, never clicks and
// shows the disabled look.
class Button : public Component {
 public:
  bool interactable = true;
  std::vector<std::function<void()>> onClick;
  // The graphic tinted for the looks; the object's own UIElement when unset.
  Ref<UIElement> targetGraphic;
  Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabledColor{0.62f, 0.62f, 0.62f, 0.6f};

  void AddListener(std::function<void()> handler) { onClick.push_back(std::move(handler)); }
  void RemoveAllListeners() { onClick.clear(); }
  bool IsInteractable() const;
  // Runs the click handlers as a press and release would.
  void Click();

  bool isPressed() const { return pressCount > 0; }

  // --- used by the EventSystem ---
  void SetPressed(bool pressed);
  void UpdateLook();

 protected:
  void OnDisable() override;
  void LateUpdate() override { UpdateLook(); }

 private:
  int pressCount = 0;
};

}  // namespace platform
