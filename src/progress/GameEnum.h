#pragma once

#include <string>

namespace game {

// The progress keys of the preference store; code never spells one inline.
class GameEnum {
 public:
  inline static const std::string totalCoins = "totalCoins";
  inline static const std::string vehiclePurchased = "vehiclePurchased";
  inline static const std::string levelUnlocked = "levelUnlocked";
  inline static const std::string isShareDone = "isShareDone";
};

}  // namespace game
