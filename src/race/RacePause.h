#pragma once

// The race's pause: P or the gamepad's Start toggles it, the application's pause (the window
// losing focus, the phone's pause) opens it, and the back key opens it when the back key has no
// meaning of its own then. While paused, game time stands (time scale 0), the sounds that were
// playing are paused and the on-screen controls are put away (held keys would press the page
// through them); resuming gives all three back. Not while a result page or the loading overlay
// is up. Restart and menu resume first, so the next scene starts with time running.
// The restart key (input.restart) restarts at once, from the race or this page.
//
// What the scene must provide: pausePage (inactive), on an overlay canvas above the race's pages.

#include <functional>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"

namespace game {

class RacePause : public platform::Component {
 public:
  inline static platform::Ref<RacePause> _instance;
  // True when the back key has its own meaning now (the exit page of the ad layer, when its
  // conditions hold); the pause page then leaves the back key alone. Unset: no other meaning.
  inline static std::function<bool()> backKeyHasOwnMeaning;

  platform::Ref<platform::GameObject> pausePage;

  bool isPaused() const { return paused; }
  bool CanPause() const;
  void Pause();
  void Resume();
  void RestartRace();
  void GoToMenu();

 protected:
  void Awake() override { _instance = this; }
  void Update() override;
  void OnApplicationPause(bool isAppPaused) override;
  void OnDestroy() override;

 private:
  bool paused = false;
  std::uint64_t changedFrame = 0;  // a page closing on a key must not reopen on the same key
  float timeScaleBefore = 1.0f;
  std::vector<platform::Ref<platform::AudioSource>> pausedSources;
  platform::Ref<platform::GameObject> hiddenControls;
};

}  // namespace game
