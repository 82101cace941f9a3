/*
 * Builds a bike's boost effect as a flame object with a spark emitter under it, adds an audio
 * source to the bike, and hands these to a BoostFlame component together with the bike's
 * controller. The flame is placed from the back wheel, so the controller and its wheel must be set
 * before Add runs. The flame is left switched off, with its sparks under it.
 */
#include "scenes/BoostFlameBuilder.h"

#include "content/art/Palette.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/ShapeRenderer.h"
#include "race/BikeController.h"
#include "race/BoostFlame.h"

namespace game {
namespace {

constexpr int kFlameOrder = 15;  // over the bike and its rider

}  // namespace

void BoostFlameBuilder::Add(platform::GameObject& bike) {
  platform::Ref<BikeController> controller = bike.GetComponent<BikeController>();
  // Checked before anything is created, so a bike without a controller or back wheel stays exactly
  // as it was.
  if (!controller || !controller->backwheel) {
    return;
  }
  platform::Engine& engine = bike.engine();
  // Behind and above the back hub, where an exhaust would end; the flame points backwards.
  glm::vec3 hub = controller->backwheel->gameObject().transform().localPosition();
  platform::Ref<platform::GameObject> flame = engine.CreateGameObject("BoostFlame", &bike);
  flame->SetLayer(bike.layer());
  // The hub's local position is reused as the flame's, which holds while the wheel and the flame
  // share the bike root as parent.
  flame->transform().SetLocalPosition(hub + glm::vec3(-0.3f, 0.45f, 0.0f));
  flame->transform().SetLocalScale({1.7f, 1.7f, 1.0f});
  auto art = flame->AddComponent<platform::ShapeRenderer>();
  art->sortingOrder = kFlameOrder;
  art->AddPolygon({{0.0f, -0.16f}, {-0.55f, -0.08f}, {-1.05f, 0.0f}, {-0.55f, 0.08f}, {0.0f, 0.16f}},
                  Rgb(0xFF5A1F, 0.9f));
  art->AddPolygon({{0.0f, -0.1f}, {-0.4f, -0.05f}, {-0.7f, 0.0f}, {-0.4f, 0.05f}, {0.0f, 0.1f}}, Rgb(0xFFC23D));
  art->AddPolygon({{0.0f, -0.05f}, {-0.3f, 0.0f}, {0.0f, 0.05f}}, Rgb(0xFFF6D6));
  art->AddCircle({0.02f, 0.0f}, 0.14f, Rgb(0x3B3F52), 16);  // the pipe's end

  platform::Ref<platform::GameObject> sparks = engine.CreateGameObject("Sparks", flame.Get());
  sparks->SetLayer(bike.layer());
  // Measured inside the flame's 1.7 scale: 0.6 becomes 1.02 bike units behind the pipe.
  sparks->transform().SetLocalPosition({-0.6f, 0.0f, 0.0f});
  auto effect = sparks->AddComponent<platform::ParticleEffect>(platform::ParticleKind::Fire);
  effect->sortingOrder = kFlameOrder;
  effect->emissionRate = 80.0f;
  effect->size = 0.3f;
  flame->SetActive(false);

  auto source = bike.AddComponent<platform::AudioSource>();
  source->playOnAwake = false;
  source->volume = 0.7f;
  auto look = bike.AddComponent<BoostFlame>();
  look->bike = controller;
  look->flame = flame;
  look->sound = source;
  look->whoosh = BoostFlame::MakeWhoosh();
}

}  // namespace game
