/*
 * Switches the menu scene between its pages by activating one page object and deactivating the
 * others. Each Open_ method sets all four page objects, so it works whichever page was up before.
 * The pageType field is not written here: the menu and settings pages set it themselves when they
 * are enabled.
 */
#include "menus/PageHandler.h"

#include "audio/AudioClipManager.h"
#include "audio/SceneSounds.h"
#include "platform/core/Log.h"
#include "platform/storage/PreferenceStore.h"
#include "progress/GameEnum.h"
#include "progress/LevelComplete.h"
#include "progress/LevelFail.h"

namespace game {

using platform::Log;
using platform::SetActiveIfSet;

// Each key is tested separately, so a player with "levelUnlocked" 3 and no "totalCoins" gets 0
// coins and keeps level 3.
void PageHandler::SetPlayerDefaults() {
  auto& store = platform::PreferenceStore::Current();
  if (!store.HasKey(GameEnum::totalCoins)) store.SetInt(GameEnum::totalCoins, 0);
  if (!store.HasKey(GameEnum::vehiclePurchased)) store.SetString(GameEnum::vehiclePurchased, "10000");
  if (!store.HasKey(GameEnum::levelUnlocked)) store.SetInt(GameEnum::levelUnlocked, 1);
  if (!store.HasKey(GameEnum::isShareDone)) {
    store.SetString(GameEnum::isShareDone, "false");
    Log::Info("progress: isShareDone " + store.GetString(GameEnum::isShareDone));
  }
}

void PageHandler::Awake() {
  SetPlayerDefaults();
  // Must come before a page is opened: Menu::OnEnable writes pageType through _instance and skips
  // that while it is unset.
  _instance = this;
  if (!LevelComplete::isLevelComplete && !LevelFail::isLevelFail) {
    Open_Menu();
  } else {
    Open_Upgrade();
    LevelComplete::isLevelComplete = false;
  }
}

void PageHandler::Start() {
  if (auto sounds = AudioClipManager::Instance()) sounds->Play(SceneSounds::kMusicSlot);
}

void PageHandler::Open_Menu() {
  SetActiveIfSet(menuPage, true);
  SetActiveIfSet(upgradePage, false);
  SetActiveIfSet(levelSelectionPage, false);
  SetActiveIfSet(settingsPages, false);
  SetActiveIfSet(upgradeEnvironment, false);
  if (auto sounds = AudioClipManager::Instance()) {
    if (sounds->Sounds.empty()) sounds->Sounds.resize(1);
    // The clip has to be in the slot before Play is called on that slot.
    sounds->Sounds[SceneSounds::kMusicSlot] = MenuSound;
    sounds->Play(SceneSounds::kMusicSlot);
  }
}

void PageHandler::Open_Upgrade() {
  SetActiveIfSet(menuPage, false);
  SetActiveIfSet(upgradePage, true);
  SetActiveIfSet(levelSelectionPage, false);
  SetActiveIfSet(settingsPages, false);
  ShowUpgradeEnvironment();
}

void PageHandler::ShowUpgradeEnvironment() { SetActiveIfSet(upgradeEnvironment, true); }

void PageHandler::Open_LevelSelection() {
  SetActiveIfSet(upgradePage, false);
  SetActiveIfSet(levelSelectionPage, true);
  SetActiveIfSet(settingsPages, false);
  SetActiveIfSet(menuPage, false);
  SetActiveIfSet(upgradeEnvironment, false);
}

void PageHandler::Open_Settings() {
  SetActiveIfSet(settingsPages, true);
  SetActiveIfSet(menuPage, false);
  SetActiveIfSet(upgradePage, false);
  SetActiveIfSet(levelSelectionPage, false);
}

// Settings closes to the main menu whichever page it was opened from. Open_Settings has already
// hidden the other pages, so two objects are enough.
void PageHandler::Close_Settings() {
  SetActiveIfSet(menuPage, true);
  SetActiveIfSet(settingsPages, false);
}

}  // namespace game
