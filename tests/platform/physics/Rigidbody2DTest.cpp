/*
 * Runs bodies for a set number of fixed steps and compares where they end up with values worked
 * out by hand. Tests that need undisturbed motion set gravity to zero; others let bodies fall onto
 * chains, boxes or polygons and wait until they rest. Two poses are in play: the body's own, which
 * the steps advance, and the transform's, which is drawn and which a game may move. Several tests
 * change one and read the other to pin down which wins and when.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsTestKit.h"
#include "platform/physics/PolygonCollider2D.h"

namespace {
using namespace physics_test;

TEST(Rigidbody2D, BallDroppedOnAChainComesToRestOnItFromEitherSide) {
  // The chain is listed left to right: Box2D alone would let the ball through from above.
  struct Case {
    float gravityY;
    float startY;
    float restY;
  };
  // The second case is the first turned upside down: gravity pulls up and the ball comes from
  // below. In both, the centre rests one radius, 0.5, from the chain on the side it came from.
  for (Case c : {Case{-9.81f, 3.0f, 0.5f}, Case{9.81f, -3.0f, -0.5f}}) {
    Engine engine;
    Physics2D::SetGravity(glm::vec2(0.0f, c.gravityY));
    // The ball lands exactly on the vertex at x = 0, where two segments meet; the check on x below
    // shows that the joint does not push it sideways.
    Ground(engine, {{-10.0f, 0.0f}, {-2.0f, 0.0f}, {0.0f, 0.0f}, {2.0f, 0.0f}, {10.0f, 0.0f}});
    Ref<Rigidbody2D> ball = Ball(engine, {0.0f, c.startY});
    // Four seconds: the 2.5 unit fall takes about 0.7 and the rest is for settling.
    engine.StepFrames(200, kStep);
    EXPECT_NEAR(ball->position().y, c.restY, 0.02f) << "gravity " << c.gravityY;
    EXPECT_NEAR(ball->position().x, 0.0f, 1e-3f);
    EXPECT_LT(glm::length(ball->velocity()), 0.01f);
  }
}

// Pushes its body along its own x axis every physics step.
class AxisPusher : public Component {
 public:
  float force = 10.0f;

 protected:
  // Reads the axis anew at each step, so the push turns with the body.
  void FixedUpdate() override {
    auto body = GetComponent<Rigidbody2D>();
    glm::vec3 axis = transform().right();
    // Without a mode this is a force acting over the step, so its effect depends on step length
    // and mass.
    body->AddForce(glm::vec2(axis) * force);
  }
};

TEST(Rigidbody2D, ForceAlongTheBodysAxisAcceleratesItAsExpected) {
  Engine engine;
  Physics2D::SetGravity(glm::vec2(0.0f));
  Ref<Rigidbody2D> body = Crate(engine, {0.0f, 0.0f}, {1.0f, 0.5f});
  body->transform().SetEulerAngles(glm::vec3(0.0f, 0.0f, 30.0f));
  // 10 N on 2 kg gives the 5 m/s^2 used below.
  body->SetMass(2.0f);
  body->GetComponent<BoxCollider2D>()->gameObject().AddComponent<AxisPusher>();
  engine.StepFrames(50, kStep);  // 1 s at 5 m/s^2
  glm::vec2 axis(std::cos(glm::radians(30.0f)), std::sin(glm::radians(30.0f)));
  EXPECT_NEAR(glm::dot(body->velocity(), axis), 5.0f, 1e-3f);
  // The cross product is the speed across the axis, which a force along it must leave at zero.
  EXPECT_NEAR(std::abs(body->velocity().x * axis.y - body->velocity().y * axis.x), 0.0f, 1e-4f);
  // Semi-implicit Euler: x_n = a dt^2 n (n + 1) / 2.
  EXPECT_NEAR(glm::dot(body->position(), axis), 5.0f * 0.02f * 0.02f * 50.0f * 51.0f / 2.0f, 1e-3f);

  body->AddForce(-axis * 4.0f, ForceMode2D::Impulse);  // 4 N s on 2 kg: 2 m/s at once
  // No step has run since the impulse, so 5 - 2 = 3 must be readable at once.
  EXPECT_NEAR(glm::dot(body->velocity(), axis), 3.0f, 1e-3f);
}

TEST(Rigidbody2D, AngularVelocityInDegreesPerSecondTurnsTheBodyByThatMuch) {
  Engine engine;
  Physics2D::SetGravity(glm::vec2(0.0f));
  Ref<Rigidbody2D> body = Crate(engine, {0.0f, 0.0f}, {1.0f, 1.0f});
  // Any drag would slow the spin and the total angle would fall short.
  body->angularDrag = 0.0f;
  body->SetAngularVelocity(-120.0f);
  EXPECT_FLOAT_EQ(body->angularVelocity(), -120.0f);
  engine.StepFrames(75, kStep);  // 1.5 s
  // -120 degrees per second over 1.5 s. The transform below reads the same half turn as +180, and
  // its tolerance of 2.5 covers one step of 2.4 degrees.
  EXPECT_NEAR(body->rotation(), -180.0f, 1e-2f);
  EXPECT_NEAR(body->transform().eulerAngles().z, 180.0f, 2.5f);  // drawn a step behind at most
}

TEST(Rigidbody2D, FreezingXHoldsXWhileYAndRotationStayFree) {
  Engine engine;
  // A slope that would push a box sideways as it slides down.
  Ref<GameObject> slope = engine.CreateGameObject("slope");
  slope->AddComponent<BoxCollider2D>()->size = glm::vec2(20.0f, 1.0f);
  // A negative angle lowers the right end, so a free box slides towards +x.
  slope->transform().SetEulerAngles(glm::vec3(0.0f, 0.0f, -30.0f));
  Ref<Rigidbody2D> box = Crate(engine, {0.0f, 3.0f}, {0.6f, 0.6f});
  // Given before the constraint is set, so the freeze has to stop a motion already under way as
  // well as the push of the slope.
  box->SetVelocity(glm::vec2(3.0f, 0.0f));
  box->SetAngularVelocity(90.0f);
  box->constraints = RigidbodyConstraints2D::FreezePositionX;
  // The centre of mass is measured because the box is free to turn and turns about that point.
  float x = box->worldCenterOfMass().x;
  engine.StepFrames(100, kStep);
  EXPECT_NEAR(box->worldCenterOfMass().x, x, 0.01f);
  EXPECT_LT(box->position().y, 1.5f);           // fell onto the slope
  EXPECT_GT(std::abs(box->rotation()), 10.0f);  // and turned

  // Releasing the constraint on a living body must take effect without building it again.
  box->constraints = RigidbodyConstraints2D::None;  // released: slides down the slope
  engine.StepFrames(50, kStep);
  EXPECT_GT(box->position().x, x + 0.5f);
}

TEST(Rigidbody2D, FreezingRotationKeepsTheAngleAgainstSpinAndContacts) {
  Engine engine;
  FlatGround(engine);
  Ref<Rigidbody2D> box = Crate(engine, {0.0f, 2.0f}, {1.0f, 0.4f});
  box->transform().SetEulerAngles(glm::vec3(0.0f, 0.0f, 20.0f));  // lands on a corner
  // Set after the object was tilted: the angle to hold is the 20 degrees it has now, not zero. The
  // spin given next must have no effect.
  box->constraints = RigidbodyConstraints2D::FreezeRotation;
  box->SetAngularVelocity(200.0f);
  engine.StepFrames(100, kStep);
  EXPECT_NEAR(box->rotation(), 20.0f, 1e-3f);
  EXPECT_NEAR(box->angularVelocity(), 0.0f, 1e-6f);
}

TEST(Rigidbody2D, MovingTheObjectMovesTheBodyAndKeepsItsVelocity) {
  Engine engine;
  Physics2D::SetGravity(glm::vec2(0.0f));
  Ref<Rigidbody2D> body = Ball(engine, {0.0f, 0.0f});
  body->angularDrag = 0.0f;
  body->SetVelocity(glm::vec2(2.0f, 0.0f));
  body->SetAngularVelocity(45.0f);
  engine.StepFrames(5, kStep);
  // A jump made through the transform while the body is moving; z is changed too, to show that it
  // survives the body's write-back.
  body->transform().SetPosition(glm::vec3(10.0f, 5.0f, 3.0f));
  engine.StepFrames(1, kStep);
  // The step starts from the new place and adds 2 m/s for 0.02 s, so x is 10.04. A body that
  // ignored the jump would still be near x = 0.2.
  EXPECT_NEAR(body->position().x, 10.0f + 2.0f * 0.02f, 1e-4f);
  EXPECT_NEAR(body->position().y, 5.0f, 1e-4f);
  EXPECT_NEAR(body->velocity().x, 2.0f, 1e-4f);
  EXPECT_NEAR(body->angularVelocity(), 45.0f, 1e-3f);
  EXPECT_FLOAT_EQ(body->transform().position().z, 3.0f);  // the body never touches z

  // Moving a parent object moves the body under it too, from where it is shown.
  Ref<GameObject> holder = engine.CreateGameObject("holder");
  body->gameObject().SetParent(holder.Get());
  // Takes the drawn position, which can lag behind the body's own, because that is what the parent
  // carries along.
  float shownX = body->transform().position().x;
  holder->transform().SetPosition(glm::vec3(-20.0f, 0.0f, 0.0f));
  engine.StepFrames(1, kStep);
  EXPECT_NEAR(body->position().x, shownX - 20.0f + 2.0f * 0.02f, 1e-3f);
}

TEST(Rigidbody2D, TurningOrPlacingTheBodyKeepsAMoveOfItsObjectSinceTheLastStep) {
  // The body's setters write its pose back to the object: the object's own move must reach the
  // body first, or the setter would put the object back where the last step left it.
  Engine engine;
  Physics2D::SetGravity(glm::vec2(0.0f));
  Ref<Rigidbody2D> body = Ball(engine, {0.0f, 0.0f});
  engine.StepFrames(2, kStep);
  body->transform().SetPosition(glm::vec3(7.0f, 3.0f, 0.0f));
  // No step runs between the move and this call, so the setter itself has to pick the move up.
  body->SetRotation(30.0f);
  EXPECT_NEAR(body->transform().position().x, 7.0f, 1e-4f);
  EXPECT_NEAR(body->position().y, 3.0f, 1e-4f);
  EXPECT_NEAR(body->rotation(), 30.0f, 1e-3f);

  // The same check with the roles swapped: the object is turned, then the body is placed, and the
  // turn must survive.
  body->transform().SetEulerAngles(glm::vec3(0.0f, 0.0f, 60.0f));
  body->SetPosition(glm::vec2(1.0f, 2.0f));
  EXPECT_NEAR(body->rotation(), 60.0f, 1e-3f);
  EXPECT_NEAR(body->transform().position().x, 1.0f, 1e-4f);
}

TEST(Rigidbody2D, DeactivatingItsObjectTakesTheBodyOutOfTheWorld) {
  Engine engine;
  Ref<EdgeCollider2D> ground = FlatGround(engine);
  Ref<Rigidbody2D> ball = Ball(engine, {0.0f, 2.0f});
  PhysicsSystem& physics = PhysicsSystem::Of(engine);
  engine.StepFrames(10, kStep);
  // Later counts are compared with this one, so it does not matter how many bodies the ground
  // takes.
  int bodies = physics.BodyCount();
  glm::vec2 where = ball->position();

  ball->gameObject().SetActive(false);
  // Checked before any step: the body leaves the world as soon as its object is switched off.
  EXPECT_EQ(physics.BodyCount(), bodies - 1);
  EXPECT_FALSE(ball->isSimulated());
  // The ray runs straight down through the ball's place and may still hit the ground, so only the
  // ball's collider is ruled out.
  EXPECT_FALSE(Physics2D::Raycast({0.0f, 5.0f}, {0.0f, -1.0f}, 10.0f).collider == ball->GetComponent<Collider2D>());
  engine.StepFrames(10, kStep);
  EXPECT_EQ(ball->position(), where);  // not simulated meanwhile

  ball->gameObject().SetActive(true);
  EXPECT_EQ(physics.BodyCount(), bodies);
  EXPECT_TRUE(Physics2D::Raycast({0.0f, 5.0f}, {0.0f, -1.0f}, 10.0f).collider == ball->GetComponent<Collider2D>());
  engine.StepFrames(100, kStep);
  // It falls on from where it was left and rests one radius above the ground.
  EXPECT_NEAR(ball->position().y, 0.5f, 0.02f);

  engine.Destroy(ball->gameObject());
  // The count after Destroy is read only once a frame has run, unlike after SetActive.
  engine.StepFrames(1, kStep);
  EXPECT_EQ(physics.BodyCount(), bodies - 1);
  // With the ball gone, the same ray reaches the ground.
  EXPECT_EQ(Physics2D::Raycast({0.0f, 5.0f}, {0.0f, -1.0f}, 10.0f).collider, Ref<Collider2D>(ground));
}

TEST(Rigidbody2D, ACopiedWheelGetsItsOwnBody) {
  Engine engine;
  Physics2D::SetGravity(glm::vec2(0.0f));
  Ref<Rigidbody2D> wheel = Ball(engine, {0.0f, 0.0f}, 0.4f, "wheel");
  wheel->SetMass(3.0f);
  // Gives the wheel a child, so that the copy can be checked for having one as well.
  engine.CreateGameObject("mesh", &wheel->gameObject());
  engine.StepFrames(1, kStep);
  PhysicsSystem& physics = PhysicsSystem::Of(engine);
  int bodies = physics.BodyCount();

  // glm's quaternion takes w first, so this is no rotation.
  Ref<GameObject> copy = engine.Instantiate(wheel->gameObject(), glm::vec3(5.0f, 0.0f, 0.0f), glm::quat(1, 0, 0, 0));
  Ref<Rigidbody2D> copyBody = copy->GetComponent<Rigidbody2D>();
  ASSERT_TRUE(copyBody);
  EXPECT_EQ(physics.BodyCount(), bodies + 1);
  EXPECT_TRUE(copyBody->isSimulated());
  EXPECT_FLOAT_EQ(copyBody->mass(), 3.0f);
  // The copied collider must belong to the copied body; tied to the wheel's, it would move the
  // wrong object.
  EXPECT_EQ(copy->GetComponent<CircleCollider2D>()->attachedRigidbody(), copyBody);
  EXPECT_EQ(copy->children().size(), 1u);

  copyBody->SetVelocity(glm::vec2(0.0f, 1.0f));
  engine.StepFrames(50, kStep);
  EXPECT_NEAR(copyBody->position().y, 1.0f, 1e-3f);
  EXPECT_NEAR(copyBody->position().x, 5.0f, 1e-4f);
  // The wheel has not moved at all while its copy travelled 1 unit, so the two share no state of
  // motion.
  EXPECT_EQ(wheel->position(), glm::vec2(0.0f));
}

TEST(Rigidbody2D, CollidersOnChildrenMakeOneBodyWithTheGivenMassAndCentre) {
  Engine engine;
  Physics2D::SetGravity(glm::vec2(0.0f));
  Ref<GameObject> root = engine.CreateGameObject("bike");
  // The collider comes first and the body later: the collider must move onto the body.
  Ref<GameObject> part = engine.CreateGameObject("part", root.Get());
  part->transform().SetLocalPosition(glm::vec3(2.0f, 0.0f, 0.0f));
  part->AddComponent<BoxCollider2D>();
  root->AddComponent<BoxCollider2D>();
  Ref<Rigidbody2D> body = root->AddComponent<Rigidbody2D>();
  body->SetMass(4.0f);
  // The part has no body of its own and must find the one on its parent, although its collider was
  // there first.
  EXPECT_EQ(part->GetComponent<BoxCollider2D>()->attachedRigidbody(), body);
  EXPECT_EQ(PhysicsSystem::Of(engine).BodyCount(), 1);
  // The given mass is the total for the whole body, however many colliders it has.
  EXPECT_FLOAT_EQ(body->mass(), 4.0f);
  EXPECT_NEAR(body->centerOfMass().x, 1.0f, 1e-5f);  // two equal boxes at 0 and 2

  body->SetCenterOfMass(glm::vec2(0.5f, -0.25f));
  EXPECT_EQ(body->centerOfMass(), glm::vec2(0.5f, -0.25f));
  // 8 N s on 4 kg gives the 2 m/s checked below. A push that missed the new centre would also
  // start a spin.
  body->AddForce(glm::vec2(8.0f, 0.0f), ForceMode2D::Impulse);  // through the centre: no turn
  engine.StepFrames(10, kStep);
  EXPECT_NEAR(body->velocity().x, 2.0f, 1e-4f);
  EXPECT_NEAR(body->angularVelocity(), 0.0f, 1e-3f);

  // Taking the body off leaves both colliders static where they are.
  body->SetEnabled(false);
  // Each collider now has a body of its own where one was shared before.
  EXPECT_EQ(PhysicsSystem::Of(engine).BodyCount(), 2);
  EXPECT_FALSE(part->GetComponent<BoxCollider2D>()->attachedRigidbody());
}

TEST(Rigidbody2D, KinematicMoveReachesItsTargetInOneStepAndKeepsItsVelocity) {
  Engine engine;
  Ref<Rigidbody2D> platformBody = Crate(engine, {0.0f, 0.0f}, {2.0f, 0.2f});
  platformBody->bodyType = Rigidbody2D::BodyType::Kinematic;
  engine.StepFrames(1, kStep);
  // Only sets the target; the next step carries the body there. Gravity is left on, and a
  // kinematic body is not pulled off the target by it.
  platformBody->MovePosition(glm::vec2(0.3f, 0.1f));
  engine.StepFrames(1, kStep);
  EXPECT_NEAR(platformBody->position().x, 0.3f, 1e-5f);
  EXPECT_NEAR(platformBody->position().y, 0.1f, 1e-5f);
  // Whatever speed the move needed must not stay behind, or the platform would drift on in the
  // next step.
  EXPECT_EQ(platformBody->velocity(), glm::vec2(0.0f));
}

TEST(Rigidbody2D, InsideStepsTheTransformIsExactAndBetweenStepsItIsBlended) {
  struct Watcher : Component {
    float worstGap = 0.0f;
    void FixedUpdate() override {
      auto body = GetComponent<Rigidbody2D>();
      // Keeps the largest gap seen, so one bad step among many is not lost.
      worstGap = std::max(worstGap, glm::length(glm::vec2(transform().position()) - body->position()));
    }
  };
  Engine engine;
  Physics2D::SetGravity(glm::vec2(0.0f));
  Ref<Rigidbody2D> body = Ball(engine, {0.0f, 0.0f});
  body->SetVelocity(glm::vec2(1.0f, 0.0f));
  Ref<Watcher> watcher = body->gameObject().AddComponent<Watcher>();
  for (int frame = 0; frame < 30; ++frame) {
    // Frames of 1/60 s are shorter than the 0.02 s step, so some frames run no step and drawing
    // has to blend.
    engine.Step(1.0 / 60.0);
    // Drawn between the last two steps, never ahead of the body.
    float drawn = body->transform().position().x;
    EXPECT_LE(drawn, body->position().x + 1e-6f);
    // At 1 m/s one step covers 0.02, the most the drawn position may lag.
    EXPECT_GE(drawn, body->position().x - 0.02f - 1e-6f);
  }
  EXPECT_LT(watcher->worstGap, 1e-6f);
  // 30 frames make half a second, about 0.5 units; the bound leaves room for a step not yet run.
  EXPECT_GT(body->position().x, 0.45f);

  // Without blending, the drawn position is the body's own. Two frames last 0.033 s, so at least
  // one step runs after the switch.
  body->interpolate = false;
  engine.Step(1.0 / 60.0);
  engine.Step(1.0 / 60.0);
  EXPECT_FLOAT_EQ(body->transform().position().x, body->position().x);
}

TEST(Rigidbody2D, SameSceneAndInputGiveTheSameTrajectoryStepForStep) {
  // Builds a whole world of its own on each call and hands out only the positions, so nothing
  // carries over from the first run to the second.
  auto run = [](std::vector<glm::vec2>& track) {
    Engine engine;
    std::vector<glm::vec2> hills;
    for (int i = 0; i <= 200; ++i) {
      float x = static_cast<float>(i) * 0.5f - 10.0f;
      // Two sine waves give uneven hills from x = -10 to 90, with many contacts in which a small
      // difference would grow.
      hills.emplace_back(x, 0.6f * std::sin(x * 0.7f) + 0.2f * std::sin(x * 2.3f));
    }
    Ground(engine, hills);
    std::vector<Ref<Rigidbody2D>> bodies;
    for (int i = 0; i < 6; ++i) {
      bodies.push_back(i % 2 == 0 ? Ball(engine, {-8.0f + i * 1.1f, 3.0f + i * 0.3f}, 0.3f)
                                  : Crate(engine, {-8.0f + i * 1.1f, 3.0f}, {0.5f, 0.4f}));
    }
    for (int frame = 0; frame < 300; ++frame) {
      // Pushes right for 20 frames and back more weakly for 20, so the first ball keeps changing
      // speed.
      bodies[0]->AddForce(glm::vec2(frame % 40 < 20 ? 6.0f : -2.0f, 0.0f));
      // Mixed frame lengths make the number of steps per frame vary, in the same pattern in both
      // runs.
      engine.Step(frame % 3 == 0 ? 1.0 / 30.0 : 1.0 / 60.0);
      for (auto& body : bodies) {
        track.push_back(body->position());
      }
    }
  };
  std::vector<glm::vec2> first;
  std::vector<glm::vec2> second;
  run(first);
  run(second);
  ASSERT_EQ(first.size(), second.size());
  for (std::size_t i = 0; i < first.size(); ++i) {
    // Exact on purpose: a tolerance would hide the first sample at which the runs part.
    ASSERT_EQ(first[i], second[i]) << "sample " << i;
  }
}

TEST(Rigidbody2D, BadValuesAreRefusedWithALogLineAndNothingBreaks) {
  Engine engine;
  LogCapture log;
  Ref<Rigidbody2D> body = Ball(engine, {0.0f, 0.0f});
  body->SetMass(-1.0f);
  // The refused value leaves the mass at its former 1 instead of clearing it.
  EXPECT_FLOAT_EQ(body->mass(), 1.0f);
  body->SetVelocity(glm::vec2(NAN, 0.0f));
  EXPECT_EQ(body->velocity(), glm::vec2(0.0f));
  // The bad position sits on the transform, so the body meets it only when it reads the object's
  // pose; the last check shows that it did not take it over.
  body->transform().SetPosition(glm::vec3(INFINITY, 0.0f, 0.0f));
  // Shapes Box2D would abort on: two points, a sliver, a zero circle, points on top of each other.
  Ref<GameObject> odd = engine.CreateGameObject("odd");
  odd->AddComponent<PolygonCollider2D>()->points = {{0, 0}, {1, 0}};
  odd->AddComponent<PolygonCollider2D>()->points = {{0, 0}, {1, 0}, {2, 1e-7f}};
  odd->AddComponent<CircleCollider2D>()->radius = 0.0f;
  odd->AddComponent<EdgeCollider2D>()->points = {{0, 0}, {0.001f, 0}};
  engine.StepFrames(5, kStep);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "mass must be a positive number"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "not a number"));
  // At least one line for each of the four shapes; a shape may be reported more than once.
  EXPECT_GE(log.Count("that shape is left out"), 4);
  EXPECT_TRUE(std::isfinite(body->position().x));
}

TEST(Rigidbody2D, ConcavePolygonCollidesAlongItsOutline) {
  Engine engine;
  // An L lying on its back: a ball dropped into the notch rests on the lower arm.
  Ref<GameObject> shape = engine.CreateGameObject("L");
  shape->AddComponent<PolygonCollider2D>()->points = {{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 4}, {0, 4}};
  Ref<Rigidbody2D> ball = Ball(engine, {2.5f, 5.0f}, 0.4f);
  engine.StepFrames(150, kStep);
  // The lower arm's top is y = 1, plus the radius of 0.4. A convex hull would run from (1, 4) to
  // (4, 1) and reach y = 2.5 at this x, so resting at 1.4 proves that the notch is open.
  EXPECT_NEAR(ball->position().y, 1.4f, 0.02f);
  // The first point lies in the upright arm, the second in the open space to its right.
  EXPECT_TRUE(shape->GetComponent<PolygonCollider2D>()->OverlapPoint({0.5f, 3.5f}));
  EXPECT_FALSE(shape->GetComponent<PolygonCollider2D>()->OverlapPoint({2.5f, 3.5f}));
}

}  // namespace
