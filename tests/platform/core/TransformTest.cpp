/*
 * Checks the arithmetic of Transform: Euler degrees to quaternions and back, local poses combined
 * along a chain of parents, and the counters that record changes. World values are derived from
 * the object and everything above it, so several tests read them, change an ancestor or the
 * parent, and read again. Results are compared within a small tolerance, except where rotations
 * must match bit for bit.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include "platform/core/Engine.h"

namespace {
using namespace platform;

// The tolerance is absolute and applies to each component. Angles are compared as plain numbers,
// so 359.5 and -0.5 would count as different although they are the same turn.
void ExpectNear(glm::vec3 actual, glm::vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST(TransformTest, EulerAnglesRoundTrip) {
  // The expected result is the input itself, so the cases use angles from 0 up to below 360. The
  // last one must come back as 359.5, not as 0 or -0.5.
  const glm::vec3 cases[] = {{0, 0, 0}, {0, 0, 90}, {0, 180, 0}, {30, 45, 60}, {10, 350, 270}, {0, 0, 359.5f}};
  for (glm::vec3 angles : cases) {
    SCOPED_TRACE(testing::Message() << angles.x << "," << angles.y << "," << angles.z);
    ExpectNear(Transform::ToEulerDegrees(Transform::FromEulerDegrees(angles)), angles);
  }
}

TEST(TransformTest, WorldValuesFollowTheParentChain) {
  Engine engine;
  auto parent = engine.CreateGameObject("Parent");
  auto child = engine.CreateGameObject("Child", parent.Get());
  parent->transform().SetPosition({10, 0, 0});
  parent->transform().SetEulerAngles({0, 0, 90});
  child->transform().SetLocalPosition({1, 0, 0});
  // The child's local (1, 0, 0) is turned by the parent's 90 degrees into (0, 1, 0), then moved by
  // (10, 0, 0).
  ExpectNear(child->transform().position(), {10, 1, 0});
  ExpectNear(child->transform().right(), {0, 1, 0});
  ExpectNear(child->transform().up(), {-1, 0, 0});

  child->transform().SetPosition({0, 0, 0});
  // Setting a world position is undone through the parent: (0, 0, 0) minus (10, 0, 0) is (-10, 0,
  // 0), and turning that back by 90 degrees gives (0, 10, 0).
  ExpectNear(child->transform().localPosition(), {0, 10, 0});
}

TEST(TransformTest, SetParentKeepsOrDropsTheWorldPose) {
  Engine engine;
  auto parent = engine.CreateGameObject("Parent");
  parent->transform().SetPosition({5, 5, 0});
  auto keep = engine.CreateGameObject("Keep");
  keep->transform().SetPosition({1, 2, 3});
  // True keeps the world pose, so the local position has to become (1, 2, 3) - (5, 5, 0) = (-4,
  // -3, 3).
  keep->SetParent(parent.Get(), true);
  ExpectNear(keep->transform().position(), {1, 2, 3});
  auto drop = engine.CreateGameObject("Drop");
  drop->transform().SetPosition({1, 2, 3});
  drop->SetParent(parent.Get(), false);
  // False keeps the local numbers, which now count from the parent: (5, 5, 0) + (1, 2, 3) = (6, 7,
  // 3).
  ExpectNear(drop->transform().position(), {6, 7, 3});
  keep->SetParent(nullptr, true);
  ExpectNear(keep->transform().position(), {1, 2, 3});
}

TEST(TransformTest, RotateInOwnFrameAccumulates) {
  Engine engine;
  auto object = engine.CreateGameObject("O");
  object->transform().SetLocalEulerAngles({0, 180, 0});
  object->transform().Rotate({0, 0, 90});
  // The new turn is about the object's own z axis, after the 180 degrees about y. About the
  // parent's z axis it would have come out as a different rotation.
  ExpectNear(object->transform().localEulerAngles(), {0, 180, 90});
}

}  // namespace

TEST(TransformTest, WorldValuesFollowChangesAboveAfterBeingRead) {
  Engine engine;
  auto top = engine.CreateGameObject("Top");
  auto middle = engine.CreateGameObject("Middle", top.Get());
  auto leaf = engine.CreateGameObject("Leaf", middle.Get());
  auto other = engine.CreateGameObject("Other");
  other->transform().SetPosition({0, 100, 0});
  leaf->transform().SetLocalPosition({1, 0, 0});
  ExpectNear(leaf->transform().position(), {1, 0, 0});  // read once, before anything above moves

  top->transform().SetPosition({10, 0, 0});
  // A world position kept from the first read would still say 1 here; the move two levels up has
  // to reach the leaf: 10 + 1 = 11.
  ExpectNear(leaf->transform().position(), {11, 0, 0});
  top->transform().SetEulerAngles({0, 0, 90});
  ExpectNear(leaf->transform().position(), {10, 1, 0});
  // The way back from world to local has to follow the change too, so the leaf's own position maps
  // to its origin.
  ExpectNear(leaf->transform().InverseTransformPoint({10, 1, 0}), {0, 0, 0});
  ExpectNear(leaf->transform().right(), {0, 1, 0});

  middle->SetParent(other.Get(), false);  // the local pose stays, the world one follows the new parent
  // Middle sits at its parent's origin without a turn, so the leaf is at (0, 100, 0) + (1, 0, 0),
  // and the rotation of Top no longer counts.
  ExpectNear(leaf->transform().position(), {1, 100, 0});
  ExpectNear(leaf->transform().InverseTransformPoint({1, 100, 0}), {0, 0, 0});
  other->transform().SetLocalScale({2, 2, 2});
  // The new parent's scale doubles the leaf's offset of 1, but not the parent's own position.
  ExpectNear(leaf->transform().position(), {2, 100, 0});
}

TEST(TransformTest, TurnsAboutZAloneComposeBitForBitAsTheGeneralOrder) {
  // The z-only shortcut must give the very bits of qy * qx * qz: bodies compare poses exactly.
  for (glm::vec3 degrees :
       {glm::vec3(0, 0, 0), glm::vec3(0, 0, 33.3f), glm::vec3(0, 0, -171.25f), glm::vec3(0, 0, 180),
        glm::vec3(0, 0, 719.9f), glm::vec3(-0.0f, 0, -45), glm::vec3(0, -0.0f, -45), glm::vec3(10, 0, -45)}) {
    // The same product is built by hand from three single-axis turns. The cases include negative
    // zeros, which equal zero but carry another sign bit, and one with a real x turn that needs
    // the full product.
    glm::vec3 r = glm::radians(degrees);
    glm::quat general = glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
                        glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    glm::quat made = Transform::FromEulerDegrees(degrees);
    for (int i = 0; i < 4; ++i) {
      // Comparing the bits tells 0.0 from -0.0, which an ordinary float comparison takes as equal.
      EXPECT_EQ(std::bit_cast<std::uint32_t>(made[i]), std::bit_cast<std::uint32_t>(general[i]))
          << degrees.x << " " << degrees.y << " " << degrees.z << " component " << i;
    }
  }
}

namespace {
using namespace platform;

TEST(TransformTest, SettingTheValueItHasIsNoChange) {
  Engine engine;
  auto parent = engine.CreateGameObject("parent");
  parent->transform().SetPosition({1, 2, 3});
  parent->transform().SetEulerAngles({0, 0, 30});
  auto child = engine.CreateGameObject("child", parent.Get());
  child->transform().SetLocalPosition({0.5f, 0, 0});
  // Taken after the set-up, so that just the writes below are measured. One counter belongs to the
  // child, the other covers the transforms as a whole.
  const unsigned childCount = child->transform().changeCount();
  const std::uint64_t anyCount = Transform::anyChangeCount();
  child->transform().SetLocalPosition({0.5f, 0, 0});
  child->transform().SetLocalRotation(child->transform().localRotation());
  child->transform().SetLocalScale({1, 1, 1});
  // A change of the parent would move the child as well, so writing the parent's own value back
  // must leave the child's count alone too.
  parent->transform().SetLocalPosition(parent->transform().localPosition());
  EXPECT_EQ(child->transform().changeCount(), childCount);
  EXPECT_EQ(Transform::anyChangeCount(), anyCount);
  // A real change still counts and still moves the world values.
  child->transform().SetLocalPosition({0.5f, 0.25f, 0});
  EXPECT_EQ(child->transform().changeCount(), childCount + 1);
  // Expected by way of the parent's own mapping, since its 30 degree turn gives no round numbers.
  ExpectNear(child->transform().position(), parent->transform().TransformPoint({0.5f, 0.25f, 0}));
}

}  // namespace
