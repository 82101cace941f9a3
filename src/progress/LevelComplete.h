#pragma once

#include "platform/core/Component.h"
#include "platform/ui/Text.h"
#include "progress/MedalBadge.h"
#include "progress/Medals.h"

namespace game {

// The race's level-complete page. Each time it is shown it pays the level's reward (the race
// controller's levelReward[levelNumber - 1]), unlocks the next level when the won level is the
// newest unlocked one and shows the reward and the new balance. isLevelComplete tells the menu's
// page controller to open on the garage. It also shows how the time compares with the best one
// (RaceRecords), the medal the time won (Medals, from the level's times; the first of each kind
// on a level pays its bonus) with how much faster the next one needs and, in a race with a
// rival, who finished first.
class LevelComplete : public platform::Component {
 public:
  inline static platform::Ref<LevelComplete> _instance;
  inline static bool isLevelComplete = false;

  platform::Ref<platform::Text> totalCoinsText;
  platform::Ref<platform::Text> levelRewardTxt;
  platform::Ref<platform::Text> bestTimeText;  // "NEW BEST!  -1.25" / "BEST 47.10  (+0.40)"
  platform::Ref<platform::Text> rivalText;     // who finished first; empty without a rival
  platform::Ref<platform::Text> medalText;     // "GOLD MEDAL!  +160" / "SILVER  -  1.24 s to GOLD"
  platform::Ref<MedalBadge> medalBadge;

  void GiveRewards(int reward);
  void UpdateLevelsUnlock();
  void UpdateCoinText(int coins);
  void ContinueBtnClick();
  void WatchVideoButtonClick();
  void HomeBtnClick() {}
  void UpdateRecordTexts();
  void AwardMedal();
  const Medals::Award& medalAward() const { return award; }
  // The level's own reward paid by the last win, before any medal bonus.
  int levelCoins() const { return rewardCoins; }

 protected:
  void Start() override { _instance = this; }
  void OnEnable() override;

 private:
  int rewardCoins = 0;
  Medals::Award award;
};

}  // namespace game
