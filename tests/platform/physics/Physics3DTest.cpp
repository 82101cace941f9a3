/*
 * Checks the 3D ray casts that find a control under a touch. The scenes are box and mesh colliders
 * with no bodies, and rays are mostly shot along +z from z = -10, as a camera would. The tests
 * cover rotated and scaled shapes, the choice of the nearest collider under range, layer and
 * enabled state, and hits kept after their object is gone. They end with mesh colliders that take
 * their triangles from an outline or from a shared shape source.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsSystem.h"

namespace {
using namespace platform;

// The controls as a camera sees them: flat buttons at z = 0, the camera at z = -10 looking +z.
Ray FromCamera(glm::vec2 at) { return Ray{glm::vec3(at, -10.0f), glm::vec3(0.0f, 0.0f, 1.0f)}; }

// Makes a box with no depth, so front and back coincide at z = 0 and a camera ray meets it at a
// distance of exactly 10.
Ref<GameObject> Button(Engine& engine, const std::string& name, glm::vec2 at, glm::vec2 size) {
  Ref<GameObject> object = engine.CreateGameObject(name);
  object->transform().SetPosition(glm::vec3(at, 0.0f));
  Ref<BoxCollider> box = object->AddComponent<BoxCollider>();
  box->size = glm::vec3(size, 0.0f);
  return object;
}

TEST(Physics3D, ACameraRayFindsTheControlUnderTheTouch) {
  Engine engine;
  // Covers x from 3.25 to 4.75 and y from -2.75 to -1.25, so (4.5, -1.5) is inside.
  Ref<GameObject> forward = Button(engine, "ForwardInput", {4.0f, -2.0f}, {1.5f, 1.5f});
  Ref<GameObject> lean = Button(engine, "LeftLean", {-4.0f, -2.0f}, {1.5f, 1.5f});
  lean->transform().SetLocalScale(glm::vec3(2.0f));  // scaled up: 3 x 3
  // The half diagonal is 1.5 * 1.414 = 2.12, so the top corner reaches y = -2 + 2.12 = 0.12. The
  // ray at 0.1 just hits, though an unturned square would end at -0.5.
  lean->transform().SetEulerAngles(glm::vec3(0.0f, 0.0f, 45.0f));

  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(FromCamera({4.5f, -1.5f}), hit));
  EXPECT_EQ(hit.gameObject(), forward.Get());
  EXPECT_EQ(hit.collider, forward->GetComponent<Collider>());
  EXPECT_NEAR(hit.distance, 10.0f, 1e-4f);
  EXPECT_NEAR(hit.point.z, 0.0f, 1e-5f);
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-5f);

  EXPECT_FALSE(Physics::Raycast(FromCamera({5.0f, -0.9f}), hit));  // just outside
  // The turned, scaled button: its corner is now on the axes.
  EXPECT_TRUE(Physics::Raycast(FromCamera({-4.0f, 0.1f}), hit));
  EXPECT_EQ(hit.gameObject(), lean.Get());
  // 1.4 to the right of and above the centre: inside the square if it were not turned, but outside
  // the turned one, since 1.4 + 1.4 is more than 2.12.
  EXPECT_FALSE(Physics::Raycast(FromCamera({-2.6f, -0.6f}), hit));
  EXPECT_FALSE(Physics::Raycast(FromCamera({0.0f, 0.0f}), hit));
  // A miss also empties the hit, so the lean button found earlier does not linger in it.
  EXPECT_EQ(hit.gameObject(), nullptr);
}

TEST(Physics3D, AHitKeptPastItsObjectsDestructionNamesNoObject) {
  Engine engine;
  Ref<GameObject> forward = Button(engine, "ForwardInput", {0.0f, 0.0f}, {1.5f, 1.5f});
  RaycastHit hit;  // kept across frames, as the bike keeps its last touch hit
  ASSERT_TRUE(Physics::Raycast(FromCamera({0.0f, 0.0f}), hit));
  EXPECT_TRUE(hit);
  EXPECT_EQ(hit.transform(), &forward->transform());
  engine.Destroy(*forward);
  // The object goes during this step, and the kept hit must then turn empty instead of pointing at
  // freed memory.
  engine.StepFrames(1);
  EXPECT_FALSE(hit);
  EXPECT_EQ(hit.gameObject(), nullptr);
  EXPECT_EQ(hit.transform(), nullptr);
}

TEST(Physics3D, NearestEnabledActiveColliderInTheMaskAndRangeWins) {
  Engine engine;
  Ref<GameObject> back = Button(engine, "back", {0.0f, 0.0f}, {2.0f, 2.0f});
  Ref<GameObject> front = Button(engine, "front", {0.0f, 0.0f}, {2.0f, 2.0f});
  front->transform().SetPosition(glm::vec3(0.0f, 0.0f, -1.0f));
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(FromCamera({0.0f, 0.0f}), hit));
  EXPECT_EQ(hit.gameObject(), front.Get());
  // The front button is 9 away and the back one 10, so a range of 8 reaches neither.
  EXPECT_FALSE(Physics::Raycast(FromCamera({0.0f, 0.0f}), hit, 8.0f));

  front->GetComponent<BoxCollider>()->SetEnabled(false);
  ASSERT_TRUE(Physics::Raycast(FromCamera({0.0f, 0.0f}), hit));
  EXPECT_EQ(hit.gameObject(), back.Get());
  front->GetComponent<BoxCollider>()->SetEnabled(true);
  front->SetActive(false);
  ASSERT_TRUE(Physics::Raycast(FromCamera({0.0f, 0.0f}), hit));
  EXPECT_EQ(hit.gameObject(), back.Get());
  front->SetActive(true);
  front->SetLayer(5);
  // The mask has a bit for each layer. This one takes all but layer 5, to which the front button
  // was just moved.
  ASSERT_TRUE(Physics::Raycast(FromCamera({0.0f, 0.0f}), hit, 100.0f, ~(1 << 5)));
  EXPECT_EQ(hit.gameObject(), back.Get());

  // A ray that starts inside a solid box does not report it.
  Ref<GameObject> block = engine.CreateGameObject("block");
  block->AddComponent<BoxCollider>()->size = glm::vec3(4.0f);
  block->transform().SetPosition(glm::vec3(20.0f, 0.0f, 0.0f));
  EXPECT_FALSE(Physics::Raycast(Ray{glm::vec3(20.0f, 0.0f, 0.0f), glm::vec3(1.0f, 0.0f, 0.0f)}, hit));
  // The block's near face is at x = 20 - 2 = 18, which is 8 from the start. The direction has
  // length 2, and the distance still comes out as 8, not 4: it is measured in world units.
  ASSERT_TRUE(Physics::Raycast(Ray{glm::vec3(10.0f, 0.0f, 0.0f), glm::vec3(2.0f, 0.0f, 0.0f)}, hit));
  EXPECT_NEAR(hit.distance, 8.0f, 1e-4f);
  EXPECT_NEAR(hit.normal.x, -1.0f, 1e-5f);
}

TEST(Physics3D, MeshColliderFromAConcaveOutlineAnswersOnlyInsideIt) {
  Engine engine;
  Ref<GameObject> piece = engine.CreateGameObject("ramp");
  Ref<MeshCollider> mesh = piece->AddComponent<MeshCollider>();
  // An L shape: an arm 4 wide and 1 high along the bottom, and one 1 wide and 4 high on the left.
  mesh->SetOutline({{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 4}, {0, 4}});
  piece->transform().SetEulerAngles(glm::vec3(0.0f, 180.0f, 0.0f));  // seen from behind: mirrored
  RaycastHit hit;
  // The half turn about y flips the sign of x, so this ray meets the outline at (0.5, 3.5), in the
  // upright arm.
  EXPECT_TRUE(Physics::Raycast(FromCamera({-0.5f, 3.5f}), hit));
  EXPECT_EQ(hit.gameObject(), piece.Get());
  EXPECT_FALSE(Physics::Raycast(FromCamera({-2.5f, 2.5f}), hit));  // in the notch
  // Inside the outline before the turn, outside after it: the mirrored shape lies at negative x.
  EXPECT_FALSE(Physics::Raycast(FromCamera({0.5f, 0.5f}), hit));

  mesh->SetEnabled(false);
  EXPECT_FALSE(Physics::Raycast(FromCamera({-0.5f, 3.5f}), hit));
}

// A mesh collider given no outline asks the source for triangles by object, and keeps the answer
// even when it is empty.
TEST(Physics3D, MeshColliderWithoutAShapeAsksTheShapeSource) {
  Engine engine;
  int asked = 0;
  MeshCollider::SetShapeSource([&](const GameObject& object) {
    ++asked;
    std::vector<glm::vec3> triangles;
    if (object.name() == "drawn") {
      triangles = {{-1, -1, 0}, {1, -1, 0}, {0, 1, 0}};
    }
    return triangles;
  });
  LogCapture log;
  Ref<GameObject> drawn = engine.CreateGameObject("drawn");
  drawn->AddComponent<MeshCollider>();
  Ref<GameObject> bare = engine.CreateGameObject("bare");
  // Well away from the drawn triangle, which reaches only from -1 to 1, so the rays at x = 10 can
  // meet nothing but this collider.
  bare->transform().SetPosition(glm::vec3(10.0f, 0.0f, 0.0f));
  bare->AddComponent<MeshCollider>();
  RaycastHit hit;
  EXPECT_TRUE(Physics::Raycast(FromCamera({0.0f, 0.0f}), hit));
  EXPECT_FALSE(Physics::Raycast(FromCamera({10.0f, 0.0f}), hit));
  EXPECT_FALSE(Physics::Raycast(FromCamera({10.0f, 0.0f}), hit));
  // Three rays were cast at two colliders. The second ray at the bare one neither asks again nor
  // logs again.
  EXPECT_EQ(asked, 2);  // once per collider
  EXPECT_EQ(log.Count("has no shape"), 1);
  // The source is static and its lambda refers to the local asked, so it must be removed before
  // this test returns.
  MeshCollider::SetShapeSource(nullptr);
}

}  // namespace
