#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/physics/Pose2D.h"

namespace {
using namespace platform;

// Bodies tell the game's moves from their own writes by comparing poses exactly: what a write
// reports must be what a later read gives, bit for bit, under any parent.
TEST(Pose2D, AWriteReportsExactlyWhatALaterReadGives) {
  Engine engine;
  Ref<GameObject> root = engine.CreateGameObject("root");
  Ref<GameObject> scaled = engine.CreateGameObject("scaled", root.Get());
  scaled->transform().SetLocalScale(glm::vec3(1.7f, 0.6f, 1.0f));
  scaled->transform().SetLocalPosition(glm::vec3(3.3f, -1.1f, 2.0f));
  Ref<GameObject> turned = engine.CreateGameObject("turned", scaled.Get());
  turned->transform().SetLocalEulerAngles(glm::vec3(0.0f, 0.0f, 33.0f));
  Ref<GameObject> flipped = engine.CreateGameObject("flipped", root.Get());
  flipped->transform().SetLocalEulerAngles(glm::vec3(0.0f, 180.0f, 10.0f));
  for (GameObject* parent :
       {static_cast<GameObject*>(nullptr), root.Get(), scaled.Get(), turned.Get(), flipped.Get()}) {
    Ref<GameObject> object = engine.CreateGameObject("object", parent);
    object->transform().SetLocalPosition(glm::vec3(0.4f, 0.2f, -1.5f));
    for (Pose2D pose : {Pose2D{{1.25f, -7.5f}, 0.3f}, Pose2D{{1234.567f, 89.01f}, -2.9f}, Pose2D{{0.0f, 0.0f}, 6.0f}}) {
      glm::vec3 before = object->transform().position();
      Pose2D reported = pose.WriteAndRead(object->transform());
      Pose2D read = Pose2D::Read(object->transform());
      EXPECT_EQ(reported, read) << (parent ? parent->name() : "none");
      EXPECT_NEAR(read.position.x, pose.position.x, 2e-3f);
      EXPECT_NEAR(read.position.y, pose.position.y, 2e-3f);
      EXPECT_NEAR(object->transform().position().z, before.z, 1e-4f);  // z is never touched
    }
  }
}

}  // namespace
