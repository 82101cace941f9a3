// A press the game cannot do answers visibly: a bike the coins do not cover and a locked level
// shake what was pressed, play the short refusal sound and say what is missing.

#include <gtest/gtest.h>

#include <string>

#include "audio/SceneSounds.h"
#include "audio/SoundManager.h"
#include "menus/PageHandler.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Text.h"
#include "progress/GameEnum.h"
#include "progress/GarageInfo.h"
#include "progress/LevelSelection.h"
#include "progress/Upgrade.h"
#include "scenes/MenuSceneFixture.h"
#include "uimotion/Shake.h"

namespace {

using game::GameEnum;
using platform::PreferenceStore;

// One-shots of clip started and still sounding.
int Sounding(const std::shared_ptr<platform::AudioClip>& clip) {
  int count = 0;
  for (const auto& source : game::SoundManager::Instance()->audioSources()) {
    if (source->lastClip() == clip && source->isPlayingClip) ++count;
  }
  return count;
}

bool IsShaking(const platform::GameObject& object) {
  auto shake = object.GetComponent<game::Shake>();
  return shake && shake->isShaking();
}

TEST(Refusals, ABikeTheCoinsDoNotCoverShakesBuyAndItsPriceAndSoundsNo) {
  scenetest::MenuSceneFixture menu;
  PreferenceStore::Current().SetInt(GameEnum::totalCoins, 100);
  menu.Load();
  game::PageHandler::_instance->Open_Upgrade();
  menu.Step(1.0);  // past the page's entrance
  game::Upgrade& garage = *game::Upgrade::_instance;
  garage.ChangeNextCar();  // bike 2, 300 coins
  menu.Frames(2);
  const glm::vec3 buyAt = garage.buyBtn->transform().localPosition();
  const glm::vec3 tagAt = garage.priceTag->transform().localPosition();
  EXPECT_EQ(menu.engine.FindObjectOfType<game::GarageInfo>()->priceNote->text, "NEED 200 MORE");

  // Pressed twice in a row: each refusal starts over from the same place.
  menu.Press("UpgradePage", "CarBuy");
  menu.Step(0.45);
  EXPECT_TRUE(IsShaking(*garage.buyBtn));
  EXPECT_TRUE(IsShaking(*garage.priceTag));
  EXPECT_EQ(Sounding(game::SceneSounds::Refused()), 1);
  menu.Step(0.1);
  EXPECT_NE(garage.buyBtn->transform().localPosition(), buyAt) << "mid-swing";
  menu.Press("UpgradePage", "CarBuy");
  menu.Step(0.45);
  EXPECT_TRUE(IsShaking(*garage.buyBtn));
  menu.Step(0.5);
  EXPECT_FALSE(IsShaking(*garage.buyBtn));
  EXPECT_EQ(garage.buyBtn->transform().localPosition(), buyAt) << "back exactly where it was";
  EXPECT_EQ(garage.priceTag->transform().localPosition(), tagAt);
  EXPECT_EQ(PreferenceStore::Current().GetString(GameEnum::vehiclePurchased), "10000");

  // A bike the coins cover is sold without a word of refusal.
  PreferenceStore::Current().SetInt(GameEnum::totalCoins, 300);
  garage.UpdateCoinText();
  menu.Step(1.0);  // the refusal sound is over
  menu.Press("UpgradePage", "CarBuy");
  menu.Step(0.45);
  EXPECT_FALSE(IsShaking(*garage.buyBtn));
  EXPECT_EQ(Sounding(game::SceneSounds::Refused()), 0);
  EXPECT_EQ(PreferenceStore::Current().GetString(GameEnum::vehiclePurchased), "11000");
}

TEST(Refusals, ALockedLevelShakesItsCardAndSaysWhichLevelToWinFirst) {
  scenetest::MenuSceneFixture menu;
  PreferenceStore::Current().SetInt(GameEnum::levelUnlocked, 3);
  menu.Load();
  game::PageHandler::_instance->Open_LevelSelection();
  menu.Step(1.6);  // the cards have grown in
  game::LevelSelection& levels = *game::LevelSelection::_instance;
  EXPECT_FALSE(levels.refusal->activeSelf());

  levels.SelectLevel(5);
  menu.Frames(2);
  EXPECT_TRUE(levels.refusal->activeInHierarchy());
  EXPECT_EQ(levels.refusalText->text, "WIN LEVEL 3 FIRST") << "the newest open level, the one whose win opens more";
  EXPECT_TRUE(IsShaking(levels.levels[4]->gameObject()));
  EXPECT_FALSE(IsShaking(levels.levels[3]->gameObject()));
  EXPECT_EQ(Sounding(game::SceneSounds::Refused()), 1);
  EXPECT_EQ(Sounding(game::SceneSounds::ButtonClick()), 0) << "a refusal, not a click";
  EXPECT_FALSE(levels.loadingPage->activeSelf());
  menu.Step(game::LevelSelection::kRefusalS + 0.1);
  EXPECT_FALSE(levels.refusal->activeSelf()) << "said for a moment";
  EXPECT_EQ(menu.engine.activeSceneName(), "MainMenu");

  // An open level goes to the race as before.
  levels.SelectLevel(3);
  EXPECT_FALSE(levels.refusal->activeSelf());
  EXPECT_TRUE(levels.loadingPage->activeSelf());
  menu.Step(1.1);
  EXPECT_EQ(menu.engine.activeSceneName(), "InGame");
}

}  // namespace
