/*
 * Checks that a camera's conversions between world and screen are inverses of one another, and how
 * its aspect and the main camera are found. The projection test runs once per camera setup,
 * perspective and orthographic, straight and turned, and sends points to the screen and back. The
 * second test follows one camera as a screen is opened, its rect is changed, and it is tagged and
 * disabled.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"

namespace {
using namespace platform;

struct CameraCase {
  const char* name;
  bool orthographic;
  glm::vec3 position;
  glm::vec3 euler;
};

class CameraProjection : public ::testing::TestWithParam<CameraCase> {};

TEST_P(CameraProjection, ScreenPointsAndRaysAgree) {
  Engine engine;
  auto object = engine.CreateGameObject("Camera");
  object->transform().SetPosition(GetParam().position);
  object->transform().SetEulerAngles(GetParam().euler);
  auto camera = object->AddComponent<Camera>();
  camera->orthographic = GetParam().orthographic;
  for (glm::vec3 world : {glm::vec3(0, 0, 0), glm::vec3(2, -1, 3), glm::vec3(-4, 2, 8)}) {
    glm::vec3 screen = camera->WorldToScreenPoint(world);
    // The way back needs a point in front of the camera, so a depth that is not positive stops the
    // test here.
    ASSERT_GT(screen.z, 0.0f);
    EXPECT_NEAR(glm::distance(camera->ScreenToWorldPoint(screen), world), 0.0f, 1e-3f);
    // The ray through the point's pixel passes through the point.
    Ray ray = camera->ScreenPointToRay(glm::vec2(screen));
    glm::vec3 toPoint = world - ray.origin;
    // Projecting onto the ray gives the distance to its closest point, which relies on the
    // direction having length 1, as checked below. If the point lies on the ray, GetPoint lands on
    // it.
    float along = glm::dot(toPoint, ray.direction);
    EXPECT_NEAR(glm::distance(ray.GetPoint(along), world), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
  }
}

INSTANTIATE_TEST_SUITE_P(All, CameraProjection,
                         ::testing::Values(CameraCase{"perspective", false, {0, 2, -15}, {0, 0, 0}},
                                           CameraCase{"perspectiveTurned", false, {3, 1, -12}, {10, 20, 5}},
                                           CameraCase{"orthographic", true, {0, 0, -10}, {0, 0, 0}},
                                           CameraCase{"orthographicTurned", true, {1, 1, -10}, {0, 15, 30}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CameraBasics, CentreRayAspectAndMainCamera) {
  Engine engine;
  auto object = engine.CreateGameObject("Camera");
  auto camera = object->AddComponent<Camera>();
  EXPECT_FLOAT_EQ(camera->aspect(), 1280.0f / 720.0f);  // no screen open: the design size
  // Pixel (640, 360) is the middle of the 1280 by 720 design size, so an unturned camera looks
  // straight along +z there.
  Ray centre = camera->ScreenPointToRay({640, 360});
  EXPECT_NEAR(glm::distance(centre.direction, glm::vec3(0, 0, 1)), 0.0f, 1e-5f);
  ASSERT_TRUE(RenderSystem::Of(engine).OpenHeadless(1440, 720));
  EXPECT_FLOAT_EQ(camera->aspect(), 2.0f);
  camera->rect = {0.5f, 0.0f, 0.5f, 1.0f};  // right half of the screen
  EXPECT_FLOAT_EQ(camera->aspect(), 1.0f);
  // The right half begins at column 720 and is 720 wide, so a point straight ahead lands at 720 +
  // 360 = 1080.
  EXPECT_FLOAT_EQ(camera->WorldToScreenPoint({0, 0, 5}).x, 1080.0f);

  EXPECT_FALSE(Camera::main());
  object->SetTag("MainCamera");
  EXPECT_EQ(Camera::main(), camera);
  // The tag alone is not enough: a disabled camera is no longer returned as the main one.
  camera->SetEnabled(false);
  EXPECT_FALSE(Camera::main());
}

}  // namespace
