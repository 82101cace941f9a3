#pragma once

// On a level's root: builds the level's ground, things and scenery (LevelBuilder::BuildContent)
// the first time the level wakes, that is when the race controller makes it the live level.

#include "platform/core/Component.h"

namespace game {

class LevelContent : public platform::Component {
 public:
  bool isBuilt() const { return hasBuilt; }

 protected:
  void Awake() override;

 private:
  bool hasBuilt = false;
};

}  // namespace game
