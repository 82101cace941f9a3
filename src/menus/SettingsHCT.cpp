#include "menus/SettingsHCT.h"

#include <string>

#include "ghosts/RaceRecords.h"
#include "menus/PageHandler.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Log.h"
#include "progress/CoinWallet.h"

namespace game {

using platform::Log;

void SettingsHCT::Start() {
  _instance = this;
  CheckSound();
}

void SettingsHCT::OnEnable() {
  platform::Log::Info("page: settings");
  UpdateCoinText();
  ShowGhostState();
  if (PageHandler::_instance) PageHandler::_instance->pageType = PageHandler::pageTypeEnum::settings;
}

void SettingsHCT::UpdateCoinText() {
  if (coinsText) coinsText->text = std::to_string(CoinWallet::Balance());
}

void SettingsHCT::CheckSound() {
  if (soundValue == 1) {
    if (soundOn) soundOn->SetActive(true);
    if (soundOff) soundOff->SetActive(false);
    if (soundCaption) soundCaption->text = "SOUND ON";
    Log::Info("SoundOn");
    platform::AudioListener::SetVolume(1.0f);
    soundValue = 0;
  } else if (soundValue == 0) {
    if (soundOn) soundOn->SetActive(false);
    if (soundOff) soundOff->SetActive(true);
    if (soundCaption) soundCaption->text = "SOUND OFF";
    Log::Info("SoundOff");
    platform::AudioListener::SetVolume(0.0f);
    soundValue = 1;
  }
  Log::Info("settings: soundValue " + std::to_string(soundValue));
}

}  // namespace game

namespace game {

void SettingsHCT::ToggleGhost() {
  RaceRecords::SetGhostShown(!RaceRecords::IsGhostShown());
  ShowGhostState();
}

void SettingsHCT::ShowGhostState() {
  const bool shown = RaceRecords::IsGhostShown();
  if (ghostMark) ghostMark->text = shown ? "ON" : "OFF";
  if (ghostCaption) ghostCaption->text = shown ? "GHOST ON" : "GHOST OFF";
}

}  // namespace game
