#pragma once

// The way from one race to the next, for the result and pause pages' buttons and the dispatcher's
// "Home": the same level again, the next level, back to the menu; and the level a reload builds.
//
// How the menu's choice reaches the race: the garage keeps the bike in Upgrade::_instance's
// bikeIndex (0-based) and the level selection the level in LevelSelection::_instance's levelNumber
// (1-based); the main menu sets GameManager::cameFromMenu; the race controller reads both through
// the static references once the menu scene is gone (GameManager::SetLevelsAndBikes). Until the
// menu has run, raceLevel and the command line choose.

namespace game {

class RaceFlow {
 public:
  // The level of the race built last, which a reload builds again (0 before the first race: then
  // --level or level 1). Only used while the menu has not run.
  inline static int raceLevel = 0;

  // A reload of the race scene behind the loading overlay.
  static void RetryRace();
  // From the menu the way on is the garage (the level-complete page's continue); else the next
  // level, after the last the first.
  static void NextLevel();
  // NEXT goes to the garage (a race from the menu) rather than to the next level.
  static bool isNextTheGarage();
  // The loading overlay, then the menu scene; a build without a menu scene races again.
  static void GoToMenu();
};

}  // namespace game
