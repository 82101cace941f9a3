#pragma once

// The race camera rig. After every frame's updates the rig sits at a fixed offset from the
// followed object; its camera (myCam, a child of the rig) glides in the rig's local space between
// the default view (its start position), a far view and a close-up. Once the finish line has
// moved the camera to its finish view, the rig holds still until the scene changes. The rig also
// holds the three weather effects a level may switch on.
//
// The scene provides myCam (a child of this object, tagged "MainCamera"), its start position, and
// snowEffect, fallingLeavesEffect and rainEffect (inactive). Offsets and glide rate are editor
// values.

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/render/Camera.h"
#include "race/CamViews.h"

namespace game {

class SmoothFollow : public platform::Component {
 public:
  inline static platform::Ref<SmoothFollow> instance;

  platform::Ref<platform::GameObject> playerBike;  // followed object: the bike or its wreck
  float z_offSet = 5.0f;                           // toward -z from the followed object
  float y_offSet = 5.0f;                           // above the followed object
  platform::Ref<platform::Camera> myCam;
  platform::Ref<platform::GameObject> snowEffect;
  platform::Ref<platform::GameObject> fallingLeavesEffect;
  platform::Ref<platform::GameObject> rainEffect;
  float timeInterval = 5.0f;  // glide rate: fraction of the remaining distance per second
  CamViews cameraViews = CamViews::defaultView;
  bool setPlyaerBike = false;

  // Delayed call: begins following the race controller's live bike.
  void SetPlayerBike();
  // The finish line's camera move has taken over: from now until the scene changes the rig
  // neither follows nor glides, so the camera stays at the finish view it is moved to.
  void HoldView() { isHoldingView = true; }

  static constexpr float kFarViewZ = -30.0f;

 protected:
  void Awake() override { instance = this; }
  void Start() override;
  void Update() override;
  void LateUpdate() override;

 private:
  glm::vec3 originalPos{0.0f};
  glm::vec3 zoomInPos{0.0f};
  glm::vec3 zoomOutPos{0.0f};
  glm::vec3 currentPos{0.0f};
  bool isHoldingView = false;
};

}  // namespace game
