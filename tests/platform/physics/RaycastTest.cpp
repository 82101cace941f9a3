/*
 * Checks ray and point queries against small scenes whose answers can be worked out by hand. Each
 * test builds its own Engine, places colliders and asks Physics2D through static calls, often
 * comparing the hit's object, point, normal and distance with a table of cases. Several tests
 * query without running a step, or after an edit made since the last one, so the queries
 * themselves have to take in the current scene first. Missed and refused casts both come back as a
 * hit that tests false; the log tells the two apart.
 */
#include <cmath>
#include <functional>
#include <limits>

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsTestKit.h"

namespace {
using namespace physics_test;

// No step runs in this test, so the casts must find colliders that were only just created and
// placed.
TEST(Raycast2D, ReportsTheNearestColliderWithPointNormalAndDistance) {
  Engine engine;
  Ref<EdgeCollider2D> ground = Ground(engine, {{-10.0f, 0.0f}, {0.0f, 0.0f}, {10.0f, 2.0f}});
  Ref<GameObject> box = engine.CreateGameObject("box");
  box->AddComponent<BoxCollider2D>()->size = glm::vec2(1.0f, 1.0f);
  box->transform().SetPosition(glm::vec3(-5.0f, 3.0f, 0.0f));
  Ref<Rigidbody2D> ball = Ball(engine, {3.0f, 5.0f}, 0.5f);
  ball->bodyType = Rigidbody2D::BodyType::Kinematic;
  const float slopeY = 0.2f * 5.0f;  // the chain at x = 5
  // The climbing part runs along (1, 0.2); turning that a quarter left gives (-0.2, 1), scaled
  // here to length 1.
  glm::vec2 slopeNormal = glm::normalize(glm::vec2(-0.2f, 1.0f));
  struct Case {
    const char* what;
    glm::vec2 origin;
    glm::vec2 direction;
    float distance;
    const char* collider;  // nullptr: no hit
    glm::vec2 point;
    glm::vec2 normal;
  };
  // The first direction has length 3, yet the limit counts world units: the box top at y = 3.5 is
  // 6.5 below the origin, within 20. The same path with a limit of 6 is the "too short" case. From
  // deep below, the ray starts 5 under the chain and must report the normal on its own side, hence
  // the minus sign. The unbounded ray travels 3994.5 units, which checks that an infinite limit
  // still gives a precise point.
  const Case cases[] = {
      {"box from above", {-5.0f, 10.0f}, {0.0f, -3.0f}, 20.0f, "box", {-5.0f, 3.5f}, {0.0f, 1.0f}},
      {"box from the side", {-9.0f, 3.0f}, {1.0f, 0.0f}, 20.0f, "box", {-5.5f, 3.0f}, {-1.0f, 0.0f}},
      {"ball over the ground", {3.0f, 9.0f}, {0.0f, -1.0f}, 20.0f, "ball", {3.0f, 5.5f}, {0.0f, 1.0f}},
      {"chain from above", {5.0f, 6.0f}, {0.0f, -1.0f}, 20.0f, "ground", {5.0f, slopeY}, slopeNormal},
      {"chain from deep below", {5.0f, -4.0f}, {0.0f, 1.0f}, 20.0f, "ground", {5.0f, slopeY}, -slopeNormal},
      {"too short", {-5.0f, 10.0f}, {0.0f, -1.0f}, 6.0f, nullptr, {}, {}},
      {"pointing away", {-5.0f, 10.0f}, {0.0f, 1.0f}, 20.0f, nullptr, {}, {}},
      {"unbounded, far away",
       {-4000.0f, 3.2f},
       {1.0f, 0.0f},
       std::numeric_limits<float>::infinity(),
       "box",
       {-5.5f, 3.2f},
       {-1.0f, 0.0f}},
  };
  for (const Case& c : cases) {
    RaycastHit2D hit = Physics2D::Raycast(c.origin, c.direction, c.distance);
    if (c.collider == nullptr) {
      EXPECT_FALSE(hit) << c.what;
      continue;
    }
    // Stops the test here on a miss, since the lines below read the object that was hit.
    ASSERT_TRUE(hit) << c.what;
    EXPECT_EQ(hit.gameObject()->name(), c.collider) << c.what;
    EXPECT_NEAR(hit.point.x, c.point.x, 2e-3f) << c.what;
    EXPECT_NEAR(hit.point.y, c.point.y, 2e-3f) << c.what;
    EXPECT_NEAR(hit.normal.x, c.normal.x, 1e-3f) << c.what;
    EXPECT_NEAR(hit.normal.y, c.normal.y, 1e-3f) << c.what;
    // Measured between the origin and the reported point, so a direction that is not of unit
    // length must not scale the distance.
    EXPECT_NEAR(hit.distance, glm::length(hit.point - c.origin), 2e-3f) << c.what;
  }
  // The hit carries a body only if its collider has one: the ball does, while the box hit by the
  // next cast is a bare collider.
  EXPECT_EQ(Physics2D::Raycast({3.0f, 9.0f}, {0.0f, -1.0f}).rigidbody, ball);
  EXPECT_FALSE(Physics2D::Raycast({-5.0f, 10.0f}, {0.0f, -1.0f}).rigidbody);
}

TEST(Raycast2D, AnOriginInsideAColliderReportsItAtDistanceZero) {
  Engine engine;
  Ref<EdgeCollider2D> ground = FlatGround(engine);
  Ref<GameObject> box = engine.CreateGameObject("box");
  box->AddComponent<BoxCollider2D>()->size = glm::vec2(2.0f, 2.0f);
  box->transform().SetPosition(glm::vec3(-5.0f, 5.0f, 0.0f));
  struct Case {
    const char* what;
    glm::vec2 origin;
    const char* collider;
    float distance;
  };
  // The rays point down and are 0.4 long. Starts at 0.005 and 0.9 under the chain count as inside
  // it, and a start at 1.5 does not, so the solid depth ends somewhere between the last two. The
  // start at 0.3 above is an ordinary hit, showing that distance 0 is kept for starts inside. The
  // distance in the nullptr case is not read.
  const Case cases[] = {
      {"inside a box", {-5.3f, 5.4f}, "box", 0.0f},
      {"just under the chain", {0.0f, -0.005f}, "ground", 0.0f},
      {"within the chain's solid depth", {0.0f, -0.9f}, "ground", 0.0f},
      {"deeper than the solid depth", {0.0f, -1.5f}, nullptr, 0.0f},
      {"just above the chain", {0.0f, 0.3f}, "ground", 0.3f},
  };
  for (const Case& c : cases) {
    RaycastHit2D hit = Physics2D::Raycast(c.origin, {0.0f, -1.0f}, 0.4f);
    if (c.collider == nullptr) {
      EXPECT_FALSE(hit) << c.what;
      continue;
    }
    ASSERT_TRUE(hit) << c.what;
    EXPECT_EQ(hit.gameObject()->name(), c.collider) << c.what;
    EXPECT_NEAR(hit.distance, c.distance, 1e-4f) << c.what;
    // With no surface crossed, the hit falls back on the ray itself: the point is the origin,
    // unchanged, and the normal here is the reverse of the ray's direction. Both are compared
    // exactly.
    if (c.distance == 0.0f) {
      EXPECT_EQ(hit.point, c.origin) << c.what;
      EXPECT_EQ(hit.normal, glm::vec2(0.0f, 1.0f)) << c.what;
    }
  }
  // The box covers x from -6 to -4 and y from 4 to 6, so this point lies well inside it.
  EXPECT_EQ(Physics2D::OverlapPoint({-4.5f, 4.5f}), box->GetComponent<Collider2D>());
}

TEST(Raycast2D, PointsUnderAChainWithLongRunsAndCornersFindTheNearestSegment) {
  Engine engine;
  // A long flat run, a short climb, another long run; the solid side is below.
  Ref<EdgeCollider2D> ground =
      Ground(engine, {{-60.0f, 0.0f}, {0.0f, 0.0f}, {1.0f, 1.0f}, {2.0f, 1.0f}, {60.0f, 1.0f}});
  struct Case {
    const char* what;
    glm::vec2 point;
    bool isInside;
  };
  // The climb follows y = x from (0, 0) to (1, 1), so (0.5, 0.2) is under it and (0.2, 0.5) above.
  // At x = 45 the surface is y = 1: a point at 0.5 is half a unit deep and counts, one at -0.5 is
  // 1.5 deep and does not. The points in the middle of long runs are far from any vertex, so a
  // search by nearest vertex alone would not do for them.
  const Case cases[] = {
      {"under the start of the first run", {-59.5f, -0.5f}, true},
      {"under the middle of the first run", {-30.0f, -0.5f}, true},
      {"under the climb", {0.5f, 0.2f}, true},
      {"above the climb", {0.2f, 0.5f}, false},
      {"under the second run, far from its start", {45.0f, 0.5f}, true},
      {"above the second run", {45.0f, 1.5f}, false},
      {"deeper than the solid depth", {45.0f, -0.5f}, false},
      {"beyond the chain's end", {61.0f, 0.5f}, false},
      {"beyond the chain's start", {-61.0f, -0.5f}, false},
  };
  engine.StepFrames(1, kStep);
  for (const Case& c : cases) {
    EXPECT_EQ(Physics2D::OverlapPoint(c.point).Get() == ground.Get(), c.isInside) << c.what;
  }
}

TEST(Raycast2D, AWheelRestingOnTheGroundFindsItWithItsProbe) {
  // A wheel's ground probe starts just under its lowest point, which lies under the surface of
  // the chain it rests on; it must still report that ground, on flat and sloped ground.
  for (float slopeDeg : {0.0f, 20.0f}) {
    Engine engine;
    // At 20 degrees the rise is about 0.364 per unit, and the chain passes through the origin in
    // both cases, right under the wheel.
    float rise = std::tan(glm::radians(slopeDeg));
    Ground(engine, {{-20.0f, -20.0f * rise}, {20.0f, 20.0f * rise}});
    const float radius = 0.4f;
    Ref<Rigidbody2D> wheel = Ball(engine, {0.0f, 1.0f}, radius, "wheel");
    wheel->constraints = RigidbodyConstraints2D::FreezePositionX;  // stays on the slope
    // On flat ground the centre settles near y = 0.4, so the probe starts about 0.01 under the
    // surface. On the slope it settles near 0.4 / cos(20) = 0.43, and straight below it the probe
    // starts slightly above the surface.
    engine.StepFrames(100, kStep);
    glm::vec2 up(0.0f, 1.0f);
    // Starts the probe 0.01 beyond the wheel's rim. Started inside the rim, the ray would report
    // the wheel itself at distance 0.
    float reach = radius + 0.01f;
    RaycastHit2D probe = Physics2D::Raycast(wheel->position() - up * reach, -up, reach);
    ASSERT_TRUE(probe) << slopeDeg;
    EXPECT_EQ(probe.gameObject()->name(), "ground");
    // Airborne by a hand's breadth: nothing.
    wheel->bodyType = Rigidbody2D::BodyType::Static;
    // On flat ground the probe now starts about 0.49 above the surface and reaches only 0.41, so
    // it ends short of it.
    wheel->SetPosition(wheel->position() + glm::vec2(0.0f, 0.5f));
    EXPECT_FALSE(Physics2D::Raycast(wheel->position() - up * reach, -up, reach)) << slopeDeg;
  }
}

// Along x = 0 the ray meets, from the top, the pane at y = 6.1, the zone from 4 to 2 and the
// ground at 0. The mask and the trigger setting decide which of them it stops at.
TEST(Raycast2D, TriggersAndMaskedLayersAreSkippedUnlessAsked) {
  Engine engine;
  FlatGround(engine);
  Ref<GameObject> zone = engine.CreateGameObject("zone");
  Ref<BoxCollider2D> area = zone->AddComponent<BoxCollider2D>();
  area->size = glm::vec2(2.0f, 2.0f);
  area->isTrigger = true;
  zone->transform().SetPosition(glm::vec3(0.0f, 3.0f, 0.0f));
  Ref<GameObject> pane = engine.CreateGameObject("pane");
  pane->AddComponent<BoxCollider2D>()->size = glm::vec2(2.0f, 0.2f);
  pane->transform().SetPosition(glm::vec3(0.0f, 6.0f, 0.0f));
  pane->SetLayer(5);

  // A layer mask has one bit for each layer; this clears only bit 5, the pane's layer.
  const int allButFive = ~(1 << 5);
  EXPECT_EQ(Physics2D::Raycast({0.0f, 10.0f}, {0.0f, -1.0f}).gameObject()->name(), "pane");
  EXPECT_EQ(Physics2D::Raycast({0.0f, 10.0f}, {0.0f, -1.0f}, 20.0f, allButFive).gameObject()->name(), "ground");
  // Starts in the middle of the zone, so a skipped trigger must not count as a start inside a
  // collider either.
  EXPECT_EQ(Physics2D::Raycast({0.0f, 3.0f}, {0.0f, -1.0f}, 20.0f, allButFive).gameObject()->name(), "ground");
  // From here on triggers are hit: the same two rays now stop at the zone, the second at distance
  // 0 because it starts inside.
  Physics2D::SetQueriesHitTriggers(true);
  EXPECT_EQ(Physics2D::Raycast({0.0f, 10.0f}, {0.0f, -1.0f}, 20.0f, allButFive).gameObject()->name(), "zone");
  EXPECT_EQ(Physics2D::Raycast({0.0f, 3.0f}, {0.0f, -1.0f}, 20.0f, allButFive).distance, 0.0f);
}

TEST(Raycast2D, PointQueriesAnswerAlikeInASmallAndACrowdedWorld) {
  // A small world asks every collider, a crowded one its tree: the answers must not differ.
  for (std::size_t crowd : {std::size_t{0}, PhysicsSystem::kAskEveryColliderUpTo + 1}) {
    Engine engine;
    FlatGround(engine);
    Ref<GameObject> box = engine.CreateGameObject("box");
    box->AddComponent<BoxCollider2D>()->size = glm::vec2(2.0f, 2.0f);
    box->transform().SetPosition(glm::vec3(0.0f, 5.0f, 0.0f));
    // The ball covers x from 0.7 to 1.7 at this height and the box ends at 1, so 0.9 lies in both
    // and 1.5 in the ball alone. Where both match, the older box is the expected answer.
    Ball(engine, {1.2f, 5.0f}, 0.5f);  // newer than the box, overlapping its right edge
    Ref<GameObject> zone = engine.CreateGameObject("zone");
    Ref<BoxCollider2D> trigger = zone->AddComponent<BoxCollider2D>();
    trigger->isTrigger = true;
    zone->transform().SetPosition(glm::vec3(5.0f, 5.0f, 0.0f));
    Ref<GameObject> off = engine.CreateGameObject("off");
    off->AddComponent<BoxCollider2D>()->SetEnabled(false);
    off->transform().SetPosition(glm::vec3(8.0f, 5.0f, 0.0f));
    Ref<Rigidbody2D> mover = Crate(engine, {-8.0f, 2.0f}, {1.0f, 1.0f}, "mover");
    // Keeps gravity from moving it during the single step, so its old place is exactly (-8, 2).
    mover->bodyType = Rigidbody2D::BodyType::Kinematic;
    // The fillers stand from x = 100 on at y = 50, far from the queries below. They only raise the
    // collider count past the limit that decides how a query searches.
    for (std::size_t i = 0; i < crowd; ++i) {
      Ref<GameObject> filler = engine.CreateGameObject("filler");
      filler->AddComponent<BoxCollider2D>();
      filler->transform().SetPosition(glm::vec3(100.0f + 3.0f * static_cast<float>(i), 50.0f, 0.0f));
    }
    engine.StepFrames(1, kStep);
    mover->transform().SetPosition(glm::vec3(-8.0f, 8.0f, 0.0f));  // not yet carried into the world
    struct Case {
      const char* what;
      glm::vec2 point;
      const char* collider;  // nullptr: none
    };
    // The last two cases need the move made after the step: the new place must answer and the old
    // one must be empty, whichever way the search is done.
    const Case cases[] = {
        {"in the box only", {-0.5f, 5.0f}, "box"},
        {"in the box and the newer ball", {0.9f, 5.0f}, "box"},
        {"in the ball only", {1.5f, 5.0f}, "ball"},
        {"in a trigger", {5.0f, 5.0f}, nullptr},
        {"in a switched-off collider", {8.0f, 5.0f}, nullptr},
        {"under the ground's surface", {0.0f, -0.5f}, "ground"},
        {"in the air", {3.0f, 9.0f}, nullptr},
        {"where a moved body is now", {-8.0f, 8.0f}, "mover"},
        {"where it was", {-8.0f, 2.0f}, nullptr},
    };
    for (const Case& c : cases) {
      Ref<Collider2D> found = Physics2D::OverlapPoint(c.point);
      if (c.collider == nullptr) {
        EXPECT_FALSE(found) << c.what << ", " << crowd << " more colliders";
      } else {
        ASSERT_TRUE(found) << c.what << ", " << crowd << " more colliders";
        EXPECT_EQ(found->gameObject().name(), c.collider) << c.what << ", " << crowd << " more colliders";
      }
    }
    // Starts where box and ball overlap: a cast must choose the same collider as the point query
    // does.
    EXPECT_EQ(Physics2D::Raycast({0.9f, 5.0f}, {1.0f, 0.0f}).gameObject(), box.Get()) << crowd;
  }
}

// Compares the call that takes an array of rays with single casts over the same scene, field by
// field and without tolerance.
TEST(Raycast2D, SeveralRaysCastTogetherHitWhatEachCastAloneHits) {
  Engine engine;
  Ground(engine, {{-10.0f, 0.0f}, {0.0f, 0.0f}, {10.0f, 2.0f}});
  Ref<GameObject> box = engine.CreateGameObject("box");
  box->AddComponent<BoxCollider2D>()->size = glm::vec2(1.0f, 1.0f);
  Ball(engine, {3.0f, 5.0f}, 0.5f);
  engine.StepFrames(1, kStep);
  box->transform().SetPosition(glm::vec3(-5.0f, 3.0f, 0.0f));  // moved since the step: both must see it
  const Physics2D::Ray2D rays[] = {
      {{-5.0f, 10.0f}, {0.0f, -3.0f}, 20.0f},  // the box
      {{3.0f, 9.0f}, {0.0f, -1.0f}},           // the ball, unbounded
      {{0.0f, 0.0f}, {0.0f, 0.0f}, 5.0f},      // no direction: nothing, and a warning
      {{5.0f, 6.0f}, {0.0f, -1.0f}, 20.0f},    // the slope
      {{-5.0f, 10.0f}, {0.0f, 1.0f}, 20.0f},   // away from everything
      {{-5.2f, 3.1f}, {1.0f, 0.0f}, 1.0f},     // from inside the box
  };
  // One slot for each ray, filled in the order of the rays.
  RaycastHit2D together[std::size(rays)];
  Physics2D::Raycast(rays, together);
  for (std::size_t i = 0; i < std::size(rays); ++i) {
    RaycastHit2D alone = Physics2D::Raycast(rays[i].origin, rays[i].direction, rays[i].distance);
    EXPECT_EQ(together[i].collider, alone.collider) << "ray " << i;
    EXPECT_EQ(together[i].point, alone.point) << "ray " << i;
    EXPECT_EQ(together[i].normal, alone.normal) << "ray " << i;
    EXPECT_EQ(together[i].distance, alone.distance) << "ray " << i;
    EXPECT_EQ(together[i].fraction, alone.fraction) << "ray " << i;
  }
  EXPECT_EQ(together[0].gameObject(), box.Get());
  // A ray without direction leaves its own slot empty and does not spoil the others.
  EXPECT_FALSE(together[2]);

  // Starts capturing only now, so the warnings already caused by the ray without direction are not
  // counted.
  LogCapture log;
  RaycastHit2D tooFew[1];
  // Six rays with room for one result: the whole call is refused with a single log line. The first
  // slot stays empty although its ray would hit the box.
  Physics2D::Raycast(rays, tooFew);
  EXPECT_FALSE(tooFew[0]);
  EXPECT_EQ(log.Count("2D ray casts"), 1);
}

TEST(Raycast2D, AQueryRightAfterAnotherSeesEveryEditMadeBetweenThem) {
  // The second of two queries in a row may skip the transform checks only when nothing moved.
  struct Case {
    const char* what;
    // Receives all three objects so that every case shares one signature; an edit leaves the ones
    // it does not need unnamed.
    std::function<void(GameObject& parent, GameObject& box, GameObject& elsewhere)> edit;
  };
  // Each edit takes the box from (0, 5) to (6, 5) by a different route. Under the other parent it
  // keeps its local position (0, 5), and that parent stands at x = 6. The offset case changes no
  // transform at all, so watching transforms alone would miss it.
  const Case cases[] = {
      {"the box moved",
       [](GameObject&, GameObject& box, GameObject&) { box.transform().SetPosition(glm::vec3(6.0f, 5.0f, 0.0f)); }},
      {"its parent moved", [](GameObject& parent, GameObject&,
                              GameObject&) { parent.transform().SetPosition(glm::vec3(6.0f, 0.0f, 0.0f)); }},
      {"put under a parent elsewhere",
       [](GameObject&, GameObject& box, GameObject& elsewhere) { box.SetParent(&elsewhere, false); }},
      {"its collider's offset changed",
       [](GameObject&, GameObject& box, GameObject&) {
         box.GetComponent<BoxCollider2D>()->offset = glm::vec2(6.0f, 0.0f);
       }},
  };
  for (const Case& c : cases) {
    Engine engine;
    Ref<GameObject> parent = engine.CreateGameObject("parent");
    Ref<GameObject> elsewhere = engine.CreateGameObject("elsewhere");
    elsewhere->transform().SetPosition(glm::vec3(6.0f, 0.0f, 0.0f));
    Ref<GameObject> box = engine.CreateGameObject("box");
    box->SetParent(parent.Get(), false);
    box->transform().SetLocalPosition(glm::vec3(0.0f, 5.0f, 0.0f));
    box->AddComponent<BoxCollider2D>();
    engine.StepFrames(1, kStep);
    // These two queries come right before the edit, so the next one is a query that directly
    // follows others, with no step in between.
    ASSERT_TRUE(Physics2D::OverlapPoint({0.0f, 5.0f})) << c.what;
    ASSERT_FALSE(Physics2D::OverlapPoint({6.0f, 5.0f})) << c.what;
    c.edit(*parent, *box, *elsewhere);
    // The old place must be empty as well; finding the box only at its new place could hide a
    // stale copy.
    EXPECT_FALSE(Physics2D::OverlapPoint({0.0f, 5.0f})) << c.what;
    EXPECT_EQ(Physics2D::Raycast({6.0f, 9.0f}, {0.0f, -1.0f}, 10.0f).gameObject(), box.Get()) << c.what;
  }
  // Switching a collider off and on moves nothing, yet the queries on either side of it must
  // differ.
  Engine engine;
  Ref<GameObject> box = engine.CreateGameObject("box");
  Ref<BoxCollider2D> shape = box->AddComponent<BoxCollider2D>();
  shape->SetEnabled(false);
  EXPECT_FALSE(Physics2D::OverlapPoint({0.0f, 0.0f}));
  shape->SetEnabled(true);
  EXPECT_TRUE(Physics2D::OverlapPoint({0.0f, 0.0f}).Get() == shape.Get());
}

TEST(Raycast2D, SeesEditsMadeSinceTheLastStepAndRefusesBadInput) {
  Engine engine;
  Ref<GameObject> box = engine.CreateGameObject("box");
  Ref<BoxCollider2D> shape = box->AddComponent<BoxCollider2D>();
  // Size and position are both set after the collider was added and no step follows. The box then
  // covers x from 8 to 12, so a ray from the origin meets it at 8.
  shape->size = glm::vec2(4.0f, 4.0f);
  box->transform().SetPosition(glm::vec3(10.0f, 0.0f, 0.0f));
  RaycastHit2D hit = Physics2D::Raycast({0.0f, 0.0f}, {1.0f, 0.0f});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit.distance, 8.0f, 1e-4f);

  LogCapture log;
  // A zero direction, an origin that is not a number and a negative length are each refused with
  // an empty hit and one log line.
  EXPECT_FALSE(Physics2D::Raycast({0.0f, 0.0f}, {0.0f, 0.0f}));
  EXPECT_FALSE(Physics2D::Raycast({NAN, 0.0f}, {1.0f, 0.0f}));
  EXPECT_FALSE(Physics2D::Raycast({0.0f, 0.0f}, {1.0f, 0.0f}, -1.0f));
  EXPECT_EQ(log.Count("2D ray cast"), 3);
}

}  // namespace
