/*
 * Has LevelBuilder fill the object on its first Awake; the flag, set before the call, keeps a
 * repeated Awake from building twice.
 */
#include "scenes/LevelContent.h"

#include "scenes/LevelBuilder.h"

namespace game {

void LevelContent::Awake() {
  if (hasBuilt) return;
  hasBuilt = true;
  LevelBuilder::BuildContent(gameObject());
}

}  // namespace game
