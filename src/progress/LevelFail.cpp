/*
 * Presents a lost race: activation sets the failure flag, clears the loading screen, swaps the
 * music for the failure sound and reports the level to the advertising orchestrator. The coin
 * label is filled once, in Start, since losing pays nothing here.
 */
#include "progress/LevelFail.h"

#include <string>

#include "ads/AdScript.h"
#include "audio/AudioClipManager.h"
#include "audio/BGSoundManager.h"
#include "audio/SceneSounds.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "progress/CoinWallet.h"
#include "race/GameManager.h"

namespace game {

void LevelFail::Start() {
  _instance = this;
  UpdateCoinText();
}

void LevelFail::OnEnable() {
  platform::Log::Info("page: level failed");
  isLevelFail = true;
  GameManager* race = GameManager::_instance ? GameManager::_instance.Get() : nullptr;
  if (race != nullptr && race->loading) race->loading->SetActive(false);
  if (auto music = BGSoundManager::Instance()) music->StopPlaying();
  if (auto sounds = AudioClipManager::Instance()) sounds->Play(SceneSounds::kFailedSlot);
  // The report needs the race's level number, so it is skipped without a race controller; the
  // sounds above do not depend on one.
  if (AdScript::_instance && race != nullptr)
    AdScript::_instance->RunActions(AdScript::myPage::levelFail, race->levelNumber);
}

void LevelFail::UpdateCoinText() {
  if (totalCoinsText) totalCoinsText->text = std::to_string(CoinWallet::Balance());
}

void LevelFail::RetryClick() { engine().ReloadScene(); }

}  // namespace game
