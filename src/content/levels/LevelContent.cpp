/*
 * Builds the level on the first Awake; hasBuilt makes later calls return.
 */
#include "content/levels/LevelContent.h"

#include "content/levels/LevelBuilder.h"

namespace game {

void LevelContent::Awake() {
  if (hasBuilt) return;
  hasBuilt = true;
  LevelBuilder::BuildContent(gameObject());
}

}  // namespace game
