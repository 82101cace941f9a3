#pragma once

// The race scene "InGame", built the way a scene editor would lay it out: the race controller
// with its ten levels (read from assets/levels) and five bikes, the intro camera, the follow
// camera rig with its weather, the HUD and pages, and, with --autoplay, the built-in rider.
//
// Opened directly (the menu has not run), the race uses --level and --bike (1-based), else
// level 1 on bike 1; the NEXT button of the level-complete page reloads with the next level.

#include "platform/core/Engine.h"

namespace game {

class InGameScene {
 public:
  static constexpr const char* kName = "InGame";
  static constexpr int kLevelCount = 10;
  static constexpr float kIntroCameraZ = -20.0f;
  static constexpr glm::vec3 kFollowCameraOffset{3.0f, -2.8f, -7.0f};  // in the rig

  static void Register(platform::Engine& engine, int buildIndex);
  static void Build(platform::Engine& engine);

  // Page buttons.
  static void RetryRace();
  static void NextLevel();
  static void GoToMenu();

  // The level and bike the next build starts with when the menu has not run (0: from the
  // command line or the defaults).
  inline static int requestedLevel = 0;
};

}  // namespace game
