#pragma once

// The bike: each physics step it probes the ground under both wheels, reads the touches on the
// four on-screen controls, pushes the body along the line from the back wheel to the front wheel
// to drive, sets the body's spin to lean, caps the forward speed and runs the booster. It also
// wrecks the bike (the visible parts fly apart and come back 4.5 s later where the bike crashed)
// and freezes it upright after the finish.
//
// What the scene must provide, on the bike's root object (a scene root, inactive until the race
// controller picks it):
// - a Rigidbody2D (the body) and, in this order, two WheelJoint2D to the front and back wheel;
//   the first joint gets a suspension angle of 90 degrees, the second 105;
// - frontwheel and backwheel: Rigidbody2D with a CircleCollider2D on the same object, the wheel's
//   picture on its first child; the front wheel's object named "coll_front_wheel" if it carries
//   CollisionTester2D;
// - COM (a child whose local x and y become the centre of mass), FSuspension, BWheelRod,
//   bikeBody (the visible body, a child), bikeManChar (the rider), dummyChar (a loose rider with
//   its own Rigidbody2D, inactive), dirtParticleEffect, fireEffect (an inactive template);
// - for the player's bike, a prefab "UICamera(Controls)" registered with the engine: a camera on
//   its root with four children carrying 3D colliders, named "ForwardInput", "BackwardInput",
//   "LeftLean" and "RightLean".
// Nothing below the wheels may be part of the bike: the ground probes would report it. The wreck
// copies the body and the wheels (with their layers) at the bike's place while the hidden bike
// stays live: put the bike's parts on a layer that ignores itself, or the copies shove the bike.

#include <string>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/time/Routine.h"
#include "platform/ui/Text.h"

namespace game {

class SmoothFollow;

class BikeController : public platform::Component {
 public:
  // NOLINTNEXTLINE(readability-identifier-naming): the design's name
  enum class controlType : int { PLAYER = 0 };

  // Set by every bike when it starts; with one bike per race, the player's bike.
  inline static platform::Ref<BikeController> instance;

  bool enableControlls = false;
  controlType controltype = controlType::PLAYER;
  platform::Ref<platform::Rigidbody2D> frontwheel;
  platform::Ref<platform::Rigidbody2D> backwheel;
  platform::Ref<platform::GameObject> FSuspension;
  platform::Ref<platform::GameObject> BWheelRod;
  platform::Ref<platform::GameObject> COM;
  platform::Ref<platform::Camera> UICamera;
  float _horizontal = 0.0f;  // lean input: -1 back ... 1 forward
  platform::Ref<platform::GameObject> dirtParticleEffect;
  bool needCharAnimation = false;
  platform::Ref<platform::Text> Speed_txt;
  float BoostSpeed = 1500.0f;

  platform::Ref<platform::GameObject> bikeBody;
  platform::Ref<platform::GameObject> bikeManChar;
  platform::Ref<platform::GameObject> dummyChar;
  platform::Ref<platform::GameObject> fireEffect;

  // Drive push along the bike, skipped outside the window of -15 ... 18 units per second.
  void ApplyTorqueBike(int force);
  // Starts a boost unless one is under way.
  void SetBoosterForce();
  // Up to 200 boost pushes in the frame cycle, 0.01 s apart, each only while the back wheel is
  // grounded.
  platform::Routine AddBForce();

  // Wreck: called by the crash sensor on the static instance; ignored while a wreck is under way
  // (until ResetBike).
  void DestroyBike();
  void RemoveBlastEff();
  void EnableResettingImg();
  void ResetBike();
  // Sets the bike upright after delay seconds and again 0.1 s later, then locks its x.
  platform::Routine FreezPlayer(float delay);

  // Read-outs for the HUD and tests.
  float vertical() const { return _vertical; }
  bool isBoosting() const { return Isbooster; }
  bool isBlasting() const { return blastEff; }
  bool isFrozen() const { return isFreez; }
  // From the crash until the reset: the hidden bike still rides, but it neither finishes the
  // level nor switches the camera (a crash always costs time).
  bool isWrecked() const { return isWreckUnderWay; }
  int wreckCount() const { return wrecks; }
  // The hazard that failed the level, for reports ("" until one does).
  const std::string& hazardTouched() const { return hazardName; }
  void NoteHazard(const std::string& name) { hazardName = name; }
  bool isFrontGrounded() const { return static_cast<bool>(rayHit_front); }
  bool isBackGrounded() const { return static_cast<bool>(rayHit_back); }
  platform::Ref<platform::GameObject> wreckBody() const { return instantiatedBikeBody; }

  static constexpr float kMaxForwardSpeed = 18.0f;
  static constexpr float kMaxReverseSpeed = 15.0f;
  static constexpr float kLeanRate = 120.0f;  // degrees per second
  static constexpr int kBoostSteps = 200;

 protected:
  void Start() override;
  void Update() override;
  void FixedUpdate() override;

 public:
  void OnTriggerEnter2D(platform::Collider2D& other) override;

 private:
  void ProbeGround();
  // Touches on the controls raise the inputs by touchValue a step. With fingers, the inputs stand
  // while any finger stays and clear when none is left. An input last raised by a key's touch
  // (InputSystem::keysRelease) falls back by touchValue a step once no touch holds its control.
  void ReadTouches();
  float FallBack(float value) const;
  void Lean();
  void UpdateVisuals();
  void BlastMotion();
  void PlaceLooseRider();
  // Upright; once x is locked, without carrying the centre of mass sideways.
  void SetUpright();
  static void SetMeshActive(const platform::Ref<platform::Rigidbody2D>& wheel, bool active);

  int speed = 1500;
  platform::Ref<platform::Rigidbody2D> body;
  float _vertical = 0.0f;  // throttle: -1 reverse/brake ... 1 full
  glm::vec2 BikeDirection{1.0f, 0.0f};
  platform::RaycastHit hit;
  float angvel = 0.0f;
  float wheelradius = 0.0f;
  platform::RaycastHit2D rayHit_front;
  platform::RaycastHit2D rayHit_back;
  float touchValue = 0.2f;
  bool Isbooster = false;
  bool isVerticalByKey = false;  // the last touch that raised the input was a key's
  bool isHorizontalByKey = false;

  glm::vec3 bikeDestroyPos{0.0f};
  platform::Ref<platform::GameObject> instantiatedBikeBody;
  platform::Ref<platform::GameObject> wheel1;
  platform::Ref<platform::GameObject> wheel2;
  platform::Ref<platform::Rigidbody2D> wheel1rb2D;
  platform::Ref<platform::Rigidbody2D> wheel2rb2D;
  platform::Ref<SmoothFollow> smoothfolow;
  bool blastEff = false;
  bool isFreez = false;
  bool isWreckUnderWay = false;  // from DestroyBike until ResetBike
  int wrecks = 0;                // wrecks started this race
  std::string hazardName;
  platform::Ref<platform::GameObject> dummyRest;  // the loose rider's parent on the bike
  glm::vec3 dummyRestPosition{0.0f};
  glm::quat dummyRestRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace game
