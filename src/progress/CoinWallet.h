#pragma once

#include <string>

namespace game {

// The coin balance ("totalCoins") and the saved progress as the pages read it, range-checked:
// sums saturate at the 32-bit limits, a damaged owned-bike string reads its odd characters as
// not owned, an unlocked-level count below 1 reads as 1.
class CoinWallet {
 public:
  // Adds coins to the stored balance (saturating), logs the total and refreshes every live coin
  // label: main menu, level selection, settings, garage, level complete (showing coins), failed.
  static void AddCoins(int coins);

  static int SaturatingAdd(int a, int b);
  static int Balance();
  // The owned-bike string as bikeCount characters of '0'/'1'; the first bike is always owned.
  static std::string OwnedBikes(int bikeCount);
  // The stored "levelUnlocked", at least 1.
  static int LevelUnlocked();
};

}  // namespace game
