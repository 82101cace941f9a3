#pragma once

#include "platform/core/Component.h"

namespace game {

// The advertising orchestrator of the loading scene. The race only reports its page through the
// static instance, and skips the report while the instance is unset or gone.
class AdScript : public platform::Component {
 public:
  // Page identifiers, reported with a level number.
  // NOLINTNEXTLINE(readability-identifier-naming): the design's name
  enum class myPage : int { menu = 0, upgrade = 1, levelSelection = 2, inGame = 3, levelComplete = 4, levelFail = 5 };

  inline static platform::Ref<AdScript> _instance;

  // Reports a page change.
  void RunActions(myPage currentPage, int levelNo);
};

}  // namespace game
