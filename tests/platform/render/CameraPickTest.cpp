/*
 * Checks which camera is said to show a world point when several could, and where on the screen it
 * does. A fixture sets up two overlapping cameras, and a table of small changes is run against it,
 * each naming the camera that should win or "none". A second test compares the picked pixel with
 * the camera's own projection and checks the draw order that decides who is on top.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraPick.h"

namespace {
using namespace platform;

// Two cameras side by side at z = -10 looking +z over a point at the origin on layer 5: "world"
// (depth 0, every layer, perspective) under "controls" (depth 1, layer 5 only, orthographic).
struct PickFixture {
  static constexpr int kLayer = 5;

  // Both cameras stand at the same place, so the default point at the origin is 10 units ahead of
  // each; the clip cases below are set around that distance.
  PickFixture() {
    world = Add("world", 0.0f, ~0);
    controls = Add("controls", 1.0f, LayerBit(kLayer));
    controls->orthographic = true;
  }
  Ref<Camera> Add(const std::string& name, float depth, int mask) {
    Ref<GameObject> object = engine.CreateGameObject(name);
    object->transform().SetPosition({0.0f, 0.0f, -10.0f});
    Ref<Camera> camera = object->AddComponent<Camera>();
    camera->depth = depth;
    camera->cullingMask = mask;
    return camera;
  }
  // Turns the optional result into a name, with "none" for no camera, so the table can compare
  // plain strings.
  std::string Picked() const {
    std::optional<CameraPoint> seen = CameraPick::TopmostShowing(engine, point, layer);
    return seen ? seen->camera->gameObject().name() : "none";
  }

  // Declared before the camera references, so it is destroyed after them.
  Engine engine;
  Ref<Camera> world;
  Ref<Camera> controls;
  glm::vec3 point{0.0f};
  int layer = kLayer;
};

TEST(CameraPick, TheTopMostCameraThatShowsThePointWins) {
  struct Case {
    const char* name;
    std::function<void(PickFixture&)> change;
    const char* expected;
  };
  const Case cases[] = {
      {"highest depth", [](PickFixture&) {}, "controls"},
      {"camera disabled", [](PickFixture& f) { f.controls->SetEnabled(false); }, "world"},
      {"camera's object inactive", [](PickFixture& f) { f.controls->gameObject().SetActive(false); }, "world"},
      {"layer not in the mask", [](PickFixture& f) { f.layer = 3; }, "world"},
      {"no camera draws the layer",
       [](PickFixture& f) {
         // Layer 3 is already outside the controls camera's mask; narrowing the world camera to
         // layer 0 leaves no camera that draws it.
         f.layer = 3;
         f.world->cullingMask = LayerBit(0);
       },
       "none"},
      {"nearer than the near clip", [](PickFixture& f) { f.controls->nearClip = 10.5f; }, "world"},
      {"beyond the far clip", [](PickFixture& f) { f.controls->farClip = 9.5f; }, "world"},
      {"behind every camera", [](PickFixture& f) { f.point.z = -20.0f; }, "none"},
      // A perspective camera sees nothing at its own position, even with a near clip of 0.
      {"at a perspective eye",
       [](PickFixture& f) {
         // Switching the controls camera off leaves the perspective camera as the only one that
         // could answer.
         f.controls->SetEnabled(false);
         f.world->nearClip = 0.0f;
         f.point.z = -10.0f;
       },
       "none"},
      // On the right half of the screen the controls camera sees 4.4 units either side.
      {"outside the pixel rect",
       [](PickFixture& f) {
         // With no screen open the design size of 1280 by 720 applies, so the half is 640 by 720
         // with an aspect of about 0.89. Times the orthographic half height of 5, that gives 4.4
         // units to either side: 6 falls outside, 4 inside.
         f.controls->rect = {0.5f, 0.0f, 0.5f, 1.0f};
         f.point.x = 6.0f;
       },
       "world"},
      {"inside the pixel rect",
       [](PickFixture& f) {
         f.controls->rect = {0.5f, 0.0f, 0.5f, 1.0f};
         f.point.x = 4.0f;
       },
       "controls"},
      {"empty pixel rect",
       [](PickFixture& f) {
         // A width of zero leaves no pixels to show the point in, so the pick falls through to the
         // camera below.
         f.controls->rect = {0.5f, 0.0f, 0.0f, 1.0f};
       },
       "world"},
      {"lower depth created later", [](PickFixture& f) { f.Add("late", 0.5f, ~0); }, "controls"},
      // Equal depths draw in creation order, so the later camera is on top.
      {"equal depths, later created", [](PickFixture& f) { f.Add("late", 1.0f, ~0); }, "late"},
      {"equal depths, earlier created", [](PickFixture& f) { f.world->depth = 1.0f; }, "controls"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new fixture for each case keeps one case's changes from reaching the next.
    PickFixture f;
    c.change(f);
    EXPECT_EQ(f.Picked(), c.expected);
  }
}

TEST(CameraPick, ThePickedPixelIsTheCamerasScreenPointAndMatchesTheDrawOrder) {
  PickFixture f;
  f.controls->rect = {0.5f, 0.0f, 0.5f, 1.0f};
  f.point = {2.0f, -1.0f, 0.0f};
  std::optional<CameraPoint> seen = CameraPick::TopmostShowing(f.engine, f.point, PickFixture::kLayer);
  ASSERT_TRUE(seen);
  EXPECT_EQ(seen->camera, f.controls);
  // The picked pixel drops the depth that WorldToScreenPoint returns as z. The half-screen rect
  // makes sure the viewport's offset is part of the comparison.
  EXPECT_EQ(seen->screenPixel, glm::vec2(f.controls->WorldToScreenPoint(f.point)));

  // Its depth ties with the world camera, so creation order puts it second, still below the
  // controls camera at depth 1.
  Ref<Camera> late = f.Add("late", 0.0f, ~0);
  const std::vector<Camera*> order = CameraPick::InDrawOrder(f.engine);
  ASSERT_EQ(order.size(), 3u);
  EXPECT_EQ(order[0], f.world.Get());
  EXPECT_EQ(order[1], late.Get());
  EXPECT_EQ(order[2], f.controls.Get());
  late->SetEnabled(false);
  EXPECT_EQ(CameraPick::InDrawOrder(f.engine).size(), 2u);
}

}  // namespace
