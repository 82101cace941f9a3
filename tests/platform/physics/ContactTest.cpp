/*
 * Checks which contact and trigger callbacks the 2D physics delivers, to whom and in which step.
 * Each test builds a small scene and steps the engine by kStep. ContactProbe components record the
 * events they receive and can run a reaction during delivery. The later tests change the world
 * from such a reaction, change the layer filter, or alter a collider between steps. Positions
 * after the fall then show whether the bodies really collided.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsTestKit.h"

namespace {
using namespace physics_test;

TEST(Contacts, BeginOnceStayEveryStepWhileTouchingThenEnd) {
  Engine engine;
  Ref<EdgeCollider2D> ground = FlatGround(engine);
  Ref<ContactProbe> groundProbe = ground->gameObject().AddComponent<ContactProbe>();
  Ref<Rigidbody2D> ball = Ball(engine, {0.0f, 1.0f});
  Ref<ContactProbe> probe = ball->gameObject().AddComponent<ContactProbe>();
  engine.StepFrames(100, kStep);

  ASSERT_EQ(probe->Count("enter"), 1);
  // Refers into the probe's event list, which grows with further steps, so it is used only before
  // the next StepFrames.
  const ContactProbe::Event& enter = probe->events.front();
  EXPECT_EQ(enter.kind, "enter");
  EXPECT_EQ(enter.other, "ground");
  EXPECT_NEAR(enter.normal.y, 1.0f, 1e-4f);   // from the ground towards the ball
  EXPECT_GT(enter.relativeVelocity.y, 2.0f);  // the ground rushing up at the falling ball
  // Stay on every later step, one per step.
  std::uint64_t touchingSteps = Steps(engine) - enter.step;
  EXPECT_EQ(probe->Count("stay"), static_cast<int>(touchingSteps));
  // No step is skipped or doubled: event i belongs to step enter.step + i.
  for (std::size_t i = 1; i < probe->events.size(); ++i) {
    EXPECT_EQ(probe->events[i].step, enter.step + i);
  }
  EXPECT_EQ(groundProbe->Count("enter"), 1);
  EXPECT_EQ(groundProbe->events.front().other, "ball");
  // The same contact seen from the other side, so the normal points the opposite way.
  EXPECT_NEAR(groundProbe->events.front().normal.y, -1.0f, 1e-4f);

  ball->transform().SetPosition(glm::vec3(0.0f, 5.0f, 0.0f));  // lifted off
  engine.StepFrames(2, kStep);
  EXPECT_EQ(probe->Count("exit"), 1);
  EXPECT_EQ(groundProbe->Count("exit"), 1);
  EXPECT_EQ(probe->events.back().kind, "exit");
}

TEST(Contacts, ACompoundBodysContactsGoToTheColliderObjectAndTheBodyObject) {
  Engine engine;
  FlatGround(engine);
  Ref<Rigidbody2D> bike = Crate(engine, {0.0f, 1.5f}, {1.0f, 0.2f}, "bike");
  Ref<ContactProbe> bikeProbe = bike->gameObject().AddComponent<ContactProbe>();
  // A child without a Rigidbody2D of its own, so its collider belongs to the bike's body.
  Ref<GameObject> wheel = engine.CreateGameObject("wheelPart", &bike->gameObject());
  // The wheel reaches 0.6 + 0.3 = 0.9 below the body's centre, far lower than the flat box, so the
  // wheel is what lands.
  wheel->transform().SetLocalPosition(glm::vec3(0.0f, -0.6f, 0.0f));
  wheel->AddComponent<CircleCollider2D>()->radius = 0.3f;
  Ref<ContactProbe> wheelProbe = wheel->AddComponent<ContactProbe>();
  engine.StepFrames(60, kStep);
  EXPECT_EQ(wheelProbe->Count("enter"), 1);
  EXPECT_EQ(bikeProbe->Count("enter"), 1);  // once, though the body's own box touches nothing
  EXPECT_EQ(bikeProbe->events.front().other, "ground");
}

TEST(Contacts, TriggerEntryIsSeenByBothSidesWithTagsAndDoesNotStopTheBody) {
  Engine engine;
  Ref<GameObject> zone = engine.CreateGameObject("zone");
  zone->SetTag("FarView");
  // The area is 1 high around the object's position. The ball starts above it and falls all the
  // way through, which gives one enter and one exit.
  Ref<BoxCollider2D> area = zone->AddComponent<BoxCollider2D>();
  area->size = glm::vec2(4.0f, 1.0f);
  area->isTrigger = true;
  Ref<ContactProbe> zoneProbe = zone->AddComponent<ContactProbe>();
  Ref<Rigidbody2D> ball = Ball(engine, {0.0f, 3.0f}, 0.3f, "bike");
  ball->gameObject().SetTag("Player");
  Ref<ContactProbe> ballProbe = ball->gameObject().AddComponent<ContactProbe>();
  engine.StepFrames(60, kStep);

  ASSERT_EQ(zoneProbe->Count("trigger enter"), 1);
  EXPECT_EQ(zoneProbe->events[0].other, "bike");
  EXPECT_EQ(zoneProbe->events[0].otherTag, "Player");
  ASSERT_EQ(ballProbe->Count("trigger enter"), 1);
  EXPECT_EQ(ballProbe->events[0].otherTag, "FarView");
  EXPECT_EQ(ballProbe->Count("trigger exit"), 1);
  EXPECT_EQ(zoneProbe->Count("trigger exit"), 1);
  // A trigger gives no collision callbacks, neither enter nor stay.
  EXPECT_EQ(ballProbe->Count("enter") + ballProbe->Count("stay"), 0);
  EXPECT_LT(ball->position().y, -1.0f);  // fell through
}

TEST(Contacts, NoCallbacksAfterAnObjectIsSwitchedOffOrDestroyedDuringDelivery) {
  Engine engine;
  Ref<GameObject> hazard = engine.CreateGameObject("spikes");
  hazard->SetTag("Path");
  hazard->AddComponent<BoxCollider2D>()->size = glm::vec2(10.0f, 0.2f);
  Ref<ContactProbe> hazardProbe = hazard->AddComponent<ContactProbe>();
  // A second probe on the same object shows that the destroy request also silences the components
  // not yet called.
  Ref<ContactProbe> hazardSecond = hazard->AddComponent<ContactProbe>();
  // Two balls land in the same step; the hazard asks to be destroyed on its first contact.
  Ref<Rigidbody2D> left = Ball(engine, {-2.0f, 1.0f}, 0.3f, "left");
  Ref<Rigidbody2D> right = Ball(engine, {2.0f, 1.0f}, 0.3f, "right");
  Ref<ContactProbe> leftProbe = left->gameObject().AddComponent<ContactProbe>();
  Ref<ContactProbe> rightProbe = right->gameObject().AddComponent<ContactProbe>();
  int destroyCalls = 0;
  // Two contacts are waiting for the hazard. After the first it has asked to go, so the second
  // must not reach it and the count stays at 1.
  hazardProbe->react = [&](ContactProbe& self, const ContactProbe::Event&) {
    ++destroyCalls;
    self.engine().Destroy(self.gameObject());
  };
  // The left ball switches the right ball off when it lands.
  leftProbe->react = [&](ContactProbe&, const ContactProbe::Event&) { right->gameObject().SetActive(false); };
  engine.StepFrames(60, kStep);

  EXPECT_EQ(destroyCalls, 1);
  EXPECT_EQ(hazardProbe->events.size(), 1u);
  EXPECT_EQ(hazardSecond->events.size(), 0u);  // same object, asked to go before its turn
  EXPECT_FALSE(hazard);
  EXPECT_EQ(leftProbe->Count("enter"), 1);
  // The right ball landed too, but it was switched off before its turn in the delivery.
  EXPECT_EQ(rightProbe->events.size(), 0u);
}

TEST(Contacts, CallbacksMayChangeTheWorld) {
  // Box2D aborts when its world changes inside its own callbacks; ours run after the step.
  Engine engine;
  FlatGround(engine);
  Ref<Rigidbody2D> ball = Ball(engine, {0.0f, 1.0f});
  Ref<ContactProbe> probe = ball->gameObject().AddComponent<ContactProbe>();
  Ref<GameObject> spawned;
  probe->react = [&](ContactProbe& self, const ContactProbe::Event& e) {
    // Acts on the first landing only. Without this check a later enter would make another copy and
    // another crate.
    if (e.kind != "enter" || spawned.isSet()) {
      return;
    }
    // The copy is made before the radius changes below, so it keeps the old size. That is why it
    // comes to rest with its centre at 0.5 further down.
    spawned = self.engine().Instantiate(self.gameObject(), glm::vec3(3.0f, 2.0f, 0.0f), glm::quat(1, 0, 0, 0));
    self.GetComponent<CircleCollider2D>()->radius = 0.25f;
    self.GetComponent<Rigidbody2D>()->bodyType = Rigidbody2D::BodyType::Kinematic;
    Crate(self.engine(), {-3.0f, 2.0f}, {0.5f, 0.5f});
  };
  engine.StepFrames(100, kStep);
  ASSERT_TRUE(spawned);
  EXPECT_NEAR(spawned->GetComponent<Rigidbody2D>()->position().y, 0.5f, 0.02f);
  // A ray from above must meet the ball 0.25 over its centre, which proves that the radius set in
  // the callback reached the physics world.
  RaycastHit2D top = Physics2D::Raycast(glm::vec2(ball->position().x, 3.0f), glm::vec2(0.0f, -1.0f));
  EXPECT_EQ(top.collider, ball->GetComponent<Collider2D>());
  EXPECT_NEAR(top.point.y, ball->position().y + 0.25f, 1e-3f);
}

TEST(Contacts, LayersThatIgnoreEachOtherPassThrough) {
  Engine engine;
  Ref<EdgeCollider2D> ground = FlatGround(engine);
  ground->gameObject().SetLayer(9);
  Ref<Rigidbody2D> ghost = Ball(engine, {0.0f, 1.0f}, 0.5f, "ghost");
  ghost->gameObject().SetLayer(8);
  Ref<Rigidbody2D> solid = Ball(engine, {3.0f, 1.0f}, 0.5f, "solid");
  Physics2D::IgnoreLayerCollision(8, 9);
  // Asked with the layers swapped: the setting belongs to the pair, not to an order.
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(9, 8));
  engine.StepFrames(60, kStep);
  EXPECT_LT(ghost->position().y, -2.0f);
  // The solid ball is on neither ignored layer, so it rests on the ground with its centre one
  // radius, 0.5, above it.
  EXPECT_NEAR(solid->position().y, 0.5f, 0.02f);

  // Switched back on while overlapping the ground's line: the solid ball falls on, the ghost not.
  Physics2D::IgnoreLayerCollision(8, 9, false);
  ghost->SetPosition(glm::vec2(0.0f, 2.0f));
  // Clears the speed gained in the long fall, so the ghost drops afresh from a height of 2.
  ghost->SetVelocity(glm::vec2(0.0f));
  engine.StepFrames(60, kStep);
  EXPECT_NEAR(ghost->position().y, 0.5f, 0.02f);

  // An object moved to another layer is filtered again.
  solid->gameObject().SetLayer(8);
  Physics2D::IgnoreLayerCollision(8, 9);
  engine.StepFrames(60, kStep);
  EXPECT_LT(solid->position().y, -1.0f);
}

TEST(Contacts, AColliderTakenOutBetweenStepsEndsItsContactsAtTheNextStep) {
  Engine engine;
  Ref<EdgeCollider2D> ground = FlatGround(engine);
  Ref<ContactProbe> groundProbe = ground->gameObject().AddComponent<ContactProbe>();
  // The ball has a radius of 0.5, so it starts 0.1 above the ground and has settled well within
  // the 30 steps.
  Ref<Rigidbody2D> ball = Ball(engine, {0.0f, 0.6f});
  Ref<ContactProbe> ballProbe = ball->gameObject().AddComponent<ContactProbe>();
  engine.StepFrames(30, kStep);
  ASSERT_EQ(groundProbe->Count("enter"), 1);
  // Nothing is reported at this moment. The exit comes with the step that follows.
  ball->GetComponent<CircleCollider2D>()->SetEnabled(false);
  engine.StepFrames(1, kStep);
  EXPECT_EQ(groundProbe->Count("exit"), 1);
  EXPECT_EQ(ballProbe->Count("exit"), 0);  // its own collider is off

  // Resized while touching: the same contact goes on.
  ball->GetComponent<CircleCollider2D>()->SetEnabled(true);
  engine.StepFrames(30, kStep);
  // Read here and not assumed, because switching the collider back on has begun a new contact.
  int enters = groundProbe->Count("enter");
  ball->GetComponent<CircleCollider2D>()->radius = 0.55f;
  engine.StepFrames(5, kStep);
  EXPECT_EQ(groundProbe->Count("enter"), enters);
  // Still the one exit from the switching off: resizing must not look like an end followed by a
  // new beginning.
  EXPECT_EQ(groundProbe->Count("exit"), 1);
}

}  // namespace
