/*
 * Turns the player's bike crossing the finish zone into the end of the race. The entry handler
 * does the immediate work in one go: sound, camera move, effects and loss of control, while the
 * result page is left to a delayed call. CamTween relies on the camera object that Start has
 * cached. No state records an entry, so a second one runs the whole sequence again.
 */
#include "race/LevelCompleteTrigger.h"

#include "audio/AudioClipManager.h"
#include "audio/BGSoundManager.h"
#include "audio/SceneSounds.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/tween/iTween.h"
#include "race/BikeController.h"
#include "race/GameManager.h"
#include "race/SmoothFollow.h"

namespace game {

using platform::Log;

void LevelCompleteTrigger::Start() {
  platform::Ref<platform::Camera> cam = platform::Camera::main();
  if (!cam && GameManager::_instance) {
    cam = GameManager::_instance->mainCam;  // the race camera, should it be switched off now
  }
  if (cam) {
    mainCam = &cam->gameObject();
  } else {
    Log::Warning("finish line: no main camera");
  }
}

void LevelCompleteTrigger::OnTriggerEnter2D(platform::Collider2D& other) {
  platform::GameObject& entering = other.gameObject();
  if (!entering.CompareTag("Player")) {
    return;
  }
  if (auto music = BGSoundManager::Instance()) {
    music->StopPlaying();
  }
  if (auto sounds = AudioClipManager::Instance()) {
    sounds->Play(SceneSounds::kWonSlot);
  }
  Invoke("ShowLevelComplete", &LevelCompleteTrigger::ShowLevelComplete, kPageDelayS);
  CamTween();
  EnableParticleEffect();
  if (auto bike = entering.GetComponent<BikeController>()) {
    // RaceMonitor watches this flag on the current bike and ends the race as complete when it goes
    // false, so the race time stops around here and not a second later with the page.
    bike->enableControlls = false;
  } else {
    Log::Warning("finish line: '" + entering.name() + "' is tagged Player but carries no bike controller");
  }
}

void LevelCompleteTrigger::CamTween() {
  // Without a camera or a finish view HoldView is not reached either, so the follow rig keeps
  // following the bike.
  if (!mainCam || !finishCamPos) {
    return;
  }
  platform::TweenArgs args;
  args.vector = finishCamPos->transform().position();
  args.duration = kCamTweenS;
  args.delay = 0.0f;
  args.easeType = platform::EaseType::linear;
  platform::iTween::MoveTo(*mainCam, args);
  // The follow rig would carry the camera along with the bike (or a wreck thrown across the
  // line) and glide it back to its default place behind the bike once the move ends.
  if (SmoothFollow::instance) {
    SmoothFollow::instance->HoldView();
  }
}

void LevelCompleteTrigger::EnableParticleEffect() {
  for (auto& effect : particleEffs) {
    if (effect) {
      effect->SetActive(true);
    }
  }
}

void LevelCompleteTrigger::ShowLevelComplete() {
  GameManager* race = GameManager::_instance ? GameManager::_instance.Get() : nullptr;
  if (race != nullptr && race->levelCompletePage) {
    race->levelCompletePage->SetActive(true);
  } else {
    Log::Warning("finish line: no level-complete page");
  }
  platform::Ref<BikeController> bike;
  // The race's current bike comes first; the static instance is used only when that gives no
  // controller.
  if (race != nullptr && race->currentPlayerBike) {
    bike = race->currentPlayerBike->GetComponent<BikeController>();
  }
  if (!bike) {
    bike = BikeController::instance;
  }
  if (bike && bike->UICamera) {
    bike->UICamera->gameObject().SetActive(false);
  }
}

}  // namespace game
