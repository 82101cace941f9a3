#pragma once

#include "platform/core/Component.h"
#include "platform/ui/Text.h"

namespace game {

// The race's level-complete page. Each time it is shown it pays the level's reward (the race
// controller's levelReward[levelNumber - 1]), unlocks the next level when the won level is the
// newest unlocked one and shows the reward and the new balance. isLevelComplete tells the menu's
// page controller to open on the garage. It also shows how the time compares with the best one
// (RaceRecords) and, in a race with a rival, who finished first.
class LevelComplete : public platform::Component {
 public:
  inline static platform::Ref<LevelComplete> _instance;
  inline static bool isLevelComplete = false;

  platform::Ref<platform::Text> totalCoinsText;
  platform::Ref<platform::Text> levelRewardTxt;
  platform::Ref<platform::Text> bestTimeText;  // "NEW BEST!  -1.25" / "BEST 47.10  (+0.40)"
  platform::Ref<platform::Text> rivalText;     // who finished first; empty without a rival

  void GiveRewards(int reward);
  void UpdateLevelsUnlock();
  void UpdateCoinText(int coins);
  void ContinueBtnClick();
  void WatchVideoButtonClick();
  void HomeBtnClick() {}
  void UpdateRecordTexts();

 protected:
  void Start() override { _instance = this; }
  void OnEnable() override;

 private:
  int levelCoins = 0;  // the reward of the level just won
};

}  // namespace game
