#include "remoteconfig/AdScriptLink.h"

#include "ads/AdScript.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/net/Reachability.h"

namespace game {

bool AdScriptLink::InternetRechability() { return platform::Reachability::IsNetworkReachable(); }

void AdScriptLink::SetAdtoAdDelay(int seconds) {
  AdtoAdDelay = seconds;
  if (AdScript::_instance) AdScript::_instance->AdtoAdDelay = seconds;
}

// With the orchestrator present the start-up path is its own (wait for the house-ad picture, load
// the menu, show the ad); without it (tests of the reader alone) the menu simply opens.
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
  if (slots.loadingPage) slots.loadingPage->SetActive(false);
  if (platform::Engine::HasCurrent()) platform::Engine::Current().LoadScene(1);
}

void AdScriptLink::ActivateRatePopup() {
  if (slots.ratePopup) slots.ratePopup->SetActive(true);
}

void AdScriptLink::ActivateSharePopup() {
  if (slots.sharePopup) slots.sharePopup->SetActive(true);
}

void AdScriptLink::OpenExitPage() {
  if (slots.ExitAdImage && !slots.ExitAdImage->hasSprite()) slots.ExitAdImage->SetSprite(slots.dummyExitAd);
  if (slots.exitPopUp) slots.exitPopUp->SetActive(true);
}

}  // namespace game
