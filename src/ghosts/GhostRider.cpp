#include "ghosts/GhostRider.h"

#include <algorithm>

#include "content/bikes/BikeDesigns.h"
#include "content/bikes/GhostArt.h"
#include "platform/core/Engine.h"
#include "race/GameManager.h"

namespace game {
namespace {

constexpr float kLabelHeight = 2.3f;  // above the bike root, over the rider's helmet

int GarageIndexOf(const GhostRun& run) { return std::clamp(run.bike - 1, 0, BikeDesigns::kCount - 1); }

}  // namespace

platform::Ref<GhostRider> GhostRider::Spawn(platform::Engine& engine, std::shared_ptr<const GhostRun> run,
                                            platform::Color tint, const std::string& labelText) {
  platform::Ref<platform::GameObject> object = engine.CreateGameObject("GhostRider");
  auto rider = object->AddComponent<GhostRider>();
  rider->art = GhostArt::Build(engine, GarageIndexOf(*run), tint);
  if (!labelText.empty()) {
    platform::Ref<platform::GameObject> labelObject = engine.CreateGameObject("GhostLabel");
    labelObject->SetLayer(GhostArt::kGhostLayer);
    auto text = labelObject->AddComponent<platform::TextMesh>();
    text->text = labelText;
    text->characterSize = 0.42f;
    text->color = {1.0f, 1.0f, 1.0f, 0.9f};
    text->sortingOrder = GhostArt::kBaseOrder + 30;
    rider->label = text;
  }
  rider->run = std::move(run);
  rider->ShowAt(0);
  rider->art->SetActive(true);
  return rider;
}

void GhostRider::ShowAt(std::int64_t sinceStartUs) {
  if (!run || !art) return;
  const GhostPose pose = run->PoseAt(sinceStartUs);
  art->transform().SetPosition({pose.x, pose.y, 0.0f});
  art->transform().SetEulerAngles({0.0f, 0.0f, pose.angleDeg});
  const float ridden = run->poses.empty() ? 0.0f : pose.x - run->poses.front().x;
  GhostArt::SpinWheels(*art, GarageIndexOf(*run), ridden);
  if (label) label->transform().SetPosition({pose.x, pose.y + kLabelHeight, 0.0f});
}

void GhostRider::Update() {
  const GameManager* race = GameManager::_instance ? GameManager::_instance.Get() : nullptr;
  const std::int64_t now = engine().clock().gameUs;
  if (startUs < 0 && race != nullptr && race->isGameStarted) startUs = now;
  ShowAt(startUs < 0 ? 0 : now - startUs);
}

}  // namespace game
