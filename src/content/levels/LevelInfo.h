#pragma once

// What the HUD and the built-in rider need to know about a level, on the level's root next to
// its LevelData: its number and name and the definition it was built from.

#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "content/levels/LevelDefinition.h"

namespace game {

class LevelInfo : public platform::Component {
 public:
  int number = 1;
  std::string name;
  std::shared_ptr<const LevelDefinition> definition;
};

}  // namespace game
