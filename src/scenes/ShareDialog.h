#pragma once

// The share popup: a dimmed backdrop and a card with a heart, "TELL YOUR FRIENDS", the configured
// description, LATER and SHARE (SharePopUp grows it in and runs the orchestrator's share).

#include "ads/SurvivingObjects.h"
#include "platform/core/GameObject.h"

namespace game {

class ShareDialog {
 public:
  // Built inactive under the surviving canvas, into objects.sharePopup.
  static void Build(platform::GameObject* canvas, SurvivingObjects& objects);
};

}  // namespace game
