/*
 * Checks alpha cross-fades on graphics by stepping an engine in fixed 10 ms frames and reading the
 * fade value in between. Each test starts fades through the graphic, lets the engine advance them
 * and compares the result with a linear ramp. The cases cover instant changes, a fade replacing a
 * running one, real time against game time, and graphics that are hidden or destroyed midway.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/time/Time.h"
#include "platform/tween/Graphic.h"
#include "platform/tween/TweenSystem.h"

namespace {
using namespace platform;

constexpr double kFrameS = 0.01;

class CrossFadeTest : public ::testing::Test {
 protected:
  // Rounded, not truncated: a quotient just under a whole number would otherwise lose a frame.
  // 0.25 s gives 25 frames.
  void Run(double seconds) { engine.StepFrames(static_cast<int>(std::lround(seconds / kFrameS)), kFrameS); }
  Ref<Graphic> MakeGraphic(const char* name, GameObject* parent = nullptr) {
    auto object = engine.CreateGameObject(name, parent);
    return object->AddComponent<Graphic>();
  }

  Engine engine;
};

TEST_F(CrossFadeTest, ZeroDurationAppliesAtOnce) {
  auto label = MakeGraphic("Label");
  label->color.a = 0.8f;
  label->CrossFadeAlpha(0.0f, 0.0, false);
  EXPECT_EQ(label->crossFadeAlpha(), 0.0f);
  EXPECT_EQ(label->DrawAlpha(), 0.0f);
  label->CrossFadeAlpha(1.0f, 0.5, false);
  label->CrossFadeAlpha(0.25f, 0.0, true);  // also cancels the running fade
  Run(1.0);
  EXPECT_EQ(label->crossFadeAlpha(), 0.25f);
  // The fade multiplies the graphic's own alpha: 0.8 * 0.25 = 0.2.
  EXPECT_FLOAT_EQ(label->DrawAlpha(), 0.2f);
}

TEST_F(CrossFadeTest, FadesLinearlyAndANewerFadeStartsFromWhereTheOldOneWas) {
  auto image = MakeGraphic("Image");
  image->CrossFadeAlpha(0.0f, 0.0, false);
  image->CrossFadeAlpha(1.0f, 0.5, false);
  Run(0.25);
  EXPECT_FLOAT_EQ(image->crossFadeAlpha(), 0.5f);
  Run(0.25);
  EXPECT_EQ(image->crossFadeAlpha(), 1.0f);

  image->CrossFadeAlpha(0.0f, 1.0, false);
  Run(0.5);
  image->CrossFadeAlpha(1.0f, 0.5, false);  // from 0.5
  Run(0.25);
  // The new fade climbs the remaining 0.5 over 0.5 s, so half its time adds 0.25.
  EXPECT_FLOAT_EQ(image->crossFadeAlpha(), 0.75f);
  Run(0.25);
  EXPECT_EQ(image->crossFadeAlpha(), 1.0f);
  EXPECT_EQ(TweenSystem::Of(engine).fadeCount(), 0);
}

TEST_F(CrossFadeTest, RealTimeFadeRunsWhileGameTimeStandsStill) {
  auto onReal = MakeGraphic("Real");
  auto onGame = MakeGraphic("Game");
  onReal->CrossFadeAlpha(0.0f, 0.5, true);
  onGame->CrossFadeAlpha(0.0f, 0.5, false);
  Time::SetTimeScale(0.0f);
  Run(0.25);
  EXPECT_FLOAT_EQ(onReal->crossFadeAlpha(), 0.5f);
  EXPECT_EQ(onGame->crossFadeAlpha(), 1.0f);
  Run(0.25);
  EXPECT_EQ(onReal->crossFadeAlpha(), 0.0f);
  Time::SetTimeScale(1.0f);
  Run(0.5);
  EXPECT_EQ(onGame->crossFadeAlpha(), 0.0f);
}

TEST_F(CrossFadeTest, HiddenGraphicPausesAndDestroyedOneEndsQuietly) {
  auto panel = engine.CreateGameObject("Panel");
  auto label = MakeGraphic("Label", panel.Get());
  label->CrossFadeAlpha(0.0f, 0.4, true);
  Run(0.1);
  panel->SetActive(false);
  Run(1.0);
  // Only the 0.1 s before hiding counts: 1 - 0.1 / 0.4 = 0.75, which leaves the 0.3 s stepped once
  // the panel is back.
  EXPECT_FLOAT_EQ(label->crossFadeAlpha(), 0.75f);
  panel->SetActive(true);
  Run(0.3);
  EXPECT_EQ(label->crossFadeAlpha(), 0.0f);

  label->CrossFadeAlpha(1.0f, 1.0, false);
  Run(0.5);
  engine.Destroy(*panel);
  engine.Step(kFrameS);  // the frame's fades run before its destruction
  Run(0.5);
  EXPECT_FALSE(label);
  // Fifty frames of a 1 s fade reach 0.50 and the destruction frame adds 0.01. The reference tests
  // false by now, yet Get() still reaches the object.
  EXPECT_FLOAT_EQ(label.Get()->crossFadeAlpha(), 0.51f);
  EXPECT_EQ(TweenSystem::Of(engine).fadeCount(), 0);
  label.Get()->CrossFadeAlpha(0.0f, 0.0, false);  // on a destroyed graphic: nothing happens
  EXPECT_FLOAT_EQ(label.Get()->crossFadeAlpha(), 0.51f);
}

}  // namespace
