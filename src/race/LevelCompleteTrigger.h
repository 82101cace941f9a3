#pragma once

// The finish line, on the level's finish trigger zone. Every entry of the player's bike (its
// collider tagged "Player" on the object carrying the BikeController) stops the music, plays the
// win sound, swings the main camera to finishCamPos in 1 s (where it then stays: the follow rig
// holds still from the first entry on), lights the finish effects, takes the controls from the
// bike and, 1 s later, opens the level-complete page and hides the on-screen controls.
//
// The scene provides finishCamPos (an object placed at the finish view) and particleEffs
// (inactive effects), and a camera tagged "MainCamera".

#include <vector>

#include "platform/core/Component.h"

namespace game {

class LevelCompleteTrigger : public platform::Component {
 public:
  inline static platform::Ref<LevelCompleteTrigger> _instance;

  platform::Ref<platform::GameObject> finishCamPos;
  std::vector<platform::Ref<platform::GameObject>> particleEffs;

  // Delayed call, 1 s after an entry.
  void ShowLevelComplete();
  void CamTween();
  void EnableParticleEffect();

  static constexpr double kPageDelayS = 1.0;
  static constexpr float kCamTweenS = 1.0f;

  void OnTriggerEnter2D(platform::Collider2D& other) override;

 protected:
  void Awake() override { _instance = this; }
  void Start() override;

 private:
  platform::Ref<platform::GameObject> mainCam;  // the main camera's object
};

}  // namespace game
