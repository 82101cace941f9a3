#pragma once

// The exit page: "LEAVE THE GAME?" over the exit house ad (ExitPage opens its link), RATE US,
// MORE GAMES, YES and NO (focused first; Escape is NO). It lives on the surviving object, so the
// back key reaches it in every scene; its card pops up and its buttons grow in, on real time.

#include "ads/SurvivingObjects.h"
#include "platform/core/GameObject.h"

namespace game {

class ExitDialog {
 public:
  // Built inactive under the surviving canvas, into objects.exitPopUp and objects.ExitAdImage.
  static void Build(platform::GameObject* canvas, SurvivingObjects& objects);
};

}  // namespace game
