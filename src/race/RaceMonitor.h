#pragma once

// Watches the race from the outside: when it starts (the bikes are released), how it ends (the
// finish line takes the controls away, or the level-failed page opens) and how long it took. At
// the end it writes one line,
//   race: level N bike B complete in S s      or      race: level N bike B failed at S s
// and, when the game drives itself (--autoplay), quits a moment later with status 0 (complete)
// or 3 (failed); if the run's frame budget (--frames) runs out first, the last frame quits with 4.

#include <cstdint>
#include <string>

#include "platform/core/Component.h"

namespace game {

class BikeController;

class RaceMonitor : public platform::Component {
 public:
  enum class Outcome { pending, complete, failed };

  inline static platform::Ref<RaceMonitor> _instance;

  bool quitWhenDone = false;  // --autoplay
  int frameBudget = -1;       // --frames: the last frame quits with kOutOfFramesStatus
  double quitDelayS = 1.5;    // game seconds between the end and the quit

  static constexpr int kFailedStatus = 3;
  static constexpr int kOutOfFramesStatus = 4;

  Outcome outcome() const { return result; }
  bool hasStarted() const { return startUs >= 0; }
  // Seconds since the bikes were released, frozen at the end.
  double raceSeconds() const;
  // The line written at the end ("" while the race runs).
  const std::string& resultLine() const { return line; }

 protected:
  void Awake() override { _instance = this; }
  void Update() override;
  void LateUpdate() override;

 private:
  void End(Outcome outcome);

  platform::Ref<platform::GameObject> bikeObject;  // the bike `bike` was taken from
  platform::Ref<BikeController> bike;
  Outcome result = Outcome::pending;
  std::int64_t startUs = -1;
  std::int64_t endUs = -1;
  std::string line;
};

}  // namespace game
