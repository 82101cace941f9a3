#pragma once

// The built-in player of whole sessions (--autoplay started at the menu). It lives for the whole
// run and plays as a player's finger would, by tapping the real buttons: Play, in the garage the
// next bike when the coins cover its price (then back to the first bike, the one it races), the
// highest unlocked level; the race's own autopilot rides; on the level-complete page it takes the
// reward and goes back to the menu. With --races N it ends after N won races with status 0 and a
// last line "session: N races, coins C, levelUnlocked L"; a failed race ends it with status 3,
// running out of --frames with status 4.

#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"

namespace game {

class MenuAutopilot : public platform::Component {
 public:
  inline static platform::Ref<MenuAutopilot> _instance;

  int raceLimit = 0;  // --races; 0: no limit
  int frameBudget = -1;
  int racesDone = 0;

  // Starts the session the first time the menu scene is built in this run.
  static void Join(platform::Engine& engine);
  static bool isRunning() { return static_cast<bool>(_instance); }

  static std::string SessionLine(int races);
  static constexpr int kFailedStatus = 3;
  static constexpr int kOutOfFramesStatus = 4;
  static constexpr double kTapGapS = 0.8;  // longer than a dispatch and a garage step

 protected:
  void Update() override;
  void LateUpdate() override;

 private:
  // Closes an advertisement or popup over the page, as a player would; true while one is up.
  bool CloseWhatCovers();
  void PlayMenu();
  void PlayRace();
  void PlayGarage();
  // Taps the middle of a UI object once it has come to rest; false (and no tap) before that.
  bool Tap(platform::GameObject* uiObject);
  void Finish(int status);

  std::int64_t nextTapUs = 0;
  platform::Ref<platform::GameObject> countedRace;  // the race monitor's object already counted
  bool isFinished = false;
};

}  // namespace game
