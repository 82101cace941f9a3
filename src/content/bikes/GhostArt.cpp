#include "content/bikes/GhostArt.h"

#include <cmath>
#include <string>

#include "content/bikes/BikeArt.h"
#include "platform/render/ShapeRenderer.h"

namespace game {
namespace {

using platform::GameObject;
using platform::Ref;

Ref<GameObject> Part(platform::Engine& engine, const std::string& name, GameObject* parent, glm::vec2 at) {
  Ref<GameObject> object = engine.CreateGameObject(name, parent);
  object->SetLayer(GhostArt::kGhostLayer);
  object->transform().SetLocalPosition({at, 0.0f});
  return object;
}

platform::ShapeRenderer& Art(GameObject& object, int order, platform::Color tint) {
  auto renderer = object.AddComponent<platform::ShapeRenderer>();
  renderer->sortingOrder = GhostArt::kBaseOrder + order;
  renderer->material().color = tint;
  return *renderer;
}

}  // namespace

Ref<GameObject> GhostArt::Build(platform::Engine& engine, int garageIndex, platform::Color tint) {
  const BikeDesign& d = BikeDesigns::Get(garageIndex);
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
  const glm::vec2 toHub = l.backHub - l.swingArmPivot;
  swingArm->transform().SetLocalEulerAngles({0.0f, 0.0f, glm::degrees(std::atan2(toHub.y, toHub.x))});
  BikeArt::SwingArm(Art(*swingArm, 1, tint), d, glm::length(toHub));
  Ref<GameObject> body = Part(engine, "Body", root, {0.0f, 0.0f});
  BikeArt::Body(Art(*body, 2, tint), d);
  Ref<GameObject> fork = Part(engine, "Fork", root, l.frontHub);
  BikeArt::Fork(Art(*fork, 3, tint), d);
  Ref<GameObject> rider = Part(engine, "Rider", root, l.seat);
  BikeArt::Rider(Art(*rider, 4, tint), d);
  return ghost;
}

void GhostArt::SpinWheels(GameObject& ghost, int garageIndex, float distance) {
  const BikeDesign& d = BikeDesigns::Get(garageIndex);
  const float radii[2] = {d.wheels.backRadius, d.wheels.frontRadius};
  for (int i = 0; i < 2; ++i) {
    GameObject* wheel = ghost.Child(static_cast<std::size_t>(i));
    if (wheel == nullptr || radii[i] <= 0.0f) continue;
    // Rolling forward turns a wheel clockwise.
    const float degrees = -glm::degrees(distance / radii[i]);
    wheel->transform().SetLocalEulerAngles({0.0f, 0.0f, std::fmod(degrees, 360.0f)});
  }
}

}  // namespace game
