#pragma once

// The race scene's UI on one overlay canvas: level title, race clock and progress bar; the skip
// button of the intro flight; the countdown; the first-race help screen; the level-complete and
// level-failed pages; the loading overlay (drawn over everything).

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace game {

class InGameHud {
 public:
  struct Parts {
    platform::Ref<platform::GameObject> canvas;
    platform::Ref<platform::GameObject> countDownPopup;
    platform::Ref<platform::Text> countDownText;
    platform::Ref<platform::GameObject> skipButton;
    platform::Ref<platform::GameObject> help;
    platform::Ref<platform::Button> helpContinue;
    platform::Ref<platform::GameObject> loading;
    platform::Ref<platform::GameObject> levelCompletePage;
    platform::Ref<platform::GameObject> levelFailedPage;
  };

  static Parts Build();
};

}  // namespace game
