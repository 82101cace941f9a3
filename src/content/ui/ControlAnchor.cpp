/*
 * Recomputes a control's x from the camera's current width on each call, leaving y and z alone.
 */
#include "content/ui/ControlAnchor.h"

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"

namespace game {

void ControlAnchor::Place() {
  if (!camera) {
    platform::GameObject* parent = gameObject().parent();
    camera = parent != nullptr ? parent->GetComponent<platform::Camera>() : nullptr;
    if (!camera) return;
  }
  // A size of 5 at aspect 2 gives 10, so a right-hand control with inset 1.6 sits at 8.4.
  const float halfWidth = camera->orthographicSize * camera->aspect();
  glm::vec3 at = transform().localPosition();
  at.x = isRightEdge ? halfWidth - inset : -halfWidth + inset;
  if (at.x != transform().localPosition().x) transform().SetLocalPosition(at);
}

}  // namespace game
