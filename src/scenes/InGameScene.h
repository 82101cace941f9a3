#pragma once

// The race scene "InGame", built the way a scene editor would lay it out: the race controller
// with its ten levels (read from assets/levels) and five bikes, the intro camera, the follow
// camera rig with its weather, the HUD and pages, and, with --autoplay, the built-in rider.
//
// Opened directly (the menu has not run), the first race uses --level and --bike (1-based), else
// level 1 on bike 1; a reload (retry) races the same level again, the NEXT button of the
// level-complete page the next one.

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
  // NEXT goes to the garage (a race from the menu) rather than to the next level.
  static bool isNextTheGarage();
  static void GoToMenu();

  // The level of the race built last, which a reload builds again (0 before the first race:
  // then --level or level 1). Only used while the menu has not run.
  inline static int raceLevel = 0;
};

}  // namespace game
