#pragma once

// A bare engine stepped at 10 ms frames (exact in clock ticks, so 0.2 s and 1.5 s land on frames)
// with game statics reset. Objects built inside Build() get their fields before they wake, as a
// scene builder's would.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "game/Game.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/time/Time.h"

namespace motiontest {

class MotionFixture : public ::testing::Test {
 public:
  static constexpr double kFrameS = 0.01;

 protected:
  MotionFixture() {
    platform::Log::SetEchoToStderr(false);
    game::ResetStatics();
  }
  ~MotionFixture() override {
    game::ResetStatics();
    platform::Log::SetEchoToStderr(true);
  }

  void Build(const std::function<void(platform::Engine&)>& builder) {
    // A scene of its own each time: a test may load several in turn.
    const std::string name = "Test" + std::to_string(++sceneCount);
    engine.RegisterScene(name, sceneCount, builder);
    engine.LoadScene(name);
    engine.ApplyPendingSceneLoad();
  }
  // Steps until `seconds` of real time have passed since the scene was built.
  void RunTo(double seconds) {
    const auto target = static_cast<std::int64_t>(std::llround(seconds * 1e6));
    while (engine.clock().realUs < target) engine.Step(kFrameS);
  }
  void Run(double seconds) { engine.StepFrames(static_cast<int>(std::lround(seconds / kFrameS)), kFrameS); }

  platform::LogCapture log;
  platform::Engine engine;
  int sceneCount = 0;
};

}  // namespace motiontest
