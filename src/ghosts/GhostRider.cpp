/*
 * Builds a ghost from a recorded run and poses it from the elapsed time alone. Spawn fills in the
 * component and shows the first pose; after that Update measures the time since the race began and
 * passes it to ShowAt, which places art, wheels and label. ShowAt adds nothing up between calls,
 * so skipped frames cause no drift.
 */
#include "ghosts/GhostRider.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "race/GameManager.h"

namespace game {
namespace {

constexpr float kLabelHeight = 2.3f;  // above the bike root, over the rider's helmet
constexpr int kGhostLayer = 13;       // drawn by the world cameras, met by no collider
constexpr int kLabelOrder = 31;

}  // namespace

platform::Ref<GhostRider> GhostRider::Spawn(platform::Engine& engine, std::shared_ptr<const GhostRun> run,
                                            const GhostLookMaker& makeLook, platform::Color tint,
                                            const std::string& labelText) {
  platform::Ref<platform::GameObject> object = engine.CreateGameObject("GhostRider");
  auto rider = object->AddComponent<GhostRider>();
  // With a look maker given, run must not be null, because its bike number is read here.
  GhostLook look = makeLook ? makeLook(engine, run->bike, tint) : GhostLook{};
  if (!look.art) look.art = engine.CreateGameObject("GhostArt");
  rider->art = look.art;
  rider->wheels = look.wheels;
  rider->wheelRadii = look.wheelRadii;
  if (!labelText.empty()) {
    platform::Ref<platform::GameObject> labelObject = engine.CreateGameObject("GhostLabel");
    labelObject->SetLayer(kGhostLayer);
    auto text = labelObject->AddComponent<platform::TextMesh>();
    text->text = labelText;
    text->characterSize = 0.42f;
    text->color = {1.0f, 1.0f, 1.0f, 0.9f};
    text->sortingOrder = kLabelOrder;
    rider->label = text;
  }
  rider->run = std::move(run);
  rider->ShowAt(0);
  // Activated only once posed, so art handed over inactive does not show up in the wrong place.
  rider->art->SetActive(true);
  return rider;
}

void GhostRider::ShowAt(std::int64_t sinceStartUs) {
  if (!run || !art) return;
  const GhostPose pose = run->PoseAt(sinceStartUs);
  art->transform().SetPosition({pose.x, pose.y, 0.0f});
  art->transform().SetEulerAngles({0.0f, 0.0f, pose.angleDeg});
  const float ridden = run->poses.empty() ? 0.0f : pose.x - run->poses.front().x;
  for (std::size_t i = 0; i < wheels.size(); ++i) {
    // A radius left at its default of zero would divide by zero below.
    if (!wheels[i] || wheelRadii[i] <= 0.0f) continue;
    // Rolling forward turns a wheel clockwise.
    const float degrees = -glm::degrees(ridden / wheelRadii[i]);
    // Riding 1 unit on a 0.5 radius is 2 radians, about -114.6 degrees.
    wheels[i]->transform().SetLocalEulerAngles({0.0f, 0.0f, std::fmod(degrees, 360.0f)});
  }
  if (label) label->transform().SetPosition({pose.x, pose.y + kLabelHeight, 0.0f});
}

void GhostRider::Update() {
  const GameManager* race = GameManager::_instance ? GameManager::_instance.Get() : nullptr;
  const std::int64_t now = engine().clock().gameUs;
  // Taken once, so the ghost keeps going even if isGameStarted later turns false.
  if (startUs < 0 && race != nullptr && race->isGameStarted) startUs = now;
  ShowAt(startUs < 0 ? 0 : now - startUs);
}

}  // namespace game
