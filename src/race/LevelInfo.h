#pragma once

// What the race shows about a level, on the level's root next to its LevelData: its number and
// name for the title, the x of its finish line for the progress bar (bikes start at x 0) and
// its medal times for the level-complete page (none where the level file has no usable time).

#include <optional>
#include <string>

#include "platform/core/Component.h"

namespace game {

class LevelInfo : public platform::Component {
 public:
  int number = 1;
  std::string name;
  float finishX = 0.0f;
  std::optional<int> goldMs;
  std::optional<int> silverMs;
};

}  // namespace game
