/*
 * Loads an empty scene and checks that ten steps advance the frame counter by exactly ten.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"

namespace {
using namespace platform;

TEST(EngineSmoke, StepsEmptyScene) {
  Engine engine;
  engine.RegisterScene("Empty", 0, [](Engine&) {});
  engine.LoadScene(0);
  engine.ApplyPendingSceneLoad();
  engine.StepFrames(10);
  EXPECT_EQ(engine.clock().frameCount, 10u);
}
}  // namespace
