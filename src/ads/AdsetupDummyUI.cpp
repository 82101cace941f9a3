/*
 * Brings up one placeholder page at a time, tells the advertising orchestrator about the change,
 * and turns test buttons into single orchestrator or network calls. A page method first switches
 * everything off, then its own page on, and reports last, so that whatever the orchestrator does
 * in answer already finds the new page up. The level number lives in the page object and goes out
 * with every report; completing a level is what raises it.
 */
#include "ads/AdsetupDummyUI.h"

#include <string>

#include "ads/AdScript.h"
#include "platform/core/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

namespace game {

using platform::Log;
using Page = AdScript::myPage;

namespace {

void Report(Page page, int levelNo) {
  if (AdScript::_instance) AdScript::_instance->RunActions(page, levelNo);
}

// The log gets the text in any case; the on-screen label gets it only while both the orchestrator
// and its label exist.
void Notice(const std::string& text) {
  Log::Info(text);
  if (AdScript::_instance && AdScript::_instance->debugTxt) AdScript::_instance->debugTxt->SetText(text);
}

}  // namespace

void AdsetupDummyUI::CloseAllPages() {
  for (const auto* page : {&menu, &upgrade, &levelselection, &ingame, &levelcomplete, &levelfail}) {
    if (*page) (*page)->SetActive(false);
  }
  if (AdsCanvas) AdsCanvas->SetEnabled(false);
}

void AdsetupDummyUI::OpenMenuPage() {
  CloseAllPages();
  if (menu) menu->SetActive(true);
  Report(Page::menu, levelnum);
}

void AdsetupDummyUI::OpenUpgradePage() {
  CloseAllPages();
  if (upgrade) upgrade->SetActive(true);
  Report(Page::upgrade, levelnum);
}

void AdsetupDummyUI::OpenLevelSelectionPage() {
  CloseAllPages();
  if (levelselection) levelselection->SetActive(true);
  Report(Page::levelSelection, levelnum);
}

void AdsetupDummyUI::OpenInGame() {
  CloseAllPages();
  if (ingame) ingame->SetActive(true);
  Report(Page::inGame, levelnum);
}

void AdsetupDummyUI::ShowLevelCompletePage() {
  CloseAllPages();
  if (levelcomplete) levelcomplete->SetActive(true);
  // Raised before the report, so the first completed level is reported as 1, not 0. At 1,000,000
  // it stops, which keeps the number from overflowing.
  if (levelnum < 1'000'000) ++levelnum;
  Report(Page::levelComplete, levelnum);
}

void AdsetupDummyUI::ShowLevelFailPage() {
  CloseAllPages();
  if (levelfail) levelfail->SetActive(true);
  Report(Page::levelFail, levelnum);
}

void AdsetupMenu::Start() { Log::Info("Loaded Menu Scene Start"); }

void AdsetupMenu::RequestPrimaryInterstial() { Notice("Primary interstitial requested"); }

void AdsetupMenu::ShowPrimaryInterstial() {
  Notice("Primary interstitial to be shown");
  if (AdScript::_instance) AdScript::_instance->ShowAd();
}

void AdsetupMenu::InitializeMediationIds() {
  if (AdScript::_instance) AdScript::_instance->InitMediationIds();
}

void AdsetupMenu::ValidateMediationAd() {
  // The network is tested as well as the orchestrator, because an orchestrator can hold an empty
  // mediation pointer.
  if (AdScript::_instance && AdScript::_instance->networks().mediation)
    AdScript::_instance->networks().mediation->ValidateIntegration();
}

void AdsetupMenu::LoadMediation() {
  Log::Info("Mediation interstitial load asked directly");
  if (AdScript::_instance && AdScript::_instance->networks().mediation)
    AdScript::_instance->networks().mediation->LoadInterstitial();
}

void AdsetupMenu::ShowMediation() {
  Log::Info("Mediation interstitial to be shown");
  if (AdScript::_instance) AdScript::_instance->ShowMediationAd();
}

void AdsetupMenu::ShowSecondaryAd() {
  if (AdScript::_instance) AdScript::_instance->ShowSecondaryAd();
}

void AdsetupMenu::ShowSecondaryRewardedAd() {
  if (AdScript::_instance) AdScript::_instance->ShowSecondaryRewardedAd();
}

}  // namespace game
