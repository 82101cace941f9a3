/*
 * Shows and changes the two saved switches of the settings page, sound and ghost. A press saves
 * the new state first and then redraws from what was saved, so the labels follow the stored value
 * and not a copy kept here.
 */
#include "menus/SettingsHCT.h"

#include <string>

#include "audio/SETTINGUTILS.h"
#include "ghosts/RaceRecords.h"
#include "menus/PageHandler.h"
#include "platform/core/Log.h"
#include "progress/CoinWallet.h"

namespace game {

using platform::Log;

void SettingsHCT::Start() {
  _instance = this;
  // The switch opens on what was saved, without saving it again (a hand-set "mkey" 0 with "skey" 1
  // stays as it is until the next press).
  ShowSoundState();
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
  const bool on = soundValue == 1;
  Log::Info(on ? "SoundOn" : "SoundOff");
  SETTINGUTILS::SetAllSound(on);
  ShowSoundState();
  Log::Info("settings: soundValue " + std::to_string(soundValue));
}

// soundValue holds the opposite of the state shown. With the sound on it becomes 0, so the next
// CheckSound switches everything off and calls this again, which makes it 1.
void SettingsHCT::ShowSoundState() {
  const bool on = SETTINGUTILS::isAnySoundOn();
  if (soundOn) soundOn->SetActive(on);
  if (soundOff) soundOff->SetActive(!on);
  if (soundCaption) soundCaption->text = on ? "SOUND ON" : "SOUND OFF";
  soundValue = on ? 0 : 1;
}

}  // namespace game

namespace game {

// Flips the saved preference itself, so no field has to be kept in step.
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
