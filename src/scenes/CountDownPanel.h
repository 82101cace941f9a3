#pragma once

// The race's countdown: "3", "2", "1", "GO" high on the screen (the race controller writes it) over
// a blinking GET READY, each number landing on the top of a pulse. The popup itself draws
// nothing; the words show only while their label is active.

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace game {

class CountDownPanel {
 public:
  // The popup "RaceCountDownPopup" under root; text is its label, built inactive.
  static platform::Ref<platform::GameObject> Build(platform::GameObject* root, platform::Ref<platform::Text>& text);
};

}  // namespace game
