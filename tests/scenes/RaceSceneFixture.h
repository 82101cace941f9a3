#pragma once

// Loads the real race scene "InGame" headless (no screen: nothing is drawn) with the given
// command-line choices and steps it at 60 frames a second.

#include <gtest/gtest.h>

#include "platform/app/AppOptions.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace scenetest {

class RaceSceneFixture {
 public:
  RaceSceneFixture();
  ~RaceSceneFixture();

  // Builds and loads the scene with these options (autoplay, level, bike ...), as the run's first
  // race of its level (with the intro flight).
  void Load(const platform::AppOptions& options, bool isHelpSeen = true);
  // Steps frames until the race ends (or the budget runs out); the frames stepped.
  int RunRace(int maxFrames);

  platform::Engine engine;
  platform::LogCapture log;
};

}  // namespace scenetest
