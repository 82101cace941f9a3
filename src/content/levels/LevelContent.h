#pragma once

// On a level's root: builds the level's ground, things and scenery (LevelBuilder::BuildContent)
// from the definition the level was read from, the first time the level wakes, that is when the
// race controller makes it the live level. The built-in rider reads the definition too.

#include <memory>

#include "content/levels/LevelDefinition.h"
#include "platform/core/Component.h"

namespace game {

class LevelContent : public platform::Component {
 public:
  std::shared_ptr<const LevelDefinition> definition;

  bool isBuilt() const { return hasBuilt; }

 protected:
  void Awake() override;

 private:
  bool hasBuilt = false;
};

}  // namespace game
