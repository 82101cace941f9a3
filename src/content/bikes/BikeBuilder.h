#pragma once

// Builds one garage bike from its design (BikeDesigns.h) as an inactive scene root, the way the
// race controller and the bike controller expect it (see BikeController.h):
//
//   Bike root: tag "Player", Rigidbody2D (the body), BoxCollider2D (the chassis), BikeController,
//              BikeCollisionTest, WheelJoint2D to the back wheel (first: 90 degrees), WheelJoint2D
//              to the front wheel (second: 105 degrees, the fork's rake)
//     COM           the centre of mass marker
//     BikeBody      the bike's picture (bikeBody), at the root's origin, holding the moving
//                   suspension pictures FrontSuspension and SwingArm
//     Rider         the rider's picture (bikeManChar), its BoxCollider2D the crash sensor with
//                   AiCollisionTest: the only part that touches nothing while riding, and the
//                   wreck deactivates it, so a wreck cannot start a second one
//     DummyRider    the loose rider of a wreck (own Rigidbody2D), inactive
//     coll_front_wheel, BackWheel   Rigidbody2D + CircleCollider2D (+ BikeCollisionTest so a
//                   tyre on spikes fails the level; the front one also CollisionTester2D), the
//                   picture on the first child
//     Dust          the back wheel's dust; FireTemplate: the wreck's fire, inactive
//
// Collision layers: the body on kBikeLayer, the wheels on kWheelLayer, the rider on kRiderLayer.
// None of them collides with another (or with itself), so the wreck's flying copies and the
// loose rider fly free of the bike's live bodies. Loose obstacles (kPropsLayer) meet only the
// wheels: a crate is pushed and ridden over, but can neither jam under the frame nor wreck the
// bike by landing on the rider; the ground and the hazards meet every part. IgnoreOwnCollisions
// sets this up in the physics world.

#include "content/bikes/BikeDesigns.h"
#include "platform/core/Engine.h"

namespace game {

class BikeBuilder {
 public:
  static constexpr int kBikeLayer = 9;
  static constexpr int kRiderLayer = 10;
  static constexpr int kPropsLayer = 11;
  static constexpr int kWheelLayer = 12;

  static void IgnoreOwnCollisions();

  // The bike standing on level ground at height 0 at x = 0.
  static platform::Ref<platform::GameObject> Build(platform::Engine& engine, int garageIndex);
  // Where the bike's root is placed (its hubs just above the ground at x = 0).
  static glm::vec3 StartPosition(const BikeDesign& design);
};

}  // namespace game
