#include "remoteconfig/AdScriptLink.h"

#include "ads/AdScript.h"
#include "ads/SurvivingObjects.h"
#include "platform/core/Engine.h"

namespace game {

using platform::SetActiveIfSet;

bool AdScriptLink::InternetRechability() { return AdScript::InternetRechability(); }

void AdScriptLink::SetAdtoAdDelay(int seconds) {
  if (AdScript::_instance) AdScript::_instance->AdtoAdDelay = seconds;
}

// With the orchestrator present the start-up path is its own (wait for the house-ad picture, load
// the menu, show the ad); without it the menu simply opens.
void AdScriptLink::CheckMenuAdAfter(platform::Component& caller, double delayS) {
  if (AdScript::_instance) {
    AdScript::_instance->Invoke("CheckMenuAd", &AdScript::CheckMenuAd, delayS);
    return;
  }
  caller.Invoke("CheckMenuAd", delayS, [] { OpenMenuScene(); });
}

void AdScriptLink::OpenMenuScene() {
  if (AdScript::_instance) {
    AdScript::_instance->OpenMenuScene();
    return;
  }
  SetActiveIfSet(SurvivingObjects::Current().loadingPage, false);
  if (platform::Engine::HasCurrent()) platform::Engine::Current().LoadScene(1);
}

void AdScriptLink::ActivateRatePopup() { SetActiveIfSet(SurvivingObjects::Current().ratePopup, true); }

void AdScriptLink::ActivateSharePopup() { SetActiveIfSet(SurvivingObjects::Current().sharePopup, true); }

void AdScriptLink::OpenExitPage() {
  const SurvivingObjects& pages = SurvivingObjects::Current();
  if (pages.ExitAdImage && !pages.ExitAdImage->hasSprite()) pages.ExitAdImage->SetSprite(pages.dummyExitAd);
  SetActiveIfSet(pages.exitPopUp, true);
}

}  // namespace game
