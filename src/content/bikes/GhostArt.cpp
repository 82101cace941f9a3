/*
 * Assembles a tinted picture of a garage bike from the same BikeArt shapes and layout the design
 * describes. Each part is a child of one inactive root on the ghost layer, and its draw order
 * rises from the wheels (1) through swing-arm, body and fork to the rider (5). The returned
 * GhostLook carries the root together with the wheels and their radii.
 */
#include "content/bikes/GhostArt.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/bikes/BikeArt.h"
#include "platform/render/ShapeRenderer.h"

namespace game {
namespace {

using platform::GameObject;
using platform::Ref;

Ref<GameObject> Part(platform::Engine& engine, const std::string& name, GameObject* parent, glm::vec2 at) {
  return BikeArt::Part(engine, name, parent, at, GhostArt::kGhostLayer);
}

platform::ShapeRenderer& Art(GameObject& object, int order, platform::Color tint) {
  Ref<platform::ShapeRenderer> renderer = BikeArt::Art(object, GhostArt::kBaseOrder + order);
  renderer->material().color = tint;
  return *renderer;
}

}  // namespace

GhostLook GhostArt::Build(platform::Engine& engine, int bike, platform::Color tint) {
  // Clamped here because Get would send a number that is too high to the first bike: bike 7
  // becomes index 4, the last bike, rather than the Scout.
  const BikeDesign& d = BikeDesigns::Get(std::clamp(bike - 1, 0, BikeDesigns::kCount - 1));
  const BikeArt::Layout l = BikeArt::LayoutOf(d);
  Ref<GameObject> ghost = engine.CreateGameObject("Ghost_" + std::string(d.name));
  ghost->SetActive(false);
  ghost->SetLayer(kGhostLayer);
  GameObject* root = ghost.Get();

  Ref<GameObject> back = Part(engine, "BackWheel", root, l.backHub);
  BikeArt::Wheel(Art(*back, 0, tint), d, d.wheels.backRadius);
  Ref<GameObject> front = Part(engine, "FrontWheel", root, l.frontHub);
  BikeArt::Wheel(Art(*front, 0, tint), d, d.wheels.frontRadius);

  Ref<GameObject> swingArm = Part(engine, "SwingArm", root, l.swingArmPivot);
  const float armLength = BikeArt::AimSwingArm(*swingArm, l);
  BikeArt::SwingArm(Art(*swingArm, 1, tint), d, armLength);
  Ref<GameObject> body = Part(engine, "Body", root, {0.0f, 0.0f});
  BikeArt::Body(Art(*body, 2, tint), d);
  Ref<GameObject> fork = Part(engine, "Fork", root, l.frontHub);
  BikeArt::Fork(Art(*fork, 3, tint), d);
  Ref<GameObject> rider = Part(engine, "Rider", root, l.seat);
  BikeArt::Rider(Art(*rider, 4, tint), d);
  GhostLook look;
  look.art = ghost;
  // Back wheel first, in the same order as the radii below, so that each radius belongs to its
  // wheel.
  look.wheels = {back, front};
  look.wheelRadii = {d.wheels.backRadius, d.wheels.frontRadius};
  return look;
}

}  // namespace game
