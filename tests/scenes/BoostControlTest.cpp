// The on-screen boost control: a touch on it boosts the bike as Left Shift does, only while the
// race runs, with the press feedback of the other controls and a glow while the boost pushes.

#include <gtest/gtest.h>

#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "race/BikeController.h"
#include "race/BoostButton.h"
#include "race/GameManager.h"
#include "race/IngameButtonEffect.h"
#include "scenes/ControlsPrefab.h"
#include "scenes/RaceSceneFixture.h"

namespace {

using game::BikeController;
using game::GameManager;

// One id serves for both the Began and the Ended phase, so the two belong to the same finger.
constexpr int kFinger = 7;

// Loads level 1 with bike 3 and finds the boost control in the running scene. The tests then reach
// it either through injected touches, which take the whole input path, or by calling Press() on
// its component.
class BoostControl : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::AppOptions options;
    options.level = 1;
    options.bike = 3;
    race.Load(options);
    race.engine.StepFrames(2);
    // A fatal failure here keeps the test body from running, so the tests use the bike and the
    // control without checking them again.
    ASSERT_TRUE(BikeController::instance && BikeController::instance->UICamera);
    control = BikeController::instance->UICamera->gameObject().FindChild(game::ControlsPrefab::kBoostName);
    ASSERT_NE(control, nullptr);
  }
  // Projected anew at each call, so a touch lands where the control is at that moment.
  glm::vec2 OnScreen() const {
    return glm::vec2(BikeController::instance->UICamera->WorldToScreenPoint(control->transform().position()));
  }
  void Touch(platform::TouchPhase phase) {
    platform::InputSystem::Of(race.engine).InjectTouch(kFinger, OnScreen(), phase);
  }
  // The frames between the two phases let the press be processed before the release arrives.
  void Tap() {
    Touch(platform::TouchPhase::Began);
    race.engine.StepFrames(2);
    Touch(platform::TouchPhase::Ended);
    race.engine.StepFrames(2);
  }

  scenetest::RaceSceneFixture race;
  // Points into the loaded scene and owns nothing; it holds only while that scene stays loaded.
  platform::GameObject* control = nullptr;
};

TEST_F(BoostControl, ATouchBoostsOnlyOnceTheBikesAreReleased) {
  const BikeController& bike = *BikeController::instance;
  Tap();  // during the intro flight
  race.engine.StepSeconds(0.3);
  EXPECT_FALSE(bike.isBoosting());

  GameManager::_instance->EndPathFollow();
  // The start takes some frames after the flight ends. The cap of 600 turns a race that never
  // starts into a failed assertion instead of an endless loop.
  for (int frame = 0; !GameManager::_instance->isGameStarted && frame < 600; ++frame) race.engine.StepFrames(1);
  ASSERT_TRUE(GameManager::_instance->isGameStarted);
  race.engine.StepSeconds(0.3);
  ASSERT_TRUE(bike.isBackGrounded());
  // The tap made during the flight must not be kept and take effect at the start.
  EXPECT_FALSE(bike.isBoosting());
  auto glow = control->GetComponent<game::BoostButton>()->glow;
  EXPECT_FALSE(glow->activeSelf());

  Touch(platform::TouchPhase::Began);
  race.engine.StepSeconds(0.2);
  EXPECT_TRUE(bike.isBoosting());
  EXPECT_TRUE(glow->activeSelf());
  EXPECT_NEAR(control->transform().localScale().x, game::IngameButtonEffect::kPressedScale, 0.02f);
  Touch(platform::TouchPhase::Ended);
  race.engine.StepSeconds(0.2);
  EXPECT_NEAR(control->transform().localScale().x, game::IngameButtonEffect::kReleasedScale, 0.02f);
  // The pushes run out after their 200 frames; the glow goes with them.
  race.engine.StepSeconds(3.5);
  // By now 0.2 + 0.2 + 3.5 = 3.9 seconds have passed since the touch, enough for 200 frames at any
  // rate above about 52 a second.
  EXPECT_FALSE(bike.isBoosting());
  EXPECT_FALSE(glow->activeSelf());
}

TEST_F(BoostControl, AfterTheFinishAPressIsIgnored) {
  GameManager::_instance->EndPathFollow();
  for (int frame = 0; !GameManager::_instance->isGameStarted && frame < 600; ++frame) race.engine.StepFrames(1);
  ASSERT_TRUE(GameManager::_instance->isGameStarted);
  BikeController& bike = *BikeController::instance;
  bike.enableControlls = false;  // as the finish line leaves it
  // Called directly because the return value tells a refused press; the steps after it show that
  // no boost follows later either.
  EXPECT_FALSE(control->GetComponent<game::BoostButton>()->Press());
  race.engine.StepSeconds(0.3);
  EXPECT_FALSE(bike.isBoosting());
}

}  // namespace
