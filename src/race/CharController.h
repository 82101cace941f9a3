#pragma once

// The rider's pose, through the animator's integer "CharPoseNo", on the rider model next to its
// Animator. Pose requests take effect only while the live bike asks for rider animation.

#include "platform/core/Component.h"
#include "platform/render/Animator.h"

namespace game {

class CharController : public platform::Component {
 public:
  inline static platform::Ref<CharController> obj;

  int currentPose = 0;

  void LeanNormal();
  void LeanForward();
  void LeanBackWard();
  void RidePose();
  void ResetAnim();
  // A random pose of 0, 1 or 2 every 3 s, for as long as the rider exists.
  void Randomanim();

  static constexpr const char* kPoseParameter = "CharPoseNo";

 protected:
  void Start() override;

 private:
  void SetPose(int pose);
  void RequestPose(int pose);

  platform::Ref<platform::Animator> anim;
};

}  // namespace game
