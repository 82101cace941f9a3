/*
 * Applies the shared multiplier once in Start, so a UIResolutionSet must have measured before then
 * for its ratio to count; a later measurement does not move the object again.
 */
#include "uimotion/adjustToScreen.h"

#include "platform/core/GameObject.h"
#include "uimotion/UIResolutionSet.h"

namespace game {

void adjustToScreen::Start() {
  platform::Transform& t = transform();
  glm::vec3 position = t.position();
  position.x = UIResolutionSet::newPosX(position.x);
  t.SetPosition(position);
  glm::vec3 scale = t.localScale();
  if (ShouldScale) {
    scale.x = UIResolutionSet::newScaleValue(scale.x);
  } else if (scalexy) {
    scale.x *= UIResolutionSet::multiplier();
    scale.y *= UIResolutionSet::multiplier();
  }
  t.SetLocalScale(scale);
}

}  // namespace game
