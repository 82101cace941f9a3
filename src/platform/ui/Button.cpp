/*
 * Counts the presses held on a button, runs its click handlers and tints its graphic to match its
 * state. SetPressed changes the count and refreshes the tint at once. LateUpdate refreshes it
 * again, so a change of interactable or of a group above shows without a call.
 */
#include "platform/ui/Button.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UIElement.h"

namespace platform {

bool Button::IsInteractable() const {
  if (!interactable || !isActiveAndEnabled()) {
    return false;
  }
  // A CanvasGroup above that is not interactable switches the button off too.
  for (const GameObject* at = &gameObject(); at != nullptr; at = at->parent()) {
    for (const auto& group : at->GetComponents<CanvasGroup>()) {
      if (group->enabled() && !group->interactable) {
        return false;
      }
    }
    // Tested after the groups, so a group on the canvas object itself still counts and those above
    // it do not, as in Canvas::UpdateLayout.
    if (at->GetComponent<Canvas>()) {
      break;
    }
  }
  return true;
}

void Button::Click() {
  auto handlers = onClick;  // a handler may rewire the button
  for (auto& handler : handlers) {
    if (handler) {
      handler();
    }
  }
}

void Button::SetPressed(bool pressed) {
  // With two touches down, one release leaves 1 and the button stays pressed. The floor matters
  // after OnDisable has zeroed the count: the late release would otherwise give -1, and the next
  // press would only reach 0.
  pressCount = pressed ? pressCount + 1 : std::max(0, pressCount - 1);
  UpdateLook();
}

void Button::UpdateLook() {
  Ref<UIElement> target = targetGraphic ? targetGraphic : gameObject().GetComponent<UIElement>();
  if (!target) {
    return;
  }
  target->tint = !IsInteractable() ? disabledColor : isPressed() ? pressedColor : normalColor;
}

void Button::OnDisable() {
  pressCount = 0;
  Ref<UIElement> target = targetGraphic ? targetGraphic : gameObject().GetComponent<UIElement>();
  if (target) {
    target->tint = normalColor;
  }
}

}  // namespace platform
