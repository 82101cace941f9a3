/*
 * Picks a bundled rival run by level and skill, falling back to other skills when a file can't be
 * used.
 */
#include "ghosts/RivalRuns.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/core/Log.h"

namespace game {

std::string RivalRuns::ResourcePathOf(int level, int skill) {
  char path[48];
  std::snprintf(path, sizeof path, "ghosts/rival_%02d_%d.zbg", level, skill);
  return path;
}

// Indices 0, 1, 2, 3 give skills 1, 2, 3, 1; abs keeps a negative index in range.
int RivalRuns::SkillOf(int opponentIndex) { return std::abs(opponentIndex % kSkillCount) + 1; }

std::shared_ptr<const GhostRun> RivalRuns::Load(int level, int skill) {
  // The asked skill first, then the others, nearest first.
  std::vector<int> order{skill};
  // Skill 2 tries 2, 1, 3, the slower neighbour first; skill 1 tries 1, 2, 3.
  for (int away = 1; away < kSkillCount; ++away) {
    for (int s : {skill - away, skill + away}) {
      if (s >= 1 && s <= kSkillCount) order.push_back(s);
    }
  }
  for (int s : order) {
    if (std::optional<GhostRun> run = GhostFile::LoadResource(ResourcePathOf(level, s), level)) {
      return std::make_shared<const GhostRun>(std::move(*run));
    }
  }
  platform::Log::Warning("ghost: no rival run for level " + std::to_string(level));
  return nullptr;
}

}  // namespace game
