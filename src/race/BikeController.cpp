#include "race/BikeController.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/WheelJoint2D.h"
#include "platform/time/Time.h"
#include "race/GameManager.h"
#include "race/SmoothFollow.h"

namespace game {

using platform::Log;

namespace {

constexpr float kRadToDeg = 57.29578f;
constexpr float kProbeMargin = 0.01f;
constexpr float kLeanPushFactor = 1500.0f;
constexpr float kSlowSpeed = 0.2f;  // at or below it, a forward lean sets the spin on the ground
constexpr float kFrontWheelLeanTorque = -500.0f;
constexpr float kBackWheelAirTorque = -100.0f;

bool IsLifted(const platform::Touch& touch) {
  return touch.phase == platform::TouchPhase::Ended || touch.phase == platform::TouchPhase::Canceled;
}

std::string FloatText(float value) {
  char buffer[32];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

}  // namespace

void BikeController::Start() {
  enableControlls = false;
  body = GetComponent<platform::Rigidbody2D>();
  if (!body) {
    Log::Error("bike '" + name() + "': no Rigidbody2D on the bike's root object");
  } else if (COM) {
    glm::vec3 com = COM->transform().localPosition();
    body->SetCenterOfMass(glm::vec2(com.x, com.y));
  }
  if (dirtParticleEffect) {
    dirtParticleEffect->SetActive(false);
  }
  needCharAnimation = false;
  if (dummyChar) {
    dummyRest = dummyChar->parent();
    dummyRestPosition = dummyChar->transform().localPosition();
    dummyRestRotation = dummyChar->transform().localRotation();
  }

  if (controltype == controlType::PLAYER) {
    platform::Ref<platform::GameObject> controls = engine().LoadPrefab("UICamera(Controls)");
    if (controls) {
      platform::Ref<platform::GameObject> copy = engine().Instantiate(*controls);
      UICamera = copy->GetComponentInChildren<platform::Camera>(true);
      if (!UICamera) {
        Log::Error("bike '" + name() + "': the controls have no camera");
      }
    }
  }
  instance = this;

  platform::Ref<platform::CircleCollider2D> wheel =
      frontwheel ? frontwheel->gameObject().GetComponent<platform::CircleCollider2D>() : nullptr;
  if (wheel) {
    wheelradius = wheel->radius;
  } else {
    Log::Error("bike '" + name() + "': no circle collider on the front wheel");
  }

  auto joints = gameObject().GetComponents<platform::WheelJoint2D>();
  const float angles[] = {90.0f, 105.0f};
  for (std::size_t i = 0; i < joints.size() && i < 2; ++i) {
    platform::JointSuspension2D suspension = joints[i]->suspension();
    suspension.angle = angles[i];
    joints[i]->SetSuspension(suspension);
  }
  if (joints.size() < 2) {
    Log::Warning("bike '" + name() + "': expected two wheel joints, found " + std::to_string(joints.size()));
  }
}

void BikeController::Update() {
  if (blastEff) {
    BlastMotion();
  }
}

void BikeController::FixedUpdate() {
  GameManager* race = GameManager::_instance ? GameManager::_instance.Get() : nullptr;
  if (race == nullptr || !race->isGameStarted) {
    _horizontal = 0.0f;
    _vertical = 0.0f;
    return;
  }
  if (!enableControlls) {
    StartCoroutine("FreezPlayer", FreezPlayer(0.6f));
    return;
  }
  if (!body || !frontwheel || !backwheel) {
    return;
  }

  ProbeGround();
  glm::vec2 wheelBase = frontwheel->position() - backwheel->position();
  if (glm::dot(wheelBase, wheelBase) > 0.0f) {
    BikeDirection = glm::normalize(wheelBase);
  }
  angvel = _horizontal * -kLeanRate;  // the lean input as it stood before this step's touches
  // The input layer reports a press to exactly one physics step.
  if (platform::Input::GetKeyDown(platform::KeyCode::LeftShift)) {
    SetBoosterForce();
  }
  if (controltype != controlType::PLAYER) {
    return;
  }

  ReadTouches();

  if (rayHit_back && angvel >= 0.0f) {
    ApplyTorqueBike(speed);
    if (dirtParticleEffect) {
      dirtParticleEffect->SetActive(true);
    }
  }
  if (!rayHit_back && dirtParticleEffect) {
    dirtParticleEffect->SetActive(false);
  }
  Lean();
  if (!rayHit_back) {
    backwheel->AddTorque(_vertical * kBackWheelAirTorque);
  }
  UpdateVisuals();
  if (Speed_txt) {
    Speed_txt->text = "Speed : " + FloatText(body->velocity().x);
  }
  glm::vec2 velocity = body->velocity();
  if (velocity.x >= kMaxForwardSpeed) {
    body->SetVelocity(glm::vec2(kMaxForwardSpeed, velocity.y));
  }
}

void BikeController::ProbeGround() {
  // The bike's up axis from the body itself: inside a step it is exact, the transform may be
  // drawn between steps.
  float angleRad = glm::radians(body->rotation());
  glm::vec2 up(-std::sin(angleRad), std::cos(angleRad));
  float reach = wheelradius + kProbeMargin;
  const glm::vec2 backAt = backwheel->position();
  const platform::Physics2D::Ray2D rays[] = {{frontwheel->position() - up * reach, -up, reach},
                                             {backAt - up * reach, -up, reach}};
  platform::RaycastHit2D hits[2];
  platform::Physics2D::Raycast(rays, hits);  // one sync of the world for both
  rayHit_front = hits[0];
  // The back probe starts where the wheel is once the world is synced: when that sync moved it (its
  // object was moved), cast again from there.
  rayHit_back = backwheel->position() == backAt
                    ? hits[1]
                    : platform::Physics2D::Raycast(backwheel->position() - up * reach, -up, reach);
}

void BikeController::ReadTouches() {
  // A lifted finger is still listed, ended, for the rest of the frame of its release; the steps
  // of that frame must see it gone, or the bike drives a step after the player let go.
  const std::vector<platform::Touch>& listed = platform::Input::touches();
  const bool keysRelease = platform::InputSystem::Of(engine()).keysRelease();
  bool isAnyHeld = false;
  bool isFingerOn = false;
  bool isVerticalHeld = false;
  bool isHorizontalHeld = false;
  for (const platform::Touch& touch : listed) {
    if (IsLifted(touch)) {
      continue;
    }
    isAnyHeld = true;
    isFingerOn = isFingerOn || !touch.isVirtual;
    if (!UICamera) {
      continue;
    }
    platform::Ray ray = UICamera->ScreenPointToRay(touch.position);
    if (!platform::Physics::Raycast(ray, hit) || hit.gameObject() == nullptr) {
      continue;
    }
    const std::string& control = hit.gameObject()->name();
    if (control == "ForwardInput") {
      _vertical = std::min(_vertical + touchValue, 1.0f);
    } else if (control == "BackwardInput") {
      _vertical = std::max(_vertical - touchValue, -1.0f);
    } else if (control == "LeftLean") {
      _horizontal = std::max(_horizontal - touchValue, -1.0f);
    } else if (control == "RightLean") {
      _horizontal = std::min(_horizontal + touchValue, 1.0f);
    } else {
      continue;
    }
    bool isVertical = control == "ForwardInput" || control == "BackwardInput";
    (isVertical ? isVerticalHeld : isHorizontalHeld) = true;
    (isVertical ? isVerticalByKey : isHorizontalByKey) = touch.isVirtual;
  }
  if (!isAnyHeld) {
    // No touch left: a finger's input drops at once; a key's, when keys let go, falls back.
    _vertical = keysRelease && isVerticalByKey ? FallBack(_vertical) : 0.0f;
    _horizontal = keysRelease && isHorizontalByKey ? FallBack(_horizontal) : 0.0f;
    return;
  }
  // While a finger stays on the screen nothing falls back, whatever the keys do.
  if (keysRelease && !isFingerOn) {
    if (!isVerticalHeld) {
      _vertical = FallBack(_vertical);
    }
    if (!isHorizontalHeld) {
      _horizontal = FallBack(_horizontal);
    }
  }
}

float BikeController::FallBack(float value) const {
  float next = value > 0.0f ? std::max(value - touchValue, 0.0f) : std::min(value + touchValue, 0.0f);
  // Five steps of 0.2 leave a rounding crumb, not 0.
  return std::abs(next) < 1e-4f ? 0.0f : next;
}

void BikeController::Lean() {
  if (angvel > 0.0f) {
    body->SetAngularVelocity(angvel);
  } else if (angvel < 0.0f) {
    if (!rayHit_front) {
      body->SetAngularVelocity(angvel);
    }
    bool isSlow = body->velocity().x <= kSlowSpeed;
    if (rayHit_back) {
      ApplyTorqueBike(static_cast<int>(kLeanPushFactor));
      if (isSlow) {
        body->SetAngularVelocity(angvel);
      }
      frontwheel->AddTorque(_vertical * kFrontWheelLeanTorque);
    } else if (isSlow) {
      body->SetAngularVelocity(angvel);
    }
  }
}

void BikeController::UpdateVisuals() {
  if (FSuspension) {
    FSuspension->transform().SetPosition(frontwheel->transform().position());
  }
  if (BWheelRod) {
    platform::Transform& rod = BWheelRod->transform();
    glm::vec3 d = backwheel->transform().position() - rod.position();
    glm::vec3 euler = rod.eulerAngles();
    euler.z = std::atan2(d.y, d.x) * kRadToDeg;
    rod.SetEulerAngles(euler);
  }
}

void BikeController::ApplyTorqueBike(int force) {
  if (!body) {
    return;
  }
  float vx = body->velocity().x;
  if (vx >= -kMaxReverseSpeed && vx <= kMaxForwardSpeed) {
    body->AddForce(BikeDirection * _vertical * static_cast<float>(force));
  }
}

void BikeController::SetBoosterForce() {
  if (Isbooster) {
    return;
  }
  StartCoroutine("AddBForce", AddBForce());
  Log::Info("bike '" + name() + "': boost");
}

platform::Routine BikeController::AddBForce() {
  for (int step = 0; step < kBoostSteps; ++step) {
    if (rayHit_back && body) {
      body->AddForce(BikeDirection * BoostSpeed);
      Isbooster = true;
    }
    co_await platform::WaitForSeconds(0.01);
  }
  Isbooster = false;
}

void BikeController::OnTriggerEnter2D(platform::Collider2D& other) {
  Log::Info("bike entered " + other.gameObject().name());
}

void BikeController::SetMeshActive(const platform::Ref<platform::Rigidbody2D>& wheel, bool active) {
  if (!wheel) {
    return;
  }
  if (platform::GameObject* mesh = wheel->gameObject().Child(0)) {
    mesh->SetActive(active);
  }
}

void BikeController::DestroyBike() {
  if (!body || !bikeBody || !frontwheel || !backwheel) {
    Log::Error("bike '" + name() + "': cannot wreck, body or wheels missing");
    return;
  }
  if (isWreckUnderWay) {
    // A second set of pieces would replace the references to the first, which then never go.
    Log::Info("bike '" + name() + "': already wrecked, crash ignored");
    return;
  }
  isWreckUnderWay = true;
  ++wrecks;
  platform::Engine& world = engine();
  const glm::quat none(1.0f, 0.0f, 0.0f, 0.0f);
  glm::vec2 b2 = body->position();
  glm::vec3 b(b2.x, b2.y, transform().position().z);

  platform::Ref<platform::GameObject> fire;
  if (fireEffect) {
    fire = world.Instantiate(*fireEffect, b, none);
    fire->SetActive(true);
  } else {
    Log::Warning("bike '" + name() + "': no fire effect for the wreck");
  }

  bikeDestroyPos = bikeBody->transform().position();
  blastEff = true;

  instantiatedBikeBody = world.Instantiate(*bikeBody, b, none);
  instantiatedBikeBody->transform().SetLocalRotation(platform::Transform::FromEulerDegrees(glm::vec3(0, 180, 0)));
  wheel1 = world.Instantiate(frontwheel->gameObject(), b, frontwheel->transform().rotation());
  wheel2 = world.Instantiate(backwheel->gameObject(), b, backwheel->transform().rotation());
  wheel1rb2D = wheel1->GetComponent<platform::Rigidbody2D>();
  wheel2rb2D = wheel2->GetComponent<platform::Rigidbody2D>();
  if (wheel1rb2D) {
    wheel1rb2D->SetMass(1.0f);
  }
  if (wheel2rb2D) {
    wheel2rb2D->SetMass(1.0f);
  }

  smoothfolow = world.FindObjectOfType<SmoothFollow>();
  if (smoothfolow) {
    smoothfolow->playerBike = instantiatedBikeBody;
  } else {
    Log::Warning("bike '" + name() + "': no follow camera for the wreck");
  }

  instantiatedBikeBody->AddComponent<platform::Rigidbody2D>();
  instantiatedBikeBody->AddComponent<platform::BoxCollider2D>()->size = glm::vec2(0.1f, 0.1f);
  if (fire) {
    fire->SetParent(instantiatedBikeBody.Get(), false);
    fire->transform().SetLocalPosition(glm::vec3(0.0f));
  }

  bikeBody->SetActive(false);
  SetMeshActive(frontwheel, false);
  SetMeshActive(backwheel, false);
  if (bikeManChar) {
    bikeManChar->SetActive(false);
  }
  if (dummyChar) {
    PlaceLooseRider();
    dummyChar->SetActive(true);
    dummyChar->SetParent(nullptr, true);
  }
  if (dirtParticleEffect) {
    dirtParticleEffect->SetActive(false);
  }
  Invoke("RemoveBlastEff", &BikeController::RemoveBlastEff, 0.5);
}

void BikeController::BlastMotion() {
  // Forces every frame, so the push grows with the frame rate.
  if (wheel1rb2D) {
    wheel1rb2D->AddForce(glm::vec2(10.0f, -20.0f));
  }
  if (wheel2rb2D) {
    wheel2rb2D->AddForce(glm::vec2(10.0f, 10.0f));
  }
  if (instantiatedBikeBody) {
    if (auto wreck = instantiatedBikeBody->GetComponent<platform::Rigidbody2D>()) {
      wreck->AddForce(glm::vec2(10.0f, 1.0f));
    }
    instantiatedBikeBody->transform().Rotate(transform().forward() * 350.0f * platform::Time::deltaTime(),
                                             platform::Space::Self);
  }
}

void BikeController::RemoveBlastEff() {
  blastEff = false;
  Invoke("EnableResettingImg", &BikeController::EnableResettingImg, 2.0);
}

void BikeController::EnableResettingImg() { Invoke("ResetBike", &BikeController::ResetBike, 2.0); }

void BikeController::PlaceLooseRider() {
  // After the first wreck the loose rider stays where it fell; a later wreck throws it from the
  // bike again, from where it sat before the first, at rest like the first time.
  if (!dummyRest || dummyChar->parent() == dummyRest.Get()) {
    return;
  }
  dummyChar->SetParent(dummyRest.Get(), false);
  dummyChar->transform().SetLocalPosition(dummyRestPosition);
  dummyChar->transform().SetLocalRotation(dummyRestRotation);
  for (auto& part : dummyChar->GetComponentsInChildren<platform::Rigidbody2D>(true)) {
    part->SetVelocity(glm::vec2(0.0f));
    part->SetAngularVelocity(0.0f);
  }
}

void BikeController::ResetBike() {
  isWreckUnderWay = false;
  if (bikeBody) {
    bikeBody->SetActive(true);
  }
  SetMeshActive(frontwheel, true);
  SetMeshActive(backwheel, true);
  if (bikeManChar) {
    bikeManChar->SetActive(true);
  }
  if (dummyChar) {
    dummyChar->SetActive(false);
  }
  if (dirtParticleEffect) {
    dirtParticleEffect->SetActive(true);
  }

  transform().SetPosition(bikeDestroyPos);
  transform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));

  if (smoothfolow) {
    smoothfolow->playerBike = &gameObject();
  }
  if (wheel1) {
    engine().Destroy(*wheel1, 0.01);
  }
  if (wheel2) {
    engine().Destroy(*wheel2, 0.01);
  }
  if (instantiatedBikeBody) {
    engine().Destroy(*instantiatedBikeBody, 0.01);
  }
}

void BikeController::SetUpright() {
  if (!body) {
    transform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    return;
  }
  // A move of the bike since the last step (the reset after a wreck, or any other deliberate
  // move) must reach the body before its centre of mass is read below.
  platform::Physics2D::SyncTransforms();
  // Through the body, so that its centre of mass reads the upright pose at once.
  float centreX = body->worldCenterOfMass().x;
  body->SetRotation(0.0f);
  if (!isFreez) {
    return;
  }
  // The routines started on the steps before the lock keep setting the bike upright until about
  // 1.4 s. The lock holds the centre of mass, which a turn about the root's origin carries
  // sideways: put it back where it stood before the turn. The lock then holds the bike where it
  // is now, wherever it was last put, and not where it first locked.
  body->SetPosition(body->position() + glm::vec2(centreX - body->worldCenterOfMass().x, 0.0f));
}

platform::Routine BikeController::FreezPlayer(float delay) {
  if (isFreez) {
    co_return;
  }
  co_await platform::WaitForSeconds(delay);
  SetUpright();
  co_await platform::WaitForSeconds(0.1);
  SetUpright();
  if (body) {
    body->constraints = platform::RigidbodyConstraints2D::FreezePositionX;
  }
  isFreez = true;
}

}  // namespace game
