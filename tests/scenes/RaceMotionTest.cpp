#include <gtest/gtest.h>

#include "lobby/OnlinePlayerDetails.h"
#include "race/GameManager.h"
#include "scenes/RaceSceneFixture.h"
#include "uimotion/ButtonAnimation.h"
#include "uimotion/MoveUI.h"

namespace {

// The race HUD finds its pages by name to put their motion on: a page renamed or moved would
// silently lose its entrance, so the scene must build with no such warning, on the first race
// (help card) as on any other.
TEST(RaceMotion, EveryPageOfTheRaceHudGetsItsMotion) {
  for (bool isHelpSeen : {true, false}) {
    SCOPED_TRACE(isHelpSeen);
    scenetest::RaceSceneFixture race;
    race.Load({}, isHelpSeen);
    EXPECT_FALSE(race.log.Contains("to animate")) << "a HUD page was not found";
    platform::GameObject* hud = race.engine.Find("HUD");
    ASSERT_NE(hud, nullptr);
    // Skip, continue, retry, home and next on a win, retry and home on a failure; the top bar and
    // the help.
    EXPECT_EQ(hud->GetComponentsInChildren<game::ButtonAnimation>(true).size(), 7u);
    EXPECT_EQ(hud->GetComponentsInChildren<game::MoveUI>(true).size(), 2u);
  }
}

// The lobby plays during the intro and goes with the countdown's GO.
TEST(RaceMotion, TheLobbyShowsThroughTheIntroAndLeavesWithTheCountdown) {
  scenetest::RaceSceneFixture race;
  race.Load({});
  platform::Ref<game::OnlinePlayerDetails> lobby = race.engine.FindObjectOfType<game::OnlinePlayerDetails>();
  ASSERT_TRUE(lobby);
  race.engine.StepFrames(60);
  EXPECT_TRUE(lobby->gameObject().activeInHierarchy());
  EXPECT_TRUE(lobby->rotate);
  race.engine.StepFrames(60 * 15);
  EXPECT_TRUE(lobby->isConnected);
  race.engine.StepFrames(60 * 30);
  ASSERT_TRUE(game::GameManager::_instance);
  EXPECT_TRUE(game::GameManager::_instance->isGameStarted);
  EXPECT_FALSE(lobby->gameObject().activeInHierarchy());
}

}  // namespace
