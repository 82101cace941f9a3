#include "content/bikes/BikeBuilder.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/bikes/BikeArt.h"
#include "content/bikes/RiderLean.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/WheelJoint2D.h"
#include "platform/render/Animator.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/ShapeRenderer.h"
#include "race/AiCollisionTest.h"
#include "race/BikeCollisionTest.h"
#include "race/BikeController.h"
#include "race/CharController.h"
#include "race/CollisionTester2D.h"

namespace game {
namespace {

using platform::GameObject;
using platform::Ref;

// Below the wheels' order of 10, so dust shows behind the bike; the fire's 20 is above the rider's
// 14, so flames cover everything.
constexpr int kDustOrder = 9;
constexpr int kFireOrder = 20;

// Every part starts on the bike's layer; the wheels and the rider change theirs right after. The
// loose rider keeps it, and so falls under the same collision rules as the body.
Ref<GameObject> Part(platform::Engine& engine, const std::string& name, GameObject* parent, glm::vec2 at) {
  return BikeArt::Part(engine, name, parent, at, BikeBuilder::kBikeLayer);
}

// Makes one wheel as a body of its own, with the picture on a child so that it turns with the
// body. Collider and drawn tyre share one radius, so the tyre appears to touch what it rolls on.
// Returns the body because the joint and the controller both need it.
Ref<platform::Rigidbody2D> Wheel(platform::Engine& engine, const std::string& name, GameObject* bike,
                                 const BikeDesign& d, glm::vec2 hub, float radius) {
  Ref<GameObject> wheel = Part(engine, name, bike, hub);
  wheel->SetLayer(BikeBuilder::kWheelLayer);
  auto body = wheel->AddComponent<platform::Rigidbody2D>();
  body->SetMass(d.wheels.mass);
  body->angularDrag = 0.1f;
  auto circle = wheel->AddComponent<platform::CircleCollider2D>();
  circle->radius = radius;
  circle->friction = d.wheels.grip;
  circle->bounciness = d.wheels.bounce;
  // A tyre on spikes fails the level just as the body would.
  wheel->AddComponent<BikeCollisionTest>();
  Ref<GameObject> mesh = Part(engine, "Mesh", wheel.Get(), {0.0f, 0.0f});
  BikeArt::Wheel(*BikeArt::Art(*mesh, BikeArt::kWheelOrder), d, radius);
  return body;
}

}  // namespace

void BikeBuilder::IgnoreOwnCollisions() {
  // The double loop covers all nine pairs, including each layer with itself. That matters for the
  // loose rider, which shares the body's layer. Props are ignored by body and rider only; adding
  // the wheels there would let the bike pass through crates.
  const int own[] = {kBikeLayer, kWheelLayer, kRiderLayer};
  for (int a : own) {
    for (int b : own) platform::Physics2D::IgnoreLayerCollision(a, b, true);
  }
  platform::Physics2D::IgnoreLayerCollision(kBikeLayer, kPropsLayer, true);
  platform::Physics2D::IgnoreLayerCollision(kRiderLayer, kPropsLayer, true);
}

glm::vec3 BikeBuilder::StartPosition(const BikeDesign& design) {
  return {0.0f, std::max(design.wheels.frontRadius, design.wheels.backRadius) + 0.06f, 0.0f};
}

Ref<GameObject> BikeBuilder::Build(platform::Engine& engine, int garageIndex) {
  const BikeDesign& d = BikeDesigns::Get(garageIndex);
  const BikeArt::Layout l = BikeArt::LayoutOf(d);

  Ref<GameObject> bike = engine.CreateGameObject("Bike" + std::to_string(garageIndex + 1) + "_" + std::string(d.name));
  bike->SetActive(false);
  bike->SetLayer(kBikeLayer);
  bike->SetTag("Player");
  bike->transform().SetPosition(StartPosition(d));

  auto body = bike->AddComponent<platform::Rigidbody2D>();
  body->SetMass(d.chassis.mass);
  body->angularDrag = d.chassis.angularDrag;
  // The chassis: between the wheels, clear of the ground below the hubs. Its top falls away in
  // front of the rider and it is slippery, so a crate that lands on the tank slides off instead of
  // riding along until a jump throws it at the rider.
  auto chassis = bike->AddComponent<platform::PolygonCollider2D>();
  const float half = d.chassis.bodyLength * 0.4f;
  const float low = 0.5f - d.chassis.bodyHeight * 0.5f;
  const float high = 0.5f + d.chassis.bodyHeight * 0.5f;
  chassis->points = {{-half, low}, {half, low}, {half, low + 0.1f}, {0.0f, high}, {-half, high}};
  chassis->friction = 0.1f;

  GameObject* root = bike.Get();
  Ref<GameObject> com = Part(engine, "COM", root, d.chassis.centreOfMass);

  // The suspension pictures sit under the body's picture, so the wreck hides them with it and
  // the flying copy of the body takes them along.
  Ref<GameObject> bodyArt = Part(engine, "BikeBody", root, {0.0f, 0.0f});
  BikeArt::Body(*BikeArt::Art(*bodyArt, BikeArt::kBodyOrder), d);

  Ref<GameObject> swingArm = Part(engine, "SwingArm", bodyArt.Get(), l.swingArmPivot);
  const float armLength = BikeArt::AimSwingArm(*swingArm, l);
  BikeArt::SwingArm(*BikeArt::Art(*swingArm, BikeArt::kArmOrder), d, armLength);

  Ref<GameObject> fork = Part(engine, "FrontSuspension", bodyArt.Get(), l.frontHub);
  BikeArt::Fork(*BikeArt::Art(*fork, BikeArt::kForkOrder), d);

  // The rider: picture on a child that leans, crash sensor on the rider object itself.
  Ref<GameObject> rider = Part(engine, "Rider", root, l.seat);
  rider->SetLayer(kRiderLayer);
  auto sensor = rider->AddComponent<platform::BoxCollider2D>();
  sensor->size = {0.45f, 0.95f};
  sensor->offset = {0.15f, 0.55f};
  // A blade or spikes to the rider fail the level like they do to the bike; otherwise the reset
  // would put the bike back into the hazard it crashed on, to crash again and again. Before the
  // crash sensor: the wreck it starts switches the rider off, and a switched-off part hears no more.
  rider->AddComponent<BikeCollisionTest>();
  rider->AddComponent<AiCollisionTest>();
  rider->AddComponent<platform::Animator>();
  rider->AddComponent<CharController>();
  Ref<GameObject> pose = Part(engine, "Pose", rider.Get(), {0.0f, 0.0f});
  BikeArt::Rider(*BikeArt::Art(*pose, BikeArt::kRiderOrder), d);

  Ref<GameObject> dummy = Part(engine, "DummyRider", root, l.seat + glm::vec2(0.1f, 0.45f));
  auto dummyBody = dummy->AddComponent<platform::Rigidbody2D>();
  dummyBody->SetMass(12.0f);
  dummyBody->angularDrag = 0.3f;
  auto dummyBox = dummy->AddComponent<platform::BoxCollider2D>();
  dummyBox->size = {1.1f, 0.45f};
  dummyBox->friction = 0.8f;
  BikeArt::LooseRider(*BikeArt::Art(*dummy, BikeArt::kRiderOrder), d);
  dummy->SetActive(false);

  auto back = Wheel(engine, "BackWheel", root, d, l.backHub, d.wheels.backRadius);
  auto front = Wheel(engine, "coll_front_wheel", root, d, l.frontHub, d.wheels.frontRadius);
  front->gameObject().AddComponent<CollisionTester2D>();

  // Component order matters: the controller gives the first joint 90 degrees, the second 105.
  auto backJoint = bike->AddComponent<platform::WheelJoint2D>();
  backJoint->connectedBody = back;
  backJoint->anchor = l.backHub;
  backJoint->SetSuspension({d.suspension.back.damping, d.suspension.back.frequency, 90.0f});
  auto frontJoint = bike->AddComponent<platform::WheelJoint2D>();
  frontJoint->connectedBody = front;
  frontJoint->anchor = l.frontHub;
  frontJoint->SetSuspension({d.suspension.front.damping, d.suspension.front.frequency, 105.0f});

  Ref<GameObject> dust = Part(engine, "Dust", root, l.backHub + glm::vec2(-0.1f, -d.wheels.backRadius + 0.08f));
  auto dustEffect = dust->AddComponent<platform::ParticleEffect>(platform::ParticleKind::Dust);
  dustEffect->sortingOrder = kDustOrder;
  dustEffect->seed = static_cast<std::uint32_t>(garageIndex) + 11u;

  Ref<GameObject> fire = Part(engine, "FireTemplate", root, {0.0f, 0.3f});
  auto fireEffect = fire->AddComponent<platform::ParticleEffect>(platform::ParticleKind::Fire);
  fireEffect->sortingOrder = kFireOrder;
  fireEffect->emissionRate = 90.0f;
  fireEffect->size = 0.45f;
  fire->SetActive(false);

  auto controller = bike->AddComponent<BikeController>();
  controller->controltype = BikeController::controlType::PLAYER;
  controller->frontwheel = front;
  controller->backwheel = back;
  controller->FSuspension = fork;
  controller->BWheelRod = swingArm;
  controller->COM = com;
  controller->dirtParticleEffect = dust;
  controller->bikeBody = bodyArt;
  controller->bikeManChar = rider;
  controller->dummyChar = dummy;
  controller->fireEffect = fire;
  controller->BoostSpeed = d.boostSpeed;
  bike->AddComponent<BikeCollisionTest>();

  auto lean = rider->AddComponent<RiderLean>();
  lean->bike = controller;
  lean->pose = pose;
  return bike;
}

}  // namespace game
