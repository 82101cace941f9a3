// What fails a level must be seen before it matters: riding up to a hazard at the default view,
// never is all of it that shows on screen hidden under the on-screen controls.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/levels/LevelContent.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/Camera.h"
#include "race/BikeController.h"
#include "race/GameManager.h"
#include "race/SmoothFollow.h"
#include "scenes/ControlsPrefab.h"
#include "scenes/InGameScene.h"
#include "scenes/RaceSceneFixture.h"

namespace {

using platform::GameObject;

// Points along the top of a hazard's collider, in the world.
std::vector<glm::vec3> TopOf(GameObject& hazard) {
  std::vector<glm::vec3> points;
  const glm::mat4 world = hazard.transform().LocalToWorldMatrix();
  if (auto box = hazard.GetComponent<platform::BoxCollider2D>()) {
    for (float t : {-0.5f, -0.25f, 0.0f, 0.25f, 0.5f}) {
      const glm::vec2 local = box->offset + glm::vec2(t * box->size.x, 0.5f * box->size.y);
      points.emplace_back(world * glm::vec4(local, 0.0f, 1.0f));
    }
  } else if (auto circle = hazard.GetComponent<platform::CircleCollider2D>()) {
    for (glm::vec2 d : {glm::vec2(0, 1), glm::vec2(-1, 0), glm::vec2(1, 0), glm::vec2(0, -1), glm::vec2(0, 0)}) {
      points.emplace_back(world * glm::vec4(circle->offset + d * circle->radius, 0.0f, 1.0f));
    }
  }
  return points;
}

// The camera has mostly glided out a few metres into a far-view zone and stays out for 4 s.
constexpr float kFarSettlesM = 4.0f;
constexpr float kFarLastsM = 60.0f;

class HazardsInView : public ::testing::TestWithParam<int> {};

TEST_P(HazardsInView, NoHazardHidesUnderTheControlsOnTheWayToIt) {
  const int level = GetParam();
  scenetest::RaceSceneFixture race;
  platform::AppOptions options;
  options.level = level;
  race.Load(options);
  race.engine.StepFrames(3);
  game::GameManager& gm = *game::GameManager::_instance;
  ASSERT_TRUE(gm.myLevel && game::SmoothFollow::instance && game::BikeController::instance);
  const game::LevelDefinition& track = *gm.myLevel->GetComponent<game::LevelContent>()->definition;
  game::SmoothFollow& follow = *game::SmoothFollow::instance;
  platform::Camera& camera = *follow.myCam;
  camera.transform().SetLocalPosition(game::InGameScene::kFollowCameraOffset);  // the default view
  platform::Camera& controlsCamera = *game::BikeController::instance->UICamera;
  const glm::vec4 screen = camera.pixelRect();
  const float pixelsPerUnit = controlsCamera.pixelRect().w / (2.0f * controlsCamera.orthographicSize);
  const float radius = game::ControlsPrefab::kButtonSize * 0.8f * 0.5f * pixelsPerUnit;
  std::vector<glm::vec2> controls;
  for (const char* name :
       {"LeftLean", "RightLean", "BackwardInput", "ForwardInput", game::ControlsPrefab::kBoostName}) {
    GameObject* control = controlsCamera.gameObject().FindChild(name);
    ASSERT_NE(control, nullptr) << name;
    controls.emplace_back(controlsCamera.WorldToScreenPoint(control->transform().position()));
  }
  const auto isUnderControl = [&](glm::vec2 p) {
    for (glm::vec2 c : controls) {
      if (glm::distance(p, c) < radius) return true;
    }
    return false;
  };

  int hazards = 0;
  for (GameObject* object : race.engine.AllObjects()) {
    if (!object->CompareTag("Path") || !object->activeInHierarchy()) continue;
    const std::vector<glm::vec3> top = TopOf(*object);
    if (top.empty()) continue;
    ++hazards;
    // The bike on the ground a few metres short of the hazard, the rig where it follows it.
    for (float before : {5.0f, 8.0f, 11.0f, 14.0f}) {
      const float x = top.front().x - before;
      // Past the start of a far-view zone the far view shows it all (for 4 s, about 60 m).
      const bool isFar = std::any_of(track.zones.begin(), track.zones.end(), [&](const game::LevelZone& zone) {
        return zone.isFarView && x > zone.x + kFarSettlesM && x < zone.x + kFarLastsM;
      });
      if (isFar) continue;
      const glm::vec3 bike(x, track.terrain.HeightAt(x) + 0.5f, 0.0f);
      follow.transform().SetPosition(bike + glm::vec3(0.0f, follow.y_offSet, -follow.z_offSet));
      int onScreen = 0, hidden = 0;
      for (const glm::vec3& point : top) {
        const glm::vec3 p = camera.WorldToScreenPoint(point);
        if (p.z <= 0.0f || p.x < 0.0f || p.y < 0.0f || p.x > screen.z || p.y > screen.w) continue;
        ++onScreen;
        if (isUnderControl(glm::vec2(p))) ++hidden;
      }
      EXPECT_FALSE(onScreen > 0 && hidden == onScreen)
          << "level " << level << ": " << object->name() << " at x " << top.front().x
          << " hides under a control with the bike " << before << " before it";
    }
  }
  EXPECT_GT(hazards, level <= 2 ? -1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, HazardsInView, ::testing::Range(1, game::InGameScene::kLevelCount + 1),
                         [](const auto& info) { return "level" + std::to_string(info.param); });

}  // namespace
