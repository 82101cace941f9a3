#pragma once

#include <string>

namespace game {

// The gift keys of the preference store ("true" once the player has taken that gift).
class GameEnumsData {
 public:
  inline static const std::string isFbLike = "isFbLike";
  inline static const std::string isShare = "isShare";
  inline static const std::string isSubscribe = "isSubscribe";
};

}  // namespace game
