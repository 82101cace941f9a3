/*
 * Settles a won race when its page is activated: it pays the reward, moves the unlock count, shows
 * the times and then tells the advertising orchestrator. The level number comes from GameManager,
 * and the results go straight into the preference store, from which the labels are read back.
 * Nothing here remembers that a win was already paid, so the page must be activated once per win.
 */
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
#include "race/RaceTime.h"

namespace game {

using platform::Log;

void LevelComplete::OnEnable() {
  Log::Info("page: level complete");
  _instance = this;
  // A static flag, so it outlives this scene and can still be read after ContinueBtnClick loads
  // the menu. It is set even when there is no race controller.
  isLevelComplete = true;
  GameManager* race = GameManager::_instance ? GameManager::_instance.Get() : nullptr;
  if (race == nullptr) {
    Log::Warning("level complete: no race controller, nothing paid");
    return;
  }
  const int index = race->levelNumber - 1;
  // Levels count from 1 and rewards from 0, so level 3 reads entry 2. The test for a negative
  // index comes before the cast, which would turn -1 into a huge position.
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
  if (AdScript::_instance) AdScript::_instance->RunActions(AdScript::myPage::levelComplete, race->levelNumber);
}

void LevelComplete::GiveRewards(int reward) {
  auto& store = platform::PreferenceStore::Current();
  // The sum is stored before UpdateCoinText runs, because that reads the balance back from the
  // wallet. Saturating keeps a large balance from wrapping to a negative one.
  store.SetInt(GameEnum::totalCoins, CoinWallet::SaturatingAdd(store.GetInt(GameEnum::totalCoins), reward));
  UpdateCoinText(reward);
  if (auto sounds = AudioClipManager::Instance(); sounds && reward > 0) sounds->Play(SceneSounds::kCoinSlot);
}

void LevelComplete::UpdateLevelsUnlock() {
  if (!GameManager::_instance) return;
  const int level = GameManager::_instance->levelNumber;
  auto& store = platform::PreferenceStore::Current();
  const int unlocked = CoinWallet::LevelUnlocked();
  // With 3 levels unlocked, winning level 3 stores 4, while replaying level 2 leaves 3. The count
  // grows by one at most, whatever level was won.
  if (level >= unlocked) store.SetInt(GameEnum::levelUnlocked, CoinWallet::SaturatingAdd(unlocked, 1));
  Log::Info("level complete: levelUnlocked " + std::to_string(store.GetInt(GameEnum::levelUnlocked)) + " after level " +
            std::to_string(level));
}

void LevelComplete::UpdateRecordTexts() {
  // Null when there is no record keeper or it has no result; the time label is then cleared.
  const BestTimes::Result* result = RaceRecords::_instance ? RaceRecords::_instance->Finish() : nullptr;
  if (bestTimeText) {
    if (result == nullptr) {
      bestTimeText->text = "";
    } else if (result->isNewBest) {
      // The difference is this time minus the earlier best, so a new best is negative: 45850 ms
      // against 47100 ms is -1250. A first recorded time has nothing to compare with and shows
      // only the words.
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

void LevelComplete::UpdateCoinText(int coins) {
  // The balance is read afresh; the argument is only the reward shown beside it.
  if (totalCoinsText) totalCoinsText->text = std::to_string(CoinWallet::Balance());
  if (levelRewardTxt) levelRewardTxt->text = "+" + std::to_string(coins);
}

void LevelComplete::ContinueBtnClick() {
  if (GameManager::_instance && GameManager::_instance->loading) GameManager::_instance->loading->SetActive(true);
  if (auto sounds = AudioClipManager::Instance()) sounds->Play(1);
  engine().LoadScene("MainMenu");
}

void LevelComplete::WatchVideoButtonClick() { Log::Info("WatchVideo200"); }

}  // namespace game
