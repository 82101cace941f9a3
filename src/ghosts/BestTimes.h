#pragma once

// The player's best race time per level and bike, in whole milliseconds, kept in the preference
// store under "bestTimeMs_L<level>_B<bike>" (both 1-based). Only a strictly faster finish
// replaces a kept time; a stored value that is not a positive time counts as none.

#include <optional>
#include <string>

namespace game {

class BestTimes {
 public:
  struct Result {
    int timeMs = 0;
    std::optional<int> previousMs;  // the best before this finish, if there was one
    bool isNewBest = false;
  };

  static std::string KeyOf(int level, int bike);
  static std::optional<int> Get(int level, int bike);
  // The best over every bike, for a level's card.
  static std::optional<int> BestOfLevel(int level, int bikeCount);
  // Records a finish and says how it compares.
  static Result Submit(int level, int bike, int timeMs);
};

}  // namespace game
