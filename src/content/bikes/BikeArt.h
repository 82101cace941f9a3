#pragma once

// The drawings of a bike and its rider, from a design (BikeDesigns.h), in the bike's own frame:
// x forward, y up, the origin midway between the wheel hubs. Each part draws into its own
// renderer because it moves on its own: the wheels spin, the fork slides with the suspension,
// the swing-arm turns toward the back wheel, the rider leans.

#include <string>

#include <glm/glm.hpp>

#include "content/bikes/BikeDesigns.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/ShapeRenderer.h"

namespace game {

class BikeArt {
 public:
  // Draw order of the parts inside one bike: wheels at the back, then arm, body, fork, rider.
  static constexpr int kWheelOrder = 10;
  static constexpr int kArmOrder = 11;
  static constexpr int kBodyOrder = 12;
  static constexpr int kForkOrder = 13;
  static constexpr int kRiderOrder = 14;

  // Where the parts sit on the bike, by style.
  struct Layout {
    glm::vec2 backHub, frontHub;
    glm::vec2 swingArmPivot;
    glm::vec2 steeringHead;  // top of the fork
    glm::vec2 seat;          // where the rider sits
    glm::vec2 grips;
    glm::vec2 footPeg;
    float forkAngleDeg = 105.0f;  // the fork's axis, from the hub up
  };
  static Layout LayoutOf(const BikeDesign& design);

  // Building blocks shared by every picture of a bike (the race's bike, the garage's, a ghost):
  // a part's object, named, under parent at a local point, on layer...
  static platform::Ref<platform::GameObject> Part(platform::Engine& engine, const std::string& name,
                                                  platform::GameObject* parent, glm::vec2 at, int layer);
  // ...the renderer it draws into, at order among the bike's parts...
  static platform::Ref<platform::ShapeRenderer> Art(platform::GameObject& object, int order);
  // ...and the swing-arm's turn from its pivot toward the back hub; returns the arm's length.
  static float AimSwingArm(platform::GameObject& arm, const Layout& layout);

  // Frame, engine, tank, seat, fenders, exhaust, upper fork (moves with the body).
  static void Body(platform::ShapeRenderer& out, const BikeDesign& design);
  // Tyre, rim and spokes around the origin.
  static void Wheel(platform::ShapeRenderer& out, const BikeDesign& design, float radius);
  // The fork's sliding lower legs and the front fender, from the hub (origin) upward.
  static void Fork(platform::ShapeRenderer& out, const BikeDesign& design);
  // The swing-arm from its pivot (origin) along +x, length to the back hub.
  static void SwingArm(platform::ShapeRenderer& out, const BikeDesign& design, float length);
  // The rider seated, in the bike's frame, hips at the origin of `out`'s object.
  static void Rider(platform::ShapeRenderer& out, const BikeDesign& design);
  // The loose rider of a wreck, sprawled, centred on the origin.
  static void LooseRider(platform::ShapeRenderer& out, const BikeDesign& design);
};

}  // namespace game
