#pragma once

#include "platform/core/Component.h"

namespace game {

// The configuration reader's calls into the advertising orchestrator, in one place. Without an
// orchestrator (the reader's own tests) they do the plain part of each step on the surviving
// objects (SurvivingObjects): the menu scene opens with no house ad, so the start-up never stalls.
class AdScriptLink {
 public:
  // The orchestrator's network test.
  static bool InternetRechability();
  // The document's "adDelay" into the orchestrator's AdtoAdDelay.
  static void SetAdtoAdDelay(int seconds);
  // The delayed CheckMenuAd of the start-up, requested by caller after delayS game seconds.
  static void CheckMenuAdAfter(platform::Component& caller, double delayS);
  static void OpenMenuScene();
  static void ActivateRatePopup();
  static void ActivateSharePopup();
  // The exit page, with the dummy exit picture in its ad slot while no picture has arrived.
  static void OpenExitPage();
};

}  // namespace game
