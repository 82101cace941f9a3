/*
 * Checks a sprung wheel joint against the static deflection a spring should show. Engines are
 * stepped until the springs have settled, then wheel positions and the joint's own readings are
 * compared with a closed-form sag. The first tests hang a wheel from a fixed chassis, so the load
 * on the spring is known exactly; later ones stand two-wheeled bikes on ground, where the load
 * comes from how the chassis mass is shared. The rest cover destroying a side, copying a whole
 * bike and a joint whose object has no body.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsTestKit.h"
#include "platform/physics/WheelJoint2D.h"

namespace {
using namespace physics_test;

constexpr float kG = 9.81f;
constexpr float kTwoPi = 6.28318531f;

// How far a spring of the given frequency gives under the load it was tuned for.
float Sag(float frequency, float gravityAlongAxis = kG) {
  // At rest m * g = k * x, and a spring tuned to a frequency has k = m * omega^2, so the mass
  // cancels out. For 2 Hz omega is about 12.57 and the sag 9.81 / 157.9, about 0.062 units; for 5
  // Hz it is about 0.0099.
  float omega = kTwoPi * frequency;
  return gravityAlongAxis / (omega * omega);
}

struct Rig {
  Ref<Rigidbody2D> chassis;
  Ref<Rigidbody2D> wheel;
  Ref<WheelJoint2D> joint;
};

// A fixed chassis with a wheel hanging on one sprung axle.
Rig HangingWheel(Engine& engine, JointSuspension2D suspension) {
  Rig rig;
  rig.chassis = Crate(engine, {0.0f, 5.0f}, {2.0f, 0.4f}, "chassis");
  // With the chassis fixed, the wheel alone moves, so the spring's load is the wheel's weight and
  // nothing else.
  rig.chassis->bodyType = Rigidbody2D::BodyType::Static;
  rig.wheel = Ball(engine, {0.0f, 4.0f}, 0.3f, "wheel");
  rig.wheel->SetMass(2.5f);
  rig.joint = rig.chassis->gameObject().AddComponent<WheelJoint2D>();
  rig.joint->connectedBody = rig.wheel;
  // The anchor is relative to the chassis at y = 5, so it lands on the wheel's centre at y = 4.
  // The spring therefore starts unstretched, and the wheel's offset from (0, 4) is the joint's
  // travel.
  rig.joint->anchor = glm::vec2(0.0f, -1.0f);
  rig.joint->SetSuspension(suspension);
  return rig;
}

TEST(WheelJoint2D, SuspensionAngleAndFrequencySetTheWheelsTravel) {
  struct Case {
    float angleDeg;
    float frequency;
  };
  // At 60 degrees the load along the axis is 9.81 * 0.866, about 8.50, which gives a sag of 0.054
  // at 2 Hz. At 150 degrees half the weight acts along the axis, so 3 Hz sags by about 0.014.
  for (Case c : {Case{90.0f, 2.0f}, Case{90.0f, 4.0f}, Case{60.0f, 2.0f}, Case{150.0f, 3.0f}}) {
    Engine engine;
    Rig rig = HangingWheel(engine, JointSuspension2D{1.0f, c.frequency, c.angleDeg});
    engine.StepFrames(250, kStep);
    ASSERT_TRUE(rig.joint->isConnected());
    glm::vec2 axis(std::cos(glm::radians(c.angleDeg)), std::sin(glm::radians(c.angleDeg)));
    glm::vec2 offset = rig.wheel->position() - glm::vec2(0.0f, 4.0f);
    // The wheel's weight along the axis stretches the spring; across it the axle holds.
    float along = glm::dot(offset, axis);
    // The 2D cross product gives the signed distance from the axle line; it stays near zero as
    // long as the joint lets the wheel slide along the axis alone.
    float across = offset.x * axis.y - offset.y * axis.x;
    // The expected value is negative because the axis points upward in these cases while the
    // weight pulls the wheel down it.
    EXPECT_NEAR(along, -Sag(c.frequency, kG * axis.y), 2e-3f) << c.angleDeg << " deg " << c.frequency << " Hz";
    EXPECT_NEAR(across, 0.0f, 2e-3f) << c.angleDeg << " deg " << c.frequency << " Hz";
    EXPECT_NEAR(rig.joint->jointTranslation(), along, 2e-3f);
    EXPECT_FLOAT_EQ(rig.joint->sprungMass(), 2.5f);
  }
}

TEST(WheelJoint2D, ChangingTheSuspensionAfterCreationRebuildsOrRetunesTheJoint) {
  Engine engine;
  Rig rig = HangingWheel(engine, JointSuspension2D{1.0f, 2.0f, 90.0f});
  engine.StepFrames(200, kStep);
  EXPECT_NEAR(rig.wheel->position().y - 4.0f, -Sag(2.0f), 2e-3f);

  // The suspension is read into a local value, changed and set again, so the fields not touched
  // here keep their earlier settings.
  JointSuspension2D stiffer = rig.joint->suspension();
  stiffer.frequency = 5.0f;
  rig.joint->SetSuspension(stiffer);
  engine.StepFrames(200, kStep);
  EXPECT_NEAR(rig.wheel->position().y - 4.0f, -Sag(5.0f), 2e-3f);
  // Stiffness is m * omega^2 with the wheel's 2.5 as the mass: 2.5 * 986.96, about 2467.4.
  EXPECT_NEAR(rig.joint->stiffness(), 2.5f * std::pow(kTwoPi * 5.0f, 2.0f), 1e-2f);

  JointSuspension2D slanted = rig.joint->suspension();
  slanted.angle = 45.0f;
  rig.joint->SetSuspension(slanted);
  engine.StepFrames(250, kStep);
  glm::vec2 offset = rig.wheel->position() - glm::vec2(0.0f, 4.0f);
  // At 45 degrees the load is 9.81 * 0.707, about 6.94, so the spring gives about 0.0070 along the
  // axis, or 0.0050 in x and in y.
  float along45 = Sag(5.0f, kG * std::sin(glm::radians(45.0f)));
  EXPECT_NEAR(offset.x, -along45 * std::cos(glm::radians(45.0f)), 2e-3f);
  EXPECT_NEAR(offset.y, -along45 * std::sin(glm::radians(45.0f)), 2e-3f);
}

TEST(WheelJoint2D, EachWheelOfAChassisSpringsTheShareOfMassItCarries) {
  // The centre of mass sits nearer the rear wheel, so the rear spring carries more; tuned to
  // that share, both springs sag the same, and the chassis sits level.
  Engine engine;
  FlatGround(engine);
  Ref<Rigidbody2D> chassis = Crate(engine, {0.0f, 1.2f}, {2.4f, 0.3f}, "chassis");
  chassis->SetMass(120.0f);
  chassis->SetCenterOfMass(glm::vec2(-0.3f, 0.0f));
  Ref<WheelJoint2D> joints[2];
  Ref<Rigidbody2D> wheels[2];
  const float xs[2] = {1.0f, -1.0f};
  for (int i = 0; i < 2; ++i) {
    wheels[i] = Ball(engine, {xs[i], 0.4f}, 0.4f, i == 0 ? "front" : "back");
    wheels[i]->SetMass(8.0f);
    joints[i] = chassis->gameObject().AddComponent<WheelJoint2D>();
    joints[i]->connectedBody = wheels[i];
    joints[i]->anchor = glm::vec2(xs[i], -0.8f);
    joints[i]->SetSuspension(JointSuspension2D{1.0f, 2.5f, 90.0f});
  }
  engine.StepFrames(300, kStep);
  // A lever balance about the other axle gives the share. The mass centre at x = -0.3 is 0.7 from
  // the rear axle and 1.3 from the front one, over a wheelbase of 2, so the front carries 120 *
  // 0.35 = 42 and the rear 78.
  EXPECT_NEAR(joints[0]->sprungMass(), 120.0f * 0.7f / 2.0f, 1e-3f);
  EXPECT_NEAR(joints[1]->sprungMass(), 120.0f * 1.3f / 2.0f, 1e-3f);
  for (int i = 0; i < 2; ++i) {
    // The sign is opposite to the hanging rig: the ground holds the wheels while the chassis
    // sinks, which moves them up the axis by about 0.040.
    EXPECT_NEAR(joints[i]->jointTranslation(), Sag(2.5f), 1e-3f) << i;  // the wheel rides up
  }
  EXPECT_NEAR(chassis->rotation(), 0.0f, 0.1f);
}

TEST(WheelJoint2D, DestroyingEitherSideRemovesTheJoint) {
  Engine engine;
  Rig rig = HangingWheel(engine, JointSuspension2D{});
  engine.StepFrames(5, kStep);
  ASSERT_TRUE(rig.joint->isConnected());
  engine.Destroy(rig.wheel->gameObject());
  engine.StepFrames(5, kStep);
  EXPECT_FALSE(rig.joint->isConnected());

  Rig other = HangingWheel(engine, JointSuspension2D{});
  other.chassis->gameObject().SetName("chassis2");
  engine.StepFrames(5, kStep);
  ASSERT_TRUE(other.joint->isConnected());
  engine.Destroy(other.chassis->gameObject());
  engine.StepFrames(50, kStep);
  // The wheel hung near y = 4 while it was connected, so dropping below 2 shows that nothing holds
  // it any longer.
  EXPECT_LT(other.wheel->position().y, 2.0f);  // free now: it falls
}

TEST(WheelJoint2D, ACopiedBikeGetsItsOwnBodiesAndJoints) {
  Engine engine;
  FlatGround(engine);
  Ref<Rigidbody2D> chassis = Crate(engine, {0.0f, 1.2f}, {2.0f, 0.3f}, "bike");
  for (float x : {0.8f, -0.8f}) {
    Ref<GameObject> wheel = engine.CreateGameObject("wheel", &chassis->gameObject());
    wheel->transform().SetLocalPosition(glm::vec3(x, -0.8f, 0.0f));
    Ref<Rigidbody2D> body = wheel->AddComponent<Rigidbody2D>();
    wheel->AddComponent<CircleCollider2D>()->radius = 0.35f;
    Ref<WheelJoint2D> joint = chassis->gameObject().AddComponent<WheelJoint2D>();
    joint->connectedBody = body;
    // The anchor equals the wheel's local position under the chassis, so the joint starts without
    // stretch.
    joint->anchor = glm::vec2(x, -0.8f);
  }
  engine.StepFrames(5, kStep);
  Ref<GameObject> copy = engine.Instantiate(chassis->gameObject(), glm::vec3(6.0f, 1.2f, 0.0f), glm::quat(1, 0, 0, 0));
  engine.StepFrames(150, kStep);
  auto joints = copy->GetComponents<WheelJoint2D>();
  ASSERT_EQ(joints.size(), 2u);
  for (auto& joint : joints) {
    ASSERT_TRUE(joint->isConnected());
    // A copied joint must point at the wheel inside the copy. Had it kept the original reference,
    // the root would be the first bike.
    EXPECT_EQ(&joint->connectedBody->gameObject().root(), copy.Get());
    // The copy's wheels belong near x = 5.2 and 6.8 and the original's near -0.8 and 0.8, so 4
    // tells them apart.
    EXPECT_GT(joint->connectedBody->position().x, 4.0f);
  }
  // Both bikes stand on their wheels.
  EXPECT_NEAR(chassis->position().y, copy->GetComponent<Rigidbody2D>()->position().y, 1e-3f);
  EXPECT_GT(chassis->position().y, 0.9f);
  EXPECT_NEAR(copy->GetComponent<Rigidbody2D>()->position().x, 6.0f, 0.05f);
}

TEST(WheelJoint2D, AJointWithoutABodyOnItsObjectSaysSo) {
  Engine engine;
  LogCapture log;
  Ref<GameObject> lone = engine.CreateGameObject("lone");
  lone->AddComponent<WheelJoint2D>()->connectedBody = Ball(engine, {0.0f, 0.0f});
  engine.StepFrames(3, kStep);
  // Three frames are stepped and one message is expected, so the complaint must not repeat per
  // frame.
  EXPECT_EQ(log.Count("needs a Rigidbody2D on the same object"), 1);
}

}  // namespace
