/*
 * Sends pose numbers to the rider's animator. The named poses pass through RequestPose, which
 * drops them unless the live bike wants rider animation, while the random cycle calls SetPose
 * directly and so ignores that switch.
 */
#include "race/CharController.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "race/BikeController.h"

namespace game {

void CharController::Start() {
  anim = GetComponent<platform::Animator>();
  obj = this;
}

void CharController::SetPose(int pose) {
  if (anim) {
    anim->SetInteger(kPoseParameter, pose);
  }
  // Recorded even without an animator, so it tells the last pose set, not one shown.
  currentPose = pose;
}

void CharController::RequestPose(int pose) {
  if (BikeController::instance && BikeController::instance->needCharAnimation) {
    SetPose(pose);
  }
}

void CharController::LeanNormal() { RequestPose(0); }
void CharController::LeanForward() { RequestPose(1); }
void CharController::LeanBackWard() { RequestPose(2); }
void CharController::RidePose() { RequestPose(3); }
void CharController::ResetAnim() { RequestPose(-1); }

void CharController::Randomanim() {
  SetPose(platform::Random::Range(0, 3));
  Invoke("Randomanim", &CharController::Randomanim, 3.0);
}

}  // namespace game
