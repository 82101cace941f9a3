// A race won inside the level's gold time: the level-complete page shows the gold medal and pays
// the bonuses once; winning it again pays the reward alone.

#include <gtest/gtest.h>

#include <string>

#include "platform/storage/PreferenceStore.h"
#include "progress/CoinWallet.h"
#include "progress/LevelComplete.h"
#include "progress/Medals.h"
#include "race/GameManager.h"
#include "race/RaceFlow.h"
#include "race/RaceMonitor.h"
#include "scenes/InGameScene.h"
#include "scenes/RaceSceneFixture.h"

namespace {

using game::Medal;
using game::Medals;

// Steps until the level-complete page is up, after the finish line's one second.
void FinishAndShowThePage(scenetest::RaceSceneFixture& race) {
  race.RunRace(60 * 90);
  ASSERT_TRUE(game::RaceMonitor::_instance);
  ASSERT_EQ(game::RaceMonitor::_instance->outcome(), game::RaceMonitor::Outcome::complete)
      << game::RaceMonitor::_instance->resultLine();
  for (int frame = 0;
       frame < 120 && !(game::LevelComplete::_instance && game::LevelComplete::_instance->isActiveAndEnabled());
       ++frame) {
    race.engine.Step(1.0 / 60.0);
  }
  ASSERT_TRUE(game::LevelComplete::_instance && game::LevelComplete::_instance->isActiveAndEnabled());
}

TEST(MedalRace, AGoldRunShowsTheMedalAndPaysEachBonusOnce) {
  scenetest::RaceSceneFixture race;
  platform::AppOptions options;
  options.level = 1;
  options.bike = 5;  // the fastest bike rides the first level well inside its gold time
  options.autoplay = true;
  race.Load(options);
  FinishAndShowThePage(race);
  const game::LevelComplete& page = *game::LevelComplete::_instance;
  const int reward = page.levelCoins();
  const int bonuses =
      Medals::Bonus(Medal::bronze, reward) + Medals::Bonus(Medal::silver, reward) + Medals::Bonus(Medal::gold, reward);
  EXPECT_EQ(page.medalAward().medal, Medal::gold);
  EXPECT_EQ(page.medalBadge->shown(), Medal::gold);
  EXPECT_EQ(page.medalText->text, "GOLD MEDAL!  +" + std::to_string(bonuses));
  EXPECT_EQ(game::CoinWallet::Balance(), reward + bonuses);
  EXPECT_EQ(page.levelRewardTxt->text, "+" + std::to_string(reward)) << "the reward, the bonus on its own line";
  EXPECT_EQ(page.totalCoinsText->text, std::to_string(reward + bonuses));
  EXPECT_EQ(Medals::Best(1), Medal::gold);

  game::RaceFlow::RetryRace();
  race.engine.StepFrames(3);
  FinishAndShowThePage(race);
  const game::LevelComplete& again = *game::LevelComplete::_instance;
  EXPECT_EQ(again.medalAward().medal, Medal::gold);
  EXPECT_EQ(again.medalAward().bonusCoins, 0);
  EXPECT_EQ(again.medalText->text, "GOLD MEDAL!");
  EXPECT_EQ(game::CoinWallet::Balance(), 2 * reward + bonuses);
}

TEST(MedalRace, ASlowerRunSaysHowMuchFasterTheNextMedalNeeds) {
  scenetest::RaceSceneFixture race;
  platform::AppOptions options;
  options.level = 1;
  options.bike = 1;  // the first bike finishes inside silver, not gold
  options.autoplay = true;
  race.Load(options);
  FinishAndShowThePage(race);
  const game::LevelComplete& page = *game::LevelComplete::_instance;
  EXPECT_EQ(page.medalAward().medal, Medal::silver);
  EXPECT_EQ(page.medalBadge->shown(), Medal::silver);
  const std::string& text = page.medalText->text;
  EXPECT_EQ(text.rfind("SILVER  -  ", 0), 0u) << text;
  EXPECT_NE(text.find(" s to GOLD  +"), std::string::npos) << text;
}

}  // namespace
