#pragma once

// The race scene's UI on one overlay canvas, each part from its own builder: the top bar (HudTopBar),
// the skip button of the intro flight, the countdown (CountDownPanel) with the lobby, the
// first-race help card (HelpCard), the level-complete and level-failed pages, the loading overlay
// (drawn over everything) and the frame counter.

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
