#include "remoteconfig/AdScriptLink.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/net/Reachability.h"

namespace game {

bool AdScriptLink::InternetRechability() { return platform::Reachability::IsNetworkReachable(); }

void AdScriptLink::SetAdtoAdDelay(int seconds) { AdtoAdDelay = seconds; }

void AdScriptLink::CheckMenuAdAfter(platform::Component& caller, double delayS) {
  caller.Invoke("CheckMenuAd", delayS, [] { OpenMenuScene(); });
}

void AdScriptLink::OpenMenuScene() {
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
