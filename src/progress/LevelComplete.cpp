#include "progress/LevelComplete.h"

#include <string>

#include "ads/AdScript.h"
#include "audio/AudioClipManager.h"
#include "audio/SceneSounds.h"
#include "ghosts/RaceRecords.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/storage/PreferenceStore.h"
#include "progress/CoinWallet.h"
#include "progress/GameEnum.h"
#include "race/GameManager.h"
#include "race/LevelInfo.h"
#include "race/RaceFlow.h"
#include "race/RaceTime.h"

namespace game {

using platform::Log;

void LevelComplete::OnEnable() {
  Log::Info("page: level complete");
  _instance = this;
  isLevelComplete = true;
  GameManager* race = GameManager::_instance ? GameManager::_instance.Get() : nullptr;
  if (race == nullptr) {
    Log::Warning("level complete: no race controller, nothing paid");
    return;
  }
  const int index = race->levelNumber - 1;
  if (index >= 0 && index < static_cast<int>(race->levelReward.size())) {
    rewardCoins = race->levelReward[static_cast<std::size_t>(index)];
  } else {
    Log::Error("level complete: no reward for level " + std::to_string(race->levelNumber) + " (" +
               std::to_string(race->levelReward.size()) + " rewards); paying 0");
    rewardCoins = 0;
  }
  Log::Info("level complete: reward " + std::to_string(rewardCoins));
  GiveRewards(rewardCoins);
  UpdateLevelsUnlock();
  UpdateRecordTexts();
  AwardMedal();
  if (AdScript::_instance) AdScript::_instance->RunActions(AdScript::myPage::levelComplete, race->levelNumber);
}

void LevelComplete::GiveRewards(int reward) {
  auto& store = platform::PreferenceStore::Current();
  store.SetInt(GameEnum::totalCoins, CoinWallet::SaturatingAdd(store.GetInt(GameEnum::totalCoins), reward));
  UpdateCoinText(reward);
  if (auto sounds = AudioClipManager::Instance(); sounds && reward > 0) sounds->Play(SceneSounds::kCoinSlot);
}

void LevelComplete::UpdateLevelsUnlock() {
  if (!GameManager::_instance) return;
  const int level = GameManager::_instance->levelNumber;
  auto& store = platform::PreferenceStore::Current();
  const int unlocked = CoinWallet::LevelUnlocked();
  if (level >= unlocked) store.SetInt(GameEnum::levelUnlocked, CoinWallet::SaturatingAdd(unlocked, 1));
  Log::Info("level complete: levelUnlocked " + std::to_string(store.GetInt(GameEnum::levelUnlocked)) + " after level " +
            std::to_string(level));
}

void LevelComplete::UpdateRecordTexts() {
  const BestTimes::Result* result = RaceRecords::_instance ? RaceRecords::_instance->Finish() : nullptr;
  if (bestTimeText) {
    if (result == nullptr) {
      bestTimeText->text = "";
    } else if (result->isNewBest) {
      bestTimeText->text = result->previousMs
                               ? "NEW BEST!  " + RaceTime::DifferenceText(result->timeMs - *result->previousMs)
                               : "NEW BEST!";
    } else if (result->previousMs) {
      bestTimeText->text = "BEST " + RaceTime::Text(*result->previousMs) + "  (" +
                           RaceTime::DifferenceText(result->timeMs - *result->previousMs) + ")";
    }
  }
  if (rivalText) rivalText->text = RaceRecords::_instance ? RaceRecords::_instance->FirstPlaceText() : "";
}

void LevelComplete::AwardMedal() {
  award = {};
  const BestTimes::Result* result = RaceRecords::_instance ? RaceRecords::_instance->Finish() : nullptr;
  GameManager* race = GameManager::_instance ? GameManager::_instance.Get() : nullptr;
  if (result == nullptr || race == nullptr) {
    if (medalText) medalText->text = "";
    if (medalBadge) medalBadge->Show(Medal::none);
    return;
  }
  MedalTimes times;
  if (race->myLevel) {
    if (auto info = race->myLevel->GetComponent<LevelInfo>()) times = {info->goldMs, info->silverMs};
  }
  award = Medals::Submit(race->levelNumber, Medals::Earned(result->timeMs, times), rewardCoins);
  // The wallet's refresh wrote the bonus over the reward; the bonus has its own line below.
  UpdateCoinText(rewardCoins);
  if (medalBadge) medalBadge->Show(award.medal);
  if (!medalText) return;
  std::string text = std::string(Medals::Name(award.medal)) + (award.medal == Medal::gold ? " MEDAL!" : "");
  if (const std::optional<Medals::Next> next = Medals::ToNext(result->timeMs, times)) {
    text += "  -  " + RaceTime::DifferenceText(next->shortByMs).substr(1) + " s to " + Medals::Name(next->medal);
  }
  if (award.bonusCoins > 0) text += "  +" + std::to_string(award.bonusCoins);
  medalText->text = text;
}

void LevelComplete::UpdateCoinText(int coins) {
  if (totalCoinsText) totalCoinsText->text = std::to_string(CoinWallet::Balance());
  if (levelRewardTxt) levelRewardTxt->text = "+" + std::to_string(coins);
}

void LevelComplete::ContinueBtnClick() {
  if (auto sounds = AudioClipManager::Instance()) sounds->Play(SceneSounds::kClickSlot);
  RaceFlow::GoToMenu();
}

void LevelComplete::WatchVideoButtonClick() { Log::Info("WatchVideo200"); }

}  // namespace game
