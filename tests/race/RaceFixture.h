#pragma once

// A small race scene built in code: flat chain ground, a two-wheeled bike with every named part,
// the on-screen controls prefab with 3D colliders, the follow rig, the intro camera and the race
// controller's UI objects. Tests step it at a fixed frame time.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "race/BikeController.h"
#include "race/GameManager.h"
#include "race/LevelCompleteTrigger.h"
#include "race/LevelData.h"
#include "race/SmoothFollow.h"

namespace racetest {

struct RaceSetup {
  int levelCount = 2;
  int bikeCount = 2;
  int levelNumber = 1;  // editor values, 1-based
  int bikeNumber = 1;
  glm::vec2 bikeStart{0.0f, 0.81f};  // the bike's root; wheels rest on the ground at y 0
  glm::vec2 finishPoint{20.0f, 0.81f};
  float finishLineX = 60.0f;
  bool hasGround = true;
  bool isHelpSeen = true;  // "help" stored as "false" before the scene loads
  game::SkyBoxMaterial sky = game::SkyBoxMaterial::skybox1;
};

// One bike of the scene.
struct BikeParts {
  platform::Ref<platform::GameObject> root;
  platform::Ref<game::BikeController> controller;
  platform::Ref<platform::Rigidbody2D> body;
  platform::Ref<platform::Rigidbody2D> frontWheel;
  platform::Ref<platform::Rigidbody2D> backWheel;
};

class RaceFixture : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;
  static constexpr double kStep = 0.02;  // one frame of this length runs exactly one physics step

  void SetUp() override;
  void TearDown() override;

  // Builds the scene "InGame" from setup and loads it (wake and enable, no frame yet).
  void LoadRace();
  // Builds the scene at once and lets the race controller start; runs until the countdown has
  // released the bikes (help off), with the bike at its start.
  void StartRacing();

  // Holds a touch on a named control of the player's bike ("ForwardInput", ...).
  void Press(const std::string& control, int touchId = 1);
  void Release(int touchId = 1);
  glm::vec2 ScreenPointOf(const std::string& control) const;

  game::GameManager& race() const { return *game::GameManager::_instance.Get(); }
  BikeParts& bike() { return bikes.at(0); }

  RaceSetup setup;
  platform::Engine engine;
  platform::LogCapture log;
  std::vector<BikeParts> bikes;
  std::vector<platform::Ref<platform::GameObject>> levelRoots;
  platform::Ref<platform::GameObject> finishLine;
  platform::Ref<platform::GameObject> finishView;
  platform::Ref<platform::GameObject> finishEffect;
  platform::Ref<platform::Camera> mainCam;
  platform::Ref<platform::Camera> introCam;
  platform::Ref<game::SmoothFollow> follow;
};

}  // namespace racetest
