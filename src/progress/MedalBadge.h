#pragma once

// A medal on a page: three looks (bronze, silver, gold) as children of its object, of which the
// one for the medal shown is active; none hides them all.

#include <array>

#include "platform/core/Component.h"
#include "progress/Medals.h"

namespace game {

class MedalBadge : public platform::Component {
 public:
  std::array<platform::Ref<platform::GameObject>, 3> looks;  // bronze, silver, gold

  void Show(Medal medal);
  Medal shown() const { return current; }

 private:
  Medal current = Medal::none;
};

}  // namespace game
