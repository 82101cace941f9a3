/*
 * Records the object's place and scale once in Start, then derives every later spread from that
 * record, so repeated changes of the multiplier don't compound.
 */
#include "uimotion/adjustToScreen.h"

#include "platform/core/GameObject.h"
#include "uimotion/UIResolutionSet.h"

namespace game {

void adjustToScreen::Start() {
  laidOutX = transform().position().x;
  laidOutScale = transform().localScale();
  Spread();
}

void adjustToScreen::LateUpdate() {
  // Spread stores the multiplier it used, so this runs once per change.
  if (UIResolutionSet::multiplier() != spreadWith) Spread();
}

void adjustToScreen::Spread() {
  spreadWith = UIResolutionSet::multiplier();
  platform::Transform& t = transform();
  // Y and z are written back as they are now.
  glm::vec3 position = t.position();
  position.x = UIResolutionSet::newPosX(laidOutX);
  t.SetPosition(position);
  glm::vec3 scale = t.localScale();
  if (ShouldScale) {
    scale.x = UIResolutionSet::newScaleValue(laidOutScale.x);
  } else if (scalexy) {
    scale.x = laidOutScale.x * spreadWith;
    scale.y = laidOutScale.y * spreadWith;
  }
  t.SetLocalScale(scale);
}

}  // namespace game
