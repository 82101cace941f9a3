#include "lobby/Player.h"

#include <sstream>

namespace game {

std::string Player::ToString() const {
  // The shortest decimal form that reads back as the same float: 12.5, not 12.500000.
  std::ostringstream out;
  out.precision(9);
  out << distanceM;
  std::string number = out.str();
  for (int digits = 1; digits <= 9; ++digits) {
    std::ostringstream shorter;
    shorter.precision(digits);
    shorter << distanceM;
    if (std::stof(shorter.str()) == distanceM) {
      number = shorter.str();
      break;
    }
  }
  return number + "__" + playerName;
}

}  // namespace game
