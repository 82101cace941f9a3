/*
 * Runs the main menu page. Each time it is shown it records itself as the current page, refreshes
 * the coin label and runs the menu's advertising actions; its play button leads to the garage.
 */
#include "menus/Menu.h"

#include <string>

#include "ads/AdScript.h"
#include "audio/AudioClipManager.h"
#include "audio/SceneSounds.h"
#include "menus/PageHandler.h"
#include "platform/core/Log.h"
#include "progress/CoinWallet.h"
#include "race/GameManager.h"

namespace game {

void Menu::OnEnable() {
  platform::Log::Info("page: menu");
  if (PageHandler::_instance) PageHandler::_instance->pageType = PageHandler::pageTypeEnum::menu;
  UpdateCoinText();
  if (AdScript::_instance) AdScript::_instance->RunActions(AdScript::myPage::menu, 1);
}

void Menu::Start() {
  GameManager::cameFromMenu = true;
  platform::Log::Info("menu: cameFromMenu true");
}

void Menu::UpdateCoinText() {
  if (totalCoinsText) totalCoinsText->text = std::to_string(CoinWallet::Balance());
}

void Menu::PlayClick() {
  if (auto sounds = AudioClipManager::Instance()) sounds->Play(SceneSounds::kClickSlot);
  // The garage opens through a delayed call on game time, so it would not come while the time
  // scale is 0.
  Invoke("Open_Upgrade", &Menu::OpenUpgrade, 0.2);
}

void Menu::OpenUpgrade() {
  if (PageHandler::_instance) PageHandler::_instance->Open_Upgrade();
}

}  // namespace game
