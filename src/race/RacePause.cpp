/*
 * Freezes and releases the race by setting the time scale to 0 and back. Pause records what it
 * changed, namely the time scale, the sources it paused and the controls it hid, and Resume undoes
 * exactly that. Leaving for a restart or the menu goes through Resume first, so the next scene
 * does not start frozen. Update maps the keys and the pad to these calls.
 */
#include "race/RacePause.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/time/Time.h"
#include "platform/ui/FocusNavigator.h"
#include "race/BikeController.h"
#include "race/GameManager.h"

namespace game {

using platform::Log;

namespace {

bool IsUp(const platform::Ref<platform::GameObject>& page) { return page && page->activeInHierarchy(); }

}  // namespace

bool RacePause::CanPause() const {
  GameManager* race = GameManager::_instance ? GameManager::_instance.Get() : nullptr;
  if (!pausePage || race == nullptr) {
    return false;
  }
  // A result page or the loading overlay rules out a pause, whichever input asks for it.
  return !IsUp(race->levelCompletePage) && !IsUp(race->levelFailedPage) && !IsUp(race->loading);
}

void RacePause::Pause() {
  // A second call while paused must stop here, or it would replace the record of paused sources
  // and hidden controls with an empty one.
  if (paused || !CanPause()) {
    return;
  }
  paused = true;
  changedFrame = platform::Time::frameCount();
  // If time already stands still, 1 is saved instead of 0; otherwise Resume would leave the race
  // frozen.
  timeScaleBefore = platform::Time::timeScale() > 0.0f ? platform::Time::timeScale() : 1.0f;
  platform::Time::SetTimeScale(0.0f);
  pausedSources.clear();
  for (const platform::Ref<platform::AudioSource>& source : engine().FindObjectsOfType<platform::AudioSource>()) {
    // Only sources playing now are recorded, so Resume does not touch those that were already
    // silent.
    if (source && source->isPlaying()) {
      source->Pause();
      pausedSources.push_back(source);
    }
  }
  hiddenControls = nullptr;
  if (BikeController::instance && BikeController::instance->UICamera) {
    platform::GameObject& controls = BikeController::instance->UICamera->gameObject();
    // Controls that were already off are not recorded, so Resume does not bring them up.
    if (controls.activeSelf()) {
      controls.SetActive(false);
      hiddenControls = &controls;
    }
  }
  pausePage->SetActive(true);
  Log::Info("race: paused");
}

void RacePause::Resume() {
  if (!paused) {
    return;
  }
  paused = false;
  changedFrame = platform::Time::frameCount();
  if (pausePage) {
    pausePage->SetActive(false);
  }
  platform::Time::SetTimeScale(timeScaleBefore);
  for (const platform::Ref<platform::AudioSource>& source : pausedSources) {
    if (source) {
      source->UnPause();
    }
  }
  pausedSources.clear();
  if (hiddenControls) {
    hiddenControls->SetActive(true);
  }
  hiddenControls = nullptr;
  Log::Info("race: resumed");
}

void RacePause::RestartRace() {
  // Returns at once when not paused, so a restart straight from the race takes the same path.
  Resume();
  if (GameManager::_instance) {
    GameManager::_instance->Reset();
  }
}

void RacePause::GoToMenu() {
  Resume();
  if (!engine().HasScene("MainMenu")) {
    RestartRace();  // no menu in this build: race again
    return;
  }
  if (GameManager::_instance && GameManager::_instance->loading) {
    GameManager::_instance->loading->SetActive(true);
  }
  engine().LoadScene("MainMenu");
}

void RacePause::Update() {
  // Skips input in the frame that paused or resumed, so the press that worked a page's button
  // cannot also toggle the pause back.
  if (changedFrame == platform::Time::frameCount()) {
    return;
  }
  platform::InputSystem& input = platform::InputSystem::Of(engine());
  // The restart key: at once, from the race or its pause page (never over a result page).
  if (input.IsActionDown(platform::ControlBinding::kRestart) && (paused || CanPause())) {
    Log::Info("race: restart key");
    RestartRace();
    return;
  }
  bool toggle = platform::Input::GetKeyDown(platform::KeyCode::P) || input.IsPadInputDown(platform::PadInput::Start);
  if (toggle) {
    if (paused) {
      Resume();
    } else {
      Pause();
    }
    return;
  }
  // Escape only opens the pause here; P and the pad's Start button work both ways.
  if (paused || !platform::Input::GetKeyDown(platform::KeyCode::Escape)) {
    return;
  }
  // The back key keeps the meanings it has: a page's own back, the exit page.
  if (platform::FocusNavigator::TakesBackKey(engine()) || (backKeyHasOwnMeaning && backKeyHasOwnMeaning())) {
    return;
  }
  Pause();
}

void RacePause::OnApplicationPause(bool isAppPaused) {
  // Coming back to the application does not resume: the pause page stays until the player acts.
  if (isAppPaused) {
    Pause();
  }
}

void RacePause::OnDestroy() {
  // Leaving the scene while paused must not leave the next one frozen.
  if (paused) {
    // The time scale is global and outlives this component, so it has to be restored here.
    platform::Time::SetTimeScale(timeScaleBefore);
    paused = false;
  }
}

}  // namespace game
