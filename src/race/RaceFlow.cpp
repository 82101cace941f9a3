/*
 * Decides where the player goes after a race: another race through GameManager's Reset, or back to
 * the menu side. Without a GameManager, a retry or next level does nothing.
 */
#include "race/RaceFlow.h"

#include "platform/core/Engine.h"
#include "progress/LevelComplete.h"
#include "race/GameManager.h"

namespace game {

namespace {

constexpr const char* kMenuScene = "MainMenu";

bool HasMenu() { return platform::Engine::HasCurrent() && platform::Engine::Current().HasScene(kMenuScene); }

}  // namespace

void RaceFlow::RetryRace() {
  if (GameManager::_instance) GameManager::_instance->Reset();
}

bool RaceFlow::isNextTheGarage() { return GameManager::cameFromMenu && HasMenu(); }

void RaceFlow::NextLevel() {
  if (!GameManager::_instance) return;
  if (isNextTheGarage()) {
    if (LevelComplete::_instance) {
      LevelComplete::_instance->ContinueBtnClick();
    } else {
      GoToMenu();
    }
    return;
  }
  const int count = static_cast<int>(GameManager::_instance->levels.size());
  // Set before Reset because the reload builds this level. With 10 levels, 3 gives 3 % 10 + 1 = 4
  // and 10 gives 1; the count test avoids a modulo by zero.
  raceLevel = count > 0 ? GameManager::_instance->levelNumber % count + 1 : 1;
  GameManager::_instance->Reset();
}

void RaceFlow::GoToMenu() {
  if (!HasMenu()) {
    RetryRace();
    return;
  }
  if (GameManager::_instance) platform::SetActiveIfSet(GameManager::_instance->loading, true);
  platform::Engine::Current().LoadScene(kMenuScene);
}

}  // namespace game
