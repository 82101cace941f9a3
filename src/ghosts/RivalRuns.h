#pragma once

// The recorded runs bundled with the game for the lobby's opponent: assets/ghosts/rival_LL_S.zbg,
// level LL, skill S from 1 (slowest) to kSkillCount, made by the built-in rider
// (scripts/make-rival-runs). The opponent the lobby draws rides one of them on the raced level.

#include <memory>
#include <string>

#include "ghosts/GhostRun.h"

namespace game {

class RivalRuns {
 public:
  static constexpr int kSkillCount = 3;

  static std::string ResourcePathOf(int level, int skill);
  // The skill an opponent rides at, from the index of its name in the lobby's list: the same
  // opponent always rides alike.
  static int SkillOf(int opponentIndex);
  // The run of that skill on the level; when it is missing or refused, the nearest other skill's;
  // nullptr (with a warning) when the level has none.
  static std::shared_ptr<const GhostRun> Load(int level, int skill);
};

}  // namespace game
