#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "lobby/OnlinePlayerDetails.h"
#include "platform/render/RenderSystem.h"
#include "race/GameManager.h"
#include "scenes/InGameScene.h"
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

// A retry skips the flight, so the lobby has only the countdown: it is a rematch, the same opponent
// connected at once. A new level draws a new opponent as before.
TEST(RaceMotion, ARetryIsARematchWithTheSameOpponentAtOnce) {
  scenetest::RaceSceneFixture race;
  platform::AppOptions options;
  options.level = 2;
  race.Load(options);
  platform::Ref<game::OnlinePlayerDetails> lobby = race.engine.FindObjectOfType<game::OnlinePlayerDetails>();
  ASSERT_TRUE(lobby);
  for (int frame = 0; frame < 60 * 16 && !lobby->isConnected; ++frame) race.engine.StepFrames(1);
  ASSERT_TRUE(lobby->isConnected);
  EXPECT_FALSE(lobby->isRematch()) << "the first race of the level";
  const std::string name = lobby->name;

  game::GameManager::_instance->Reset();
  race.engine.StepFrames(3);
  lobby = race.engine.FindObjectOfType<game::OnlinePlayerDetails>();
  ASSERT_TRUE(lobby && game::GameManager::_instance->isRetry());
  EXPECT_TRUE(lobby->isRematch());
  EXPECT_TRUE(lobby->isConnected) << "at once, not after 3 to 14 seconds";
  EXPECT_EQ(lobby->name, name);
  EXPECT_TRUE(lobby->rivalTxt->gameObject().activeSelf()) << "the rival rides again";

  game::InGameScene::raceLevel = 3;
  game::GameManager::_instance->Reset();
  race.engine.StepFrames(3);
  lobby = race.engine.FindObjectOfType<game::OnlinePlayerDetails>();
  EXPECT_FALSE(lobby->isRematch());
  EXPECT_FALSE(lobby->isConnected);
}

// A window resized during the intro fits the HUD's title panel and the lobby as a fresh start at
// the new size does.
TEST(RaceMotion, ALiveResizeFitsTheHudAsAFreshStartAtThatSize) {
  struct Fit {
    glm::vec3 titleScale;
    float lobbyX;
  };
  const auto fitNow = [](scenetest::RaceSceneFixture& race) {
    platform::GameObject* hud = race.engine.Find("HUD");
    return Fit{hud->FindChild("TopBar/LevelPanel")->transform().localScale(),
               hud->FindChild("RaceCountDownPopup/LobbyPanel")->transform().position().x};
  };
  Fit fresh{};
  {
    scenetest::RaceSceneFixture race;
    ASSERT_TRUE(platform::RenderSystem::Of(race.engine).OpenHeadless(1000, 720));
    race.Load({});
    race.engine.StepFrames(30);
    fresh = fitNow(race);
  }
  scenetest::RaceSceneFixture race;
  platform::RenderSystem& render = platform::RenderSystem::Of(race.engine);
  ASSERT_TRUE(render.OpenHeadless(1280, 720));
  race.Load({});
  race.engine.StepFrames(28);
  const Fit wide = fitNow(race);
  ASSERT_TRUE(render.ResizeHeadless(1000, 720));
  race.engine.StepFrames(2);
  const Fit resized = fitNow(race);
  EXPECT_LT(fresh.titleScale.x, wide.titleScale.x) << "the narrower screen fits a smaller title";
  EXPECT_FLOAT_EQ(resized.titleScale.x, fresh.titleScale.x);
  EXPECT_FLOAT_EQ(resized.titleScale.y, fresh.titleScale.y);
  EXPECT_NEAR(resized.lobbyX, fresh.lobbyX, 1e-3f);
  if (const char* shots = std::getenv("ZB_SCREENSHOT_DIR")) {
    render.DrawFrame();
    render.Screenshot(std::string(shots) + "/race-resized-1280-to-1000.png");
  }
}

}  // namespace
