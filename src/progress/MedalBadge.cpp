/*
 * Turns on only the look whose index is the medal's value less one: gold, 3, turns on looks[2].
 */
#include "progress/MedalBadge.h"

#include "platform/core/GameObject.h"

namespace game {

void MedalBadge::Show(Medal medal) {
  current = medal;
  for (std::size_t i = 0; i < looks.size(); ++i) {
    if (looks[i]) looks[i]->SetActive(static_cast<int>(medal) == static_cast<int>(i) + 1);
  }
}

}  // namespace game
