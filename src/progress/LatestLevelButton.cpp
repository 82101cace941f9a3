/*
 * Offers the newest playable level, working it out afresh for the caption and again for the press.
 */
#include "progress/LatestLevelButton.h"

#include <algorithm>
#include <string>

#include "progress/CoinWallet.h"
#include "progress/LevelSelection.h"

namespace game {

int LatestLevelButton::LatestLevel() {
  const int cards = LevelSelection::_instance ? static_cast<int>(LevelSelection::_instance->levels.size()) : 1;
  // With 12 unlocked and 10 cards this gives 10; an empty card list still gives 1.
  return std::clamp(CoinWallet::LevelUnlocked(), 1, std::max(cards, 1));
}

void LatestLevelButton::OnEnable() {
  if (caption) caption->text = "PLAY  " + std::to_string(LatestLevel());
}

void LatestLevelButton::Click() {
  if (LevelSelection::_instance) LevelSelection::_instance->SelectLevel(LatestLevel());
}

}  // namespace game
