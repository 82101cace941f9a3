// The bike: touch input, the drive window and speed cap, the booster, the wreck and the freeze.

#include <cmath>

#include <gtest/gtest.h>

#include "platform/input/InputSystem.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/WheelJoint2D.h"
#include "race/RaceFixture.h"

namespace racetest {
namespace {

using namespace platform;
using game::BikeController;

// Records the bike body's velocity inside the physics step, after the bike's own step and before
// the world moves (components step in creation order).
class VelocityProbe : public Component {
 public:
  Ref<Rigidbody2D> body;
  glm::vec2 seen{0.0f};

 protected:
  void FixedUpdate() override { seen = body->velocity(); }
};

void SetBikeVelocity(BikeParts& parts, glm::vec2 v) {
  for (auto* body : {&parts.body, &parts.frontWheel, &parts.backWheel}) {
    (*body)->SetVelocity(v);
    (*body)->SetAngularVelocity(0.0f);
  }
}

TEST_F(RaceFixture, SetUpPlacesTheCentreOfMassAndTurnsTheSuspensions) {
  LoadRace();
  engine.StepFrames(1, kFrame);
  auto joints = bike().root->GetComponents<WheelJoint2D>();
  ASSERT_EQ(joints.size(), 2u);
  EXPECT_FLOAT_EQ(joints[0]->suspension().angle, 90.0f);
  EXPECT_FLOAT_EQ(joints[1]->suspension().angle, 105.0f);
  EXPECT_FLOAT_EQ(joints[0]->suspension().frequency, 4.0f);  // kept
  glm::vec2 com = bike().body->centerOfMass();
  EXPECT_FLOAT_EQ(com.x, 0.0f);
  EXPECT_FLOAT_EQ(com.y, -0.2f);
  EXPECT_TRUE(bike().controller->UICamera);
  EXPECT_EQ(BikeController::instance, bike().controller);
  EXPECT_FALSE(bike().controller->dirtParticleEffect->activeSelf());
}

TEST_F(RaceFixture, TouchInputRisesByAFifthPerStepAndClearsWhenNoFingerIsLeft) {
  setup.hasGround = false;
  Physics2D::SetGravity(glm::vec2(0.0f));
  StartRacing();
  BikeController& controller = *bike().controller;

  Press("ForwardInput", 1);
  for (int step = 1; step <= 6; ++step) {
    engine.StepFrames(1, kStep);
    EXPECT_NEAR(controller.vertical(), std::min(0.2f * step, 1.0f), 1e-5f) << "step " << step;
  }
  // Another finger on lean back keeps the throttle where it stands after the first is lifted.
  Press("LeftLean", 2);
  Release(1);
  engine.StepFrames(8, kStep);
  EXPECT_FLOAT_EQ(controller.vertical(), 1.0f);
  EXPECT_FLOAT_EQ(controller._horizontal, -1.0f);

  Release(2);
  engine.StepFrames(1, kStep);
  EXPECT_EQ(controller.vertical(), 0.0f);
  EXPECT_EQ(controller._horizontal, 0.0f);
  Physics2D::SetGravity(glm::vec2(0.0f, -9.81f));
}

TEST_F(RaceFixture, ALiftedFingerHoldsNothingInTheFrameOfItsRelease) {
  // The lifted touch is still listed, as ended, until the next frame; a frame of 0.02 s runs one
  // physics step inside it.
  setup.hasGround = false;
  Physics2D::SetGravity(glm::vec2(0.0f));
  StartRacing();
  BikeController& controller = *bike().controller;
  Press("ForwardInput", 1);
  engine.StepFrames(2, kStep);
  ASSERT_NEAR(controller.vertical(), 0.4f, 1e-5f);

  Press("LeftLean", 2);
  Release(1);
  engine.StepFrames(1, kStep);
  EXPECT_NEAR(controller.vertical(), 0.4f, 1e-5f) << "the lifted throttle pushed once more";
  EXPECT_NEAR(controller._horizontal, -0.2f, 1e-5f);
  Physics2D::SetGravity(glm::vec2(0.0f, -9.81f));
}

// Keys hold the controls as virtual touches. When keys let go (the default), an input whose key
// is up falls back by 0.2 a step; with keys_release false keys act like fingers.
struct KeyRule {
  const char* name;
  bool keysRelease;
  // Throttle held 6 steps (full), then lean tapped for 3 steps while the throttle stays.
  std::vector<float> leanAfterTap;      // the 4 steps after the lean key goes up
  std::vector<float> throttleAfterTap;  // same steps
  // Then throttle up while lean is held 5 more steps; the throttle over those steps.
  std::vector<float> throttleReleased;
  // Then both up: lean and throttle over 6 steps.
  std::vector<float> leanBothUp;
};

class KeyReleaseTest : public RaceFixture, public ::testing::WithParamInterface<KeyRule> {};

TEST_P(KeyReleaseTest, KeyInputsFallBackOnlyWhenKeysLetGo) {
  const KeyRule& rule = GetParam();
  setup.hasGround = false;
  Physics2D::SetGravity(glm::vec2(0.0f));
  StartRacing();
  InputSystem& input = InputSystem::Of(engine);
  input.SetKeysRelease(rule.keysRelease);
  BikeController& controller = *bike().controller;
  auto step = [&] { engine.StepFrames(1, kStep); };
  auto expectSeries = [&](const std::vector<float>& expected, auto read, const char* what) {
    for (std::size_t i = 0; i < expected.size(); ++i) {
      step();
      EXPECT_NEAR(read(), expected[i], 1e-5f) << what << " step " << i + 1;
    }
  };
  auto lean = [&] { return controller._horizontal; };
  auto throttle = [&] { return controller.vertical(); };

  input.InjectKeyDown(KeyCode::UpArrow);
  for (int i = 0; i < 6; ++i) step();
  ASSERT_FLOAT_EQ(throttle(), 1.0f);
  input.InjectKeyDown(KeyCode::LeftArrow);
  for (int i = 0; i < 3; ++i) step();
  ASSERT_NEAR(lean(), -0.6f, 1e-5f);
  input.InjectKeyUp(KeyCode::LeftArrow);
  for (std::size_t i = 0; i < rule.leanAfterTap.size(); ++i) {
    step();
    EXPECT_NEAR(lean(), rule.leanAfterTap[i], 1e-5f) << "lean after tap, step " << i + 1;
    EXPECT_NEAR(throttle(), rule.throttleAfterTap[i], 1e-5f) << "throttle after tap, step " << i + 1;
  }

  input.InjectKeyDown(KeyCode::LeftArrow);
  input.InjectKeyUp(KeyCode::UpArrow);
  expectSeries(rule.throttleReleased, throttle, "throttle released");
  input.InjectKeyUp(KeyCode::LeftArrow);
  expectSeries(rule.leanBothUp, lean, "both up");
  EXPECT_EQ(throttle(), 0.0f);
  Physics2D::SetGravity(glm::vec2(0.0f, -9.81f));
}

INSTANTIATE_TEST_SUITE_P(Rules, KeyReleaseTest,
                         ::testing::Values(KeyRule{"release",
                                                   true,
                                                   {-0.4f, -0.2f, 0.0f, 0.0f},
                                                   {1.0f, 1.0f, 1.0f, 1.0f},
                                                   {0.8f, 0.6f, 0.4f, 0.2f, 0.0f},
                                                   {-0.8f, -0.6f, -0.4f, -0.2f, 0.0f, 0.0f}},
                                           KeyRule{"likeFingers",
                                                   false,
                                                   {-0.6f, -0.6f, -0.6f, -0.6f},
                                                   {1.0f, 1.0f, 1.0f, 1.0f},
                                                   {1.0f, 1.0f, 1.0f, 1.0f, 1.0f},
                                                   {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}}),
                         [](const ::testing::TestParamInfo<KeyRule>& info) { return std::string(info.param.name); });

struct DriveCase {
  float speed;
  bool isPushed;
  float cappedSpeed;  // inside the step, after the bike's own cap
};

class DriveWindowTest : public RaceFixture, public ::testing::WithParamInterface<DriveCase> {};

TEST_P(DriveWindowTest, PushesOnlyInsideTheWindowAndCapsForwardSpeedAt18) {
  const DriveCase& c = GetParam();
  setup.hasGround = false;  // airborne: the bike adds no drive of its own
  Physics2D::SetGravity(glm::vec2(0.0f));
  StartRacing();
  Press("ForwardInput");
  engine.StepFrames(5, kStep);
  ASSERT_FLOAT_EQ(bike().controller->vertical(), 1.0f);
  Ref<VelocityProbe> probe = engine.CreateGameObject("Probe")->AddComponent<VelocityProbe>();
  probe->body = bike().body;

  SetBikeVelocity(bike(), glm::vec2(c.speed, 0.0f));
  bike().controller->ApplyTorqueBike(1500);
  engine.StepFrames(1, kStep);
  EXPECT_FLOAT_EQ(probe->seen.x, c.cappedSpeed);
  float gain = bike().body->velocity().x - probe->seen.x;
  if (c.isPushed) {
    EXPECT_GT(gain, 0.15f) << "speed " << c.speed;  // 1500 N on 136 kg for 0.02 s
  } else {
    EXPECT_LT(gain, 0.1f) << "speed " << c.speed;
  }
  Physics2D::SetGravity(glm::vec2(0.0f, -9.81f));
}

INSTANTIATE_TEST_SUITE_P(Speeds, DriveWindowTest,
                         ::testing::Values(DriveCase{0.0f, true, 0.0f}, DriveCase{17.9f, true, 17.9f},
                                           DriveCase{18.0f, true, 18.0f}, DriveCase{18.5f, false, 18.0f},
                                           DriveCase{-15.0f, true, -15.0f}, DriveCase{-15.5f, false, -15.5f}));

// Records the bike body's spin inside the physics step, right after the bike has leant.
class SpinProbe : public Component {
 public:
  Ref<Rigidbody2D> body;
  float seen = 0.0f;

 protected:
  void FixedUpdate() override { seen = body->angularVelocity(); }
};

struct LeanCase {
  const char* label;
  bool isOnGround;
  const char* control;
  float speed;
  bool isSpinSet;
  float spin;
};

class LeanTest : public RaceFixture, public ::testing::WithParamInterface<LeanCase> {};

TEST_P(LeanTest, LeanSetsTheSpinExceptForwardAtSpeedOnTheGround) {
  const LeanCase& c = GetParam();
  setup.hasGround = c.isOnGround;
  if (!c.isOnGround) {
    Physics2D::SetGravity(glm::vec2(0.0f));
  }
  StartRacing();
  Ref<SpinProbe> probe = engine.CreateGameObject("Probe")->AddComponent<SpinProbe>();
  probe->body = bike().body;
  auto settle = [&](float speed) {
    bike().root->transform().SetPosition(glm::vec3(setup.bikeStart, 0.0f));
    bike().root->transform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    SetBikeVelocity(bike(), glm::vec2(speed, 0.0f));
  };
  Press(c.control);
  for (int step = 0; step < 6; ++step) {  // full lean, read one step late
    settle(0.0f);
    engine.StepFrames(1, kStep);
  }
  settle(c.speed);
  engine.StepFrames(1, kStep);
  if (c.isSpinSet) {
    EXPECT_FLOAT_EQ(probe->seen, c.spin);
  } else {
    EXPECT_NEAR(probe->seen, 0.0f, 1.0f);
  }
  Physics2D::SetGravity(glm::vec2(0.0f, -9.81f));
}

INSTANTIATE_TEST_SUITE_P(Leans, LeanTest,
                         ::testing::Values(LeanCase{"backOnGround", true, "LeftLean", 5.0f, true, 120.0f},
                                           LeanCase{"backInAir", false, "LeftLean", 5.0f, true, 120.0f},
                                           LeanCase{"forwardAtSpeedOnGround", true, "RightLean", 5.0f, false, 0.0f},
                                           LeanCase{"forwardSlowOnGround", true, "RightLean", 0.1f, true, -120.0f},
                                           LeanCase{"forwardAtSpeedInAir", false, "RightLean", 5.0f, true, -120.0f}),
                         [](const ::testing::TestParamInfo<LeanCase>& info) { return std::string(info.param.label); });

TEST_F(RaceFixture, ThrottleOnTheGroundNeverLeavesTheSpeedAbove18) {
  setup.finishLineX = 1500.0f;
  StartRacing();
  Press("ForwardInput");
  float top = 0.0f;
  for (int i = 0; i < 500; ++i) {
    engine.StepFrames(1, kStep);
    top = std::max(top, bike().body->velocity().x);
  }
  EXPECT_GT(top, 17.0f);
  EXPECT_LT(top, 18.6f);  // at most one step's push over the cap
  EXPECT_TRUE(bike().controller->isBackGrounded());
  EXPECT_TRUE(bike().controller->dirtParticleEffect->activeSelf());
}

TEST_F(RaceFixture, BoostPushesFor200StepsOnlyWhileGrounded) {
  StartRacing();
  InputSystem::Of(engine).InjectKeyDown(KeyCode::LeftShift);
  // Frames of one physics step each; the routine pushes once a frame.
  engine.StepFrames(1, kStep);
  EXPECT_TRUE(log.Contains("boost"));
  EXPECT_TRUE(bike().controller->isBoosting());
  engine.StepFrames(100, kStep);
  EXPECT_GT(bike().body->velocity().x, 5.0f);  // no throttle: the boost alone
  engine.StepFrames(99, kStep);                // the 200th push
  EXPECT_TRUE(bike().controller->IsCoroutineRunning("AddBForce"));
  EXPECT_TRUE(bike().controller->isBoosting());
  engine.StepFrames(1, kStep);
  EXPECT_FALSE(bike().controller->IsCoroutineRunning("AddBForce"));
  EXPECT_FALSE(bike().controller->isBoosting());
}

TEST_F(RaceFixture, BoostInTheAirPushesNothingButStillCountsItsSteps) {
  setup.hasGround = false;
  Physics2D::SetGravity(glm::vec2(0.0f));
  StartRacing();
  bike().controller->SetBoosterForce();
  for (int frame = 0; frame < 199; ++frame) {
    engine.StepFrames(1, kFrame);
    ASSERT_FALSE(bike().controller->isBoosting());
  }
  EXPECT_TRUE(bike().controller->IsCoroutineRunning("AddBForce"));
  EXPECT_NEAR(bike().body->velocity().x, 0.0f, 1e-4f);
  engine.StepFrames(1, kFrame);
  EXPECT_FALSE(bike().controller->IsCoroutineRunning("AddBForce"));
  Physics2D::SetGravity(glm::vec2(0.0f, -9.81f));
}

TEST_F(RaceFixture, BoostKeyIsNotReadBeforeTheRace) {
  LoadRace();
  engine.StepFrames(3, kFrame);
  InputSystem::Of(engine).InjectKeyDown(KeyCode::LeftShift);
  engine.StepFrames(3, kFrame);
  EXPECT_FALSE(bike().controller->IsCoroutineRunning("AddBForce"));
}

TEST_F(RaceFixture, WreckBlastsForHalfASecondAndPutsTheBikeBackAt4Point5Seconds) {
  setup.finishLineX = 500.0f;
  StartRacing();
  BikeController& controller = *bike().controller;
  Press("ForwardInput");  // the hidden bike keeps driving during the wreck
  engine.StepFrames(20, kFrame);
  glm::vec3 crashAt = controller.bikeBody->transform().position();

  controller.DestroyBike();
  Ref<GameObject> wreck = controller.wreckBody();
  ASSERT_TRUE(wreck);
  EXPECT_TRUE(controller.isBlasting());
  EXPECT_FALSE(controller.bikeBody->activeSelf());
  EXPECT_FALSE(controller.bikeManChar->activeSelf());
  EXPECT_TRUE(controller.dummyChar->activeInHierarchy());
  EXPECT_EQ(controller.dummyChar->parent(), nullptr);
  EXPECT_FALSE(bike().frontWheel->gameObject().Child(0)->activeSelf());
  EXPECT_EQ(follow->playerBike, wreck);
  EXPECT_TRUE(wreck->GetComponent<Rigidbody2D>());
  ASSERT_EQ(wreck->children().size(), 1u);  // the fire rides with the wreck
  EXPECT_TRUE(wreck->children()[0]->activeSelf());

  engine.StepFrames(29, kFrame);
  EXPECT_TRUE(controller.isBlasting());
  engine.StepFrames(1, kFrame);
  EXPECT_FALSE(controller.isBlasting());
  EXPECT_GT(wreck->transform().position().x, crashAt.x);  // thrown forward

  engine.StepFrames(239, kFrame);
  EXPECT_FALSE(controller.bikeBody->activeSelf());
  EXPECT_EQ(follow->playerBike, wreck);
  EXPECT_GT(bike().root->transform().position().x, crashAt.x + 1.0f);
  glm::vec2 velocityBefore = bike().body->velocity();
  engine.StepFrames(1, kFrame);  // 4.5 s
  EXPECT_TRUE(controller.bikeBody->activeSelf());
  EXPECT_TRUE(controller.bikeManChar->activeSelf());
  EXPECT_FALSE(controller.dummyChar->activeSelf());
  EXPECT_TRUE(bike().frontWheel->gameObject().Child(0)->activeSelf());
  glm::vec3 at = bike().root->transform().position();
  EXPECT_FLOAT_EQ(at.x, crashAt.x);
  EXPECT_FLOAT_EQ(at.y, crashAt.y);
  EXPECT_EQ(bike().root->transform().rotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  EXPECT_EQ(follow->playerBike, bike().root);
  EXPECT_NEAR(bike().body->velocity().x, velocityBefore.x, 1.0f);  // kept, not zeroed
  EXPECT_GT(std::abs(bike().body->velocity().x), 1.0f);
  engine.StepFrames(2, kFrame);
  EXPECT_FALSE(wreck);  // the pieces go 0.01 s later
  // The wheels came along with the body.
  EXPECT_NEAR(bike().frontWheel->position().x, crashAt.x + 0.7f, 0.5f);
}

TEST_F(RaceFixture, ACrashDuringAWreckIsIgnoredAndALaterWreckThrowsTheRiderFromTheBike) {
  setup.finishLineX = 1500.0f;
  StartRacing();
  BikeController& controller = *bike().controller;
  auto countNamed = [&](const std::string& name) {  // live ones: the other bike is inactive
    int count = 0;
    for (GameObject* object : engine.AllObjects()) {
      count += object->name() == name && object->activeInHierarchy() ? 1 : 0;
    }
    return count;
  };
  Press("ForwardInput");
  engine.StepFrames(20, kFrame);
  controller.DestroyBike();
  Ref<GameObject> wreck = controller.wreckBody();
  engine.StepFrames(10, kFrame);
  controller.DestroyBike();  // the sensor touching something again
  EXPECT_EQ(controller.wreckBody(), wreck);
  EXPECT_EQ(countNamed("BackWheel"), 2);  // the bike's and one flying copy
  engine.StepSeconds(4.5, kFrame);
  EXPECT_FALSE(wreck);
  EXPECT_EQ(countNamed("BackWheel"), 1);
  EXPECT_EQ(countNamed("BikeBody"), 1);
  EXPECT_FALSE(controller.dummyChar->activeSelf());

  // Far from where the loose rider fell, the next wreck throws it from the bike again, at rest.
  engine.StepSeconds(2.0, kFrame);
  glm::vec3 seat = bike().root->transform().TransformPoint(glm::vec3(0.0f, 0.6f, 0.0f));
  ASSERT_GT(glm::distance(controller.dummyChar->transform().position(), seat), 5.0f);
  controller.DestroyBike();
  EXPECT_NE(controller.wreckBody(), wreck);
  EXPECT_TRUE(controller.dummyChar->activeSelf());
  EXPECT_EQ(controller.dummyChar->parent(), nullptr);
  EXPECT_LT(glm::distance(controller.dummyChar->transform().position(), seat), 0.01f);
  EXPECT_EQ(controller.dummyChar->GetComponent<Rigidbody2D>()->velocity(), glm::vec2(0.0f));
}

class CrashSensorTest : public RaceFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(CrashSensorTest, AnyContactOfTheSensorWrecksOnlyThePlayersBike) {
  bool isPlayer = GetParam();
  StartRacing();
  if (!isPlayer) {
    bike().controller->controltype = static_cast<BikeController::controlType>(1);
  }
  Ref<GameObject> beam = engine.CreateGameObject("LowBeam");
  glm::vec3 head = bike().controller->bikeManChar->transform().position() + glm::vec3(0.0f, 0.5f, 0.0f);
  beam->transform().SetPosition(head + glm::vec3(0.0f, 0.2f, 0.0f));
  beam->AddComponent<BoxCollider2D>()->size = glm::vec2(4.0f, 0.2f);
  engine.StepFrames(3, kStep);
  EXPECT_TRUE(log.Contains("crash sensor: Untagged LowBeam touched Head"));
  EXPECT_EQ(bike().controller->isBlasting(), isPlayer);
}

INSTANTIATE_TEST_SUITE_P(Owners, CrashSensorTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "player" : "other");
                         });

TEST_F(RaceFixture, AfterTheFinishTheBikeIsSetUprightAt0Point6AndLockedInXAt0Point7) {
  setup.hasGround = false;
  Physics2D::SetGravity(glm::vec2(0.0f));
  StartRacing();
  bike().body->SetAngularVelocity(30.0f);
  bike().controller->enableControlls = false;  // what the finish line does

  auto zAngle = [&] {
    float z = bike().root->transform().eulerAngles().z;
    return z > 180.0f ? z - 360.0f : z;
  };
  // 30 degrees a second: 0.6 degrees a step.
  engine.StepSeconds(0.58, kStep);
  EXPECT_GT(zAngle(), 10.0f);
  engine.StepSeconds(0.06, kStep);  // 0.64 s
  EXPECT_LT(std::abs(zAngle()), 2.0f);
  engine.StepSeconds(0.04, kStep);  // 0.68 s: not locked yet
  EXPECT_EQ(bike().body->constraints, RigidbodyConstraints2D::None);
  engine.StepSeconds(0.06, kStep);  // 0.74 s
  EXPECT_LT(std::abs(zAngle()), 2.0f);
  EXPECT_EQ(bike().body->constraints, RigidbodyConstraints2D::FreezePositionX);
  EXPECT_TRUE(bike().controller->isFrozen());

  // Routines started on later steps repeat the settings for a while; then nothing moves x.
  bike().body->SetAngularVelocity(0.0f);
  engine.StepSeconds(1.0, kStep);
  float x = bike().body->position().x;
  bike().body->SetVelocity(glm::vec2(5.0f, 1.0f));
  engine.StepFrames(10, kStep);
  EXPECT_NEAR(bike().body->position().x, x, 0.01f);         // 5 m/s would carry it 1 m
  EXPECT_GT(bike().body->position().y, setup.bikeStart.y);  // y stays free
  Physics2D::SetGravity(glm::vec2(0.0f, -9.81f));
}

TEST_F(RaceFixture, TheXLockHoldsTheCentreOfMassWhileLaterFreezeRoutinesSetTheBikeUpright) {
  // Crossing the line at full speed: the body stops dead in x while the wheels roll on and pitch
  // it, and the routines started on the steps before the lock keep setting it upright until
  // about 1.4 s.
  setup.finishLineX = 30.0f;
  StartRacing();
  Press("ForwardInput");
  for (int frame = 0; bike().controller->enableControlls && frame < 600; ++frame) {
    engine.StepFrames(1, kFrame);
  }
  ASSERT_FALSE(bike().controller->enableControlls) << "never reached the line";
  engine.StepSeconds(0.76, kFrame);
  ASSERT_TRUE(bike().controller->isFrozen());
  float lockedX = bike().body->worldCenterOfMass().x;
  for (int frame = 0; frame < 120; ++frame) {
    engine.StepFrames(1, kFrame);
    ASSERT_NEAR(bike().body->worldCenterOfMass().x, lockedX, 1e-4f) << "frame " << frame;
  }
  float z = bike().root->transform().eulerAngles().z;
  EXPECT_NEAR(z > 180.0f ? z - 360.0f : z, 0.0f, 1.0f);
}

struct LineBeforeResetCase {
  const char* label;
  double lineBeforeResetS;
};

class LineBeforeResetTest : public RaceFixture, public ::testing::WithParamInterface<LineBeforeResetCase> {};

TEST_P(LineBeforeResetTest, TheHiddenBikeCrossingTheLineJustBeforeTheResetDoesNotFinish) {
  // The hidden bike drives on during the wreck and crosses the line shortly before the reset:
  // no finish, no freeze; the bike comes back where it crashed and races on.
  const LineBeforeResetCase& c = GetParam();
  setup.finishLineX = 1500.0f;
  StartRacing();
  BikeController& controller = *bike().controller;
  Press("ForwardInput");
  engine.StepFrames(30, kFrame);
  glm::vec3 crashAt = controller.bikeBody->transform().position();
  controller.DestroyBike();
  engine.StepSeconds(4.5 - c.lineBeforeResetS - kFrame, kFrame);
  // The line is put just ahead of the hidden bike.
  const float lineX = bike().body->position().x + 1.5f;
  finishLine->transform().SetPosition(glm::vec3(lineX, 2.0f, 0.0f));
  int frames = 0;
  for (; !controller.bikeBody->activeSelf() && frames < 120; ++frames) {
    engine.StepFrames(1, kFrame);
  }
  ASSERT_TRUE(controller.bikeBody->activeSelf()) << "no reset";
  EXPECT_TRUE(controller.enableControlls) << "the hidden bike finished";
  EXPECT_FALSE(finishLine->GetComponent<game::LevelCompleteTrigger>()->IsInvoking("ShowLevelComplete"));
  EXPECT_FLOAT_EQ(bike().root->transform().position().x, crashAt.x);

  engine.StepSeconds(1.5, kFrame);
  EXPECT_FALSE(controller.isFrozen());
  for (frames = 0; controller.enableControlls && frames < 600; ++frames) {
    engine.StepFrames(1, kFrame);
  }
  EXPECT_FALSE(controller.enableControlls) << "the ride after the reset never reached the line";
  EXPECT_GE(bike().body->position().x, lineX - 2.0f);
}

INSTANTIATE_TEST_SUITE_P(Offsets, LineBeforeResetTest,
                         ::testing::Values(LineBeforeResetCase{"wellBefore", 0.65},
                                           LineBeforeResetCase{"aSecondBefore", 1.0},
                                           LineBeforeResetCase{"justBefore", 0.2}),
                         [](const ::testing::TestParamInfo<LineBeforeResetCase>& info) {
                           return std::string(info.param.label);
                         });

class FrozenBikeMoveTest : public RaceFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(FrozenBikeMoveTest, AFrozenBikeMovedOutOfTheFinishZoneStaysWhereItWasPut) {
  const bool isMovedByBody = GetParam();
  StartRacing();
  engine.StepSeconds(0.5, kFrame);  // at rest on the ground
  BikeController& controller = *bike().controller;
  // The line is put under the resting bike: it finishes, and freezes inside the zone.
  finishLine->transform().SetPosition(glm::vec3(bike().body->position().x, 2.0f, 0.0f));
  int frames = 0;
  for (; controller.enableControlls && frames < 10; ++frames) {
    engine.StepFrames(1, kFrame);
  }
  ASSERT_FALSE(controller.enableControlls);
  engine.StepSeconds(0.9, kFrame);  // locked; the later routines run until 1.4 s
  ASSERT_TRUE(controller.isFrozen());

  glm::vec2 putAt = bike().body->position() - glm::vec2(10.0f, 0.0f);
  if (isMovedByBody) {
    bike().body->SetPosition(putAt);
  } else {
    bike().root->transform().SetPosition(glm::vec3(putAt, 0.0f));
  }
  for (frames = 0; !race().levelCompletePage->activeSelf() && frames < 30; ++frames) {
    engine.StepFrames(1, kFrame);
  }
  ASSERT_TRUE(race().levelCompletePage->activeSelf());
  race().levelCompletePage->SetActive(false);
  engine.StepSeconds(1.5, kFrame);
  EXPECT_NEAR(bike().body->position().x, putAt.x, 0.02f);
  EXPECT_FALSE(race().levelCompletePage->activeSelf()) << "dragged back into the zone: the finish ran again";
  EXPECT_FALSE(finishLine->GetComponent<game::LevelCompleteTrigger>()->IsInvoking("ShowLevelComplete"));
}

INSTANTIATE_TEST_SUITE_P(Moves, FrozenBikeMoveTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "throughTheBody" : "throughTheTransform");
                         });

}  // namespace
}  // namespace racetest
