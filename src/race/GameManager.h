#pragma once

// The race controller of the race scene: picks the live bike and level, shows the help screen on
// a player's first race, flies the intro camera from the finish point to the bike, counts down
// "3", "2", "1", "GO" and then releases the bikes.
//
// What the scene must provide (every field below is set by the scene builder):
// - playerBikes: one inactive bike root per garage slot, each with a BikeController;
// - levels: one inactive level root per level (level n is element n - 1), each with a LevelData;
// - levelReward: the coins of each level, as long as levels;
// - introCam and mainCam (the follow rig's camera), laid out so that their local positions are
//   world positions in x and y, like the finish point and the bikes;
// - raceCountDownPopup with the countdown text raceCountDownTxt inside it, skipBtn (wired to
//   EndPathFollow), helpImg (its continue button wired to HelpContinueClick), loading,
//   levelCompletePage, levelFailedPage;
// - skybox_1 ... skybox_9, the nine skies the levels choose from;
// - optionally playBg (any audio source: it only switches the race music on) and playBgSound.
// Editor values levelNumber and bikeNumber are 1-based; they choose the race when the menu has not
// run (cameFromMenu false).
//
// A retry of the level just raced (RETRY, RESTART, the restart key, or the same level picked again
// from the menu) skips the flight: the camera is on the bike at once and the countdown runs.
//
// The help screen holds the race: while it is up the flight's end starts no countdown, so the
// bikes stay held and the race clock stands; its continue starts the race's one countdown (at
// once after the flight, else when the flight ends).

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"
#include "platform/time/Routine.h"
#include "platform/ui/Text.h"

namespace game {

class GameManager : public platform::Component {
 public:
  inline static platform::Ref<GameManager> _instance;
  // Set by the main menu page; from then on the race takes the menu's bike and level.
  inline static bool cameFromMenu = false;
  // The level of the last race set up in this run (0: none yet). Racing it again, a retry, skips
  // the intro flight and starts at the countdown: the player has just seen the track.
  inline static int lastRacedLevel = 0;
  // Preference key of the help flag: absent or "true" shows the help screen, "false" never again.
  inline static const std::string help = "help";

  platform::Ref<platform::GameObject> levelCompletePage;
  platform::Ref<platform::GameObject> levelFailedPage;
  std::vector<platform::Ref<platform::GameObject>> playerBikes;
  std::vector<platform::Ref<platform::GameObject>> levels;
  int levelNumber = 1;  // 1-based level being raced
  int bikeNumber = 1;   // editor: 1-based bike; from the menu: the 0-based garage index
  platform::Ref<platform::GameObject> myLevel;
  bool isGameStarted = false;
  platform::Ref<platform::GameObject> currentPlayerBike;
  platform::Ref<platform::Text> raceCountDownTxt;
  platform::Ref<platform::GameObject> raceCountDownPopup;
  std::vector<int> levelReward;
  platform::Ref<platform::GameObject> loading;
  platform::Ref<platform::GameObject> helpImg;
  std::shared_ptr<platform::AudioClip> playBgSound;
  platform::Ref<platform::AudioSource> playBg;
  platform::SkyMaterial skybox_1;
  platform::SkyMaterial skybox_2;
  platform::SkyMaterial skybox_3;
  platform::SkyMaterial skybox_4;
  platform::SkyMaterial skybox_5;
  platform::SkyMaterial skybox_6;
  platform::SkyMaterial skybox_7;
  platform::SkyMaterial skybox_8;
  platform::SkyMaterial skybox_9;
  platform::Ref<platform::Camera> introCam;
  platform::Ref<platform::Camera> mainCam;
  platform::Ref<platform::GameObject> skipBtn;

  void SetLevelsAndBikes();
  void MoveIntroCam();
  void EndPathFollow();
  // The countdown, 4.5 s of game time in all, then StartRace. waitTime is not used.
  platform::Routine RaceCountDown(float waitTime);
  void StartRace();
  void EndRace();
  void PlayRaceWinSound();
  void PlayRaceLooseSound();
  void HelpContinueClick();
  void ShowLevelFail();
  void Reset();

  // The intro flight is running.
  bool isFlying() const { return canMove; }
  // This race is a retry of the level just raced (known once the race has set up, at its start).
  bool isRetry() const { return isRetryRace; }
  bool isHelpUp() const;
  bool hasCountDownBegun() const { return hasCountDownStarted; }

  static constexpr float kIntroSpeed = 40.0f;  // units per second

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void SetCountDownText(const std::string& text);
  // myLevel from levelNumber, currentPlayerBike from a 0-based slot; false (logged) when outside.
  bool PickLevel();
  bool PickBike(int slot);
  void StartCountDown();

  bool canMove = false;
  bool hasFlown = false;  // the flight has ended (or was skipped)
  bool hasCountDownStarted = false;
  bool isRetryRace = false;
  glm::vec3 finishPosition{0.0f};
  glm::vec3 startPosition{0.0f};
};

}  // namespace game
