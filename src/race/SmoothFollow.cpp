/*
 * Moves the race camera in two layers: LateUpdate places the rig by the bike, and Update glides
 * the child camera inside the rig toward the view chosen in cameraViews. Following begins only
 * once the delayed SetPlayerBike has run, and isHoldingView stops both layers.
 */
#include "race/SmoothFollow.h"

#include <algorithm>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/time/Time.h"
#include "race/GameManager.h"

namespace game {

namespace {

platform::Ref<platform::GameObject> LiveBike() {
  return GameManager::_instance ? GameManager::_instance->currentPlayerBike : nullptr;
}

}  // namespace

void SmoothFollow::Start() {
  cameraViews = CamViews::defaultView;
  Invoke("SetPlayerBike", &SmoothFollow::SetPlayerBike, 0.1);
  // The race may not have chosen its bike yet; SetPlayerBike takes it again.
  playerBike = LiveBike();
  if (myCam) {
    glm::vec3 start = myCam->transform().localPosition();
    originalPos = start;
    // The close-up sits at the rig's own x and z, keeping only the camera's starting height.
    zoomInPos = glm::vec3(0.0f, start.y, 0.0f);
    zoomOutPos = glm::vec3(start.x, start.y, kFarViewZ);
  }
}

void SmoothFollow::SetPlayerBike() {
  setPlyaerBike = true;
  playerBike = LiveBike();
}

void SmoothFollow::LateUpdate() {
  if (isHoldingView || !setPlyaerBike || !playerBike) {
    return;
  }
  glm::vec3 p = playerBike->transform().position();
  // With the default offsets, a bike at (10, 2, 0) puts the rig at (10, 7, -5).
  transform().SetPosition(glm::vec3(p.x, p.y + y_offSet, p.z - z_offSet));
}

void SmoothFollow::Update() {
  if (isHoldingView || !myCam) {
    return;
  }
  platform::Transform& cam = myCam->transform();
  currentPos = cam.localPosition();
  // At rate 5 and a 0.02 s frame the camera covers a tenth of the remaining way, so it slows as it
  // nears. The clamp stops a frame longer than 0.2 s from overshooting.
  float fraction = std::clamp(timeInterval * platform::Time::deltaTime(), 0.0f, 1.0f);
  glm::vec3 target = originalPos;
  switch (cameraViews) {
    case CamViews::farView:
      target = zoomOutPos;
      platform::Log::Info("camera: far view toward z " + std::to_string(zoomOutPos.z));
      break;
    case CamViews::closeUpView: target = zoomInPos; break;
    case CamViews::defaultView: target = originalPos; break;
  }
  cam.SetLocalPosition(glm::mix(currentPos, target, fraction));
}

}  // namespace game
