/*
 * Derives the start, end and duration of a race from the state other components leave behind,
 * without being called by them. Update latches the start time, then waits for one of two endings;
 * End freezes the time and reports it. LateUpdate turns the outcome into an exit status, but only
 * when quitWhenDone is set.
 */
#include "race/RaceMonitor.h"

#include <cstdio>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "race/BikeController.h"
#include "race/GameManager.h"

namespace game {

double RaceMonitor::raceSeconds() const {
  if (startUs < 0) return 0.0;
  const std::int64_t until = endUs >= 0 ? endUs : engine().clock().gameUs;
  return platform::Clock::ToSeconds(until - startUs);
}

void RaceMonitor::Update() {
  GameManager* race = GameManager::_instance ? GameManager::_instance.Get() : nullptr;
  if (race == nullptr) return;
  // Latched once, since startUs is negative only before the start. Times are game-clock
  // microseconds.
  if (startUs < 0 && race->isGameStarted) startUs = engine().clock().gameUs;
  if (result != Outcome::pending || startUs < 0) return;

  if (!(bikeObject == race->currentPlayerBike)) {
    bikeObject = race->currentPlayerBike;
    bike = race->currentPlayerBike ? race->currentPlayerBike->GetComponent<BikeController>() : nullptr;
  }
  // Only the finish line takes the controls away once the race runs.
  if (bike && race->isGameStarted && !bike->enableControlls) {
    End(Outcome::complete);
  } else if (race->levelFailedPage && race->levelFailedPage->activeInHierarchy()) {
    End(Outcome::failed);
  }
}

void RaceMonitor::LateUpdate() {
  if (!quitWhenDone) return;
  const platform::Clock& clock = engine().clock();
  // A result other than pending implies that End has set endUs. With the default delay of 1.5, a
  // race ended at 30 s of game time quits from 31.5 s on.
  if (result != Outcome::pending && clock.gameUs - endUs >= platform::Clock::ToMicros(quitDelayS)) {
    engine().Quit(result == Outcome::complete ? 0 : kFailedStatus);
  } else if (frameBudget > 0 && clock.frameCount >= static_cast<std::uint64_t>(frameBudget)) {
    // The application stops after this frame: say how it ended, if it did.
    engine().Quit(result == Outcome::pending ? kOutOfFramesStatus : (result == Outcome::complete ? 0 : kFailedStatus));
  }
}

void RaceMonitor::End(Outcome outcome) {
  result = outcome;
  // Must be set before the line is formatted, because raceSeconds then returns the frozen
  // duration.
  endUs = engine().clock().gameUs;
  // Needs no null check: End is called only from Update, which has already tested the instance.
  const GameManager* race = GameManager::_instance.Get();
  char text[128];
  std::snprintf(text, sizeof text, "race: level %d bike %d %s %.2f s", race->levelNumber, race->raceBike(),
                outcome == Outcome::complete ? "complete in" : "failed at", raceSeconds());
  line = text;
  std::printf("%s\n", text);
  std::fflush(stdout);
  platform::Log::Info(line);
}

}  // namespace game
