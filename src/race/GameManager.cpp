/*
 * Takes a race from scene load to the release of the bikes and holds the steps for its end. Awake
 * shows the help screen if it is still due and starts the music; Start picks a level and a bike,
 * then flies the intro camera from the finish to the bike or, on a repeated level, goes to
 * EndPathFollow. The countdown waits for both the end of the flight and a closed help screen,
 * whichever comes last. StartRace then enables the controls and raises isGameStarted, which other
 * classes read.
 */
#include "race/GameManager.h"

#include <string>

#include "ads/AdScript.h"
#include "audio/AudioClipManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/storage/PreferenceStore.h"
#include "progress/LevelSelection.h"
#include "progress/Upgrade.h"
#include "race/BikeController.h"
#include "race/LevelData.h"

namespace game {

using platform::Log;

namespace {

// From 0 to 10 with a step of 3 this gives 3, 6, 9 and then 10, without passing the target. Equal
// points return before the division by their distance.
glm::vec3 MoveTowards(glm::vec3 from, glm::vec3 to, float maxStep) {
  glm::vec3 delta = to - from;
  float distance = glm::length(delta);
  if (distance <= maxStep || distance == 0.0f) {
    return to;  // land exactly on the target
  }
  return from + delta / distance * maxStep;
}

std::string Describe(glm::vec3 v) {
  return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

void SetActiveIfSet(const platform::Ref<platform::GameObject>& object, bool active) {
  if (object) {
    object->SetActive(active);
  }
}

}  // namespace

void GameManager::Awake() {
  _instance = this;

  auto& store = platform::PreferenceStore::Current();
  if (!store.HasKey(help)) {
    Log::Info("race: first race on this device, help screen on");
    store.SetString(help, "true");
  }
  // Anything but "false" counts as due, so the value just written for a first race leads in here
  // too.
  if (store.GetString(help) != "false") {
    SetActiveIfSet(raceCountDownPopup, false);
    SetActiveIfSet(helpImg, true);
  }

  // The scene's playBg acts as the switch for race music; when the shared source is found it takes
  // its place, and the end-of-race sounds later stop that one.
  if (playBg) {
    platform::GameObject* manager = engine().Find("BGSoundManager");
    platform::Ref<platform::AudioSource> source =
        manager != nullptr ? manager->GetComponent<platform::AudioSource>() : nullptr;
    if (source) {
      playBg = source;
      playBg->clip = playBgSound;
      playBg->Play();
    } else {
      Log::Warning("race: no audio source on an object named BGSoundManager, race music not started");
    }
  }

  if (AdScript::_instance) {
    AdScript::_instance->RunActions(AdScript::myPage::inGame, 1);
  }
}

void GameManager::Start() {
  SetLevelsAndBikes();
  if (auto sounds = AudioClipManager::Instance()) {
    sounds->Play(0);
  }
}

void GameManager::SetLevelsAndBikes() {
  Log::Info(std::string("race: cameFromMenu ") + (cameFromMenu ? "true" : "false"));
  for (auto& level : levels) {
    SetActiveIfSet(level, false);
  }

  // The menu's pages are gone by now; their Refs still read their last values.
  bool useMenu = cameFromMenu && Upgrade::_instance.isSet() && LevelSelection::_instance.isSet();
  if (cameFromMenu && !useMenu) {
    Log::Warning("race: the menu left no bike or level choice, using the scene's own");
  }
  // From the menu the bike is taken first, else the level; a value outside its list stops the
  // set-up there, with nothing activated.
  if (useMenu) {
    // The menu's index is used as the slot itself, while the scene's own bikeNumber counts from 1:
    // there 1 means slot 0.
    bikeNumber = Upgrade::_instance.Get()->bikeIndex;
    if (!PickBike(bikeNumber)) {
      return;
    }
    levelNumber = LevelSelection::_instance.Get()->levelNumber;
    if (!PickLevel()) {
      return;
    }
  } else if (!PickLevel() || !PickBike(bikeNumber - 1)) {
    return;
  }

  currentPlayerBike->SetActive(true);
  myLevel->SetActive(true);
  // Must be compared before lastRacedLevel is overwritten, or every race would count as a retry.
  isRetryRace = levelNumber == lastRacedLevel;
  lastRacedLevel = levelNumber;
  if (isRetryRace) {
    Log::Info("race: level " + std::to_string(levelNumber) + " again, no intro flight");
    Invoke("EndPathFollow", &GameManager::EndPathFollow, 0.0);
  } else {
    Invoke("MoveIntroCam", &GameManager::MoveIntroCam, 0.0);
  }
}

bool GameManager::PickLevel() {
  // Levels count from 1, so level 1 is levels[0]; an empty entry is refused like a number out of
  // range.
  if (levelNumber < 1 || levelNumber > static_cast<int>(levels.size()) || !levels[levelNumber - 1]) {
    Log::Error("race: level " + std::to_string(levelNumber) + " does not exist (" + std::to_string(levels.size()) +
               " levels), race not set up");
    return false;
  }
  myLevel = levels[levelNumber - 1];
  return true;
}

bool GameManager::PickBike(int slot) {
  if (slot < 0 || slot >= static_cast<int>(playerBikes.size()) || !playerBikes[slot]) {
    Log::Error("race: bike slot " + std::to_string(slot) + " does not exist (" + std::to_string(playerBikes.size()) +
               " bikes), race not set up");
    return false;
  }
  currentPlayerBike = playerBikes[slot];
  return true;
}

// Prepares the flight; Update carries it out once canMove is set. Only x and y come from the
// finish and the bike, as the camera keeps its own z. If something is missing, the race goes on
// without a flight.
void GameManager::MoveIntroCam() {
  LevelData* level = LevelData::_instance ? LevelData::_instance.Get() : nullptr;
  if (!introCam || level == nullptr || !level->finishPoint || !currentPlayerBike) {
    Log::Warning("race: no intro camera, level finish point or bike; skipping the intro flight");
    EndPathFollow();
    return;
  }
  if (mainCam) {
    mainCam->SetEnabled(false);
  }
  introCam->SetEnabled(true);

  platform::Transform& cam = introCam->transform();
  glm::vec3 finish = level->finishPoint->transform().localPosition();
  finishPosition = glm::vec3(finish.x, finish.y, cam.localPosition().z);
  cam.SetLocalPosition(finishPosition);
  glm::vec3 bike = currentPlayerBike->transform().localPosition();
  startPosition = glm::vec3(bike.x, bike.y, cam.localPosition().z);
  Log::Info("race: intro flight from " + Describe(finishPosition) + " to " + Describe(startPosition));
  canMove = true;
}

void GameManager::Update() {
  if (!canMove) {
    return;
  }
  // Without a camera the flight could not reach its end, and the countdown would not start.
  if (!introCam) {
    EndPathFollow();
    return;
  }
  platform::Transform& cam = introCam->transform();
  cam.SetLocalPosition(MoveTowards(cam.localPosition(), startPosition, kIntroSpeed * platform::Time::deltaTime()));
  // MoveTowards lands exactly on the target, so the gap closes fully; the limit is a squared
  // length, 0.00001 units. The target was built from local positions, so the intro camera must not
  // have a parent that shifts or scales it.
  glm::vec3 gap = cam.position() - startPosition;
  if (glm::dot(gap, gap) < 1e-10f) {
    EndPathFollow();
  }
}

void GameManager::EndPathFollow() {
  canMove = false;
  if (mainCam) {
    mainCam->SetEnabled(true);
  }
  if (introCam) {
    introCam->SetEnabled(false);
  }
  // Set before the help check: if help is still up, HelpContinueClick reads hasFlown and starts
  // the countdown itself.
  hasFlown = true;
  SetActiveIfSet(skipBtn, false);
  // Behind the help screen the bikes wait: its continue starts the countdown.
  if (!isHelpUp()) {
    StartCountDown();
  }
}

bool GameManager::isHelpUp() const { return helpImg && helpImg->activeInHierarchy(); }

void GameManager::StartCountDown() {
  // One countdown per race: a second one would flash its words over the first or the race.
  if (hasCountDownStarted) {
    return;
  }
  hasCountDownStarted = true;
  SetActiveIfSet(raceCountDownPopup, true);
  StartCoroutine("RaceCountDown", RaceCountDown(0.0f));
}

void GameManager::SetCountDownText(const std::string& text) {
  if (raceCountDownTxt) {
    raceCountDownTxt->text = text;
  }
}

// Releases the bikes 4.5 s after it starts: 0.5 s blank, then 1 s for each of the four words. The
// parameter has no effect on the timing.
platform::Routine GameManager::RaceCountDown(float /*waitTime*/) {
  // Blank until "3": the label may still hold a word of an earlier countdown.
  SetCountDownText("");
  if (raceCountDownTxt) {
    raceCountDownTxt->gameObject().SetActive(true);
  }
  co_await platform::WaitForSeconds(0.5);
  SetCountDownText("3");
  co_await platform::WaitForSeconds(1.0);
  SetCountDownText("2");
  co_await platform::WaitForSeconds(1.0);
  SetCountDownText("1");
  co_await platform::WaitForSeconds(1.0);
  SetCountDownText("GO");
  co_await platform::WaitForSeconds(1.0);
  SetActiveIfSet(raceCountDownPopup, false);
  if (raceCountDownTxt) {
    raceCountDownTxt->gameObject().SetActive(false);
  }
  StartRace();
}

void GameManager::StartRace() {
  Log::Info("race: bikes released");
  // isGameStarted is raised inside the loop, so it stays as it was when no bike is found.
  for (auto& bike : engine().FindObjectsOfType<BikeController>()) {
    bike->enableControlls = true;
    isGameStarted = true;
  }
}

// Lowers only isGameStarted and leaves enableControlls as it was on the bikes. The engine sound
// and the boost button need both, so this one flag fades the engine and refuses new presses.
void GameManager::EndRace() {
  for (auto& bike : engine().FindObjectsOfType<BikeController>()) {
    isGameStarted = false;
    if (bike->controltype == BikeController::controlType::PLAYER) {
      Log::Info("player win");
    }
  }
}

// Without playBg the win sound is skipped along with stopping the music.
void GameManager::PlayRaceWinSound() {
  if (!playBg) {
    return;
  }
  playBg->Stop();
  if (auto sounds = AudioClipManager::Instance()) {
    sounds->Play(3);
  }
}

void GameManager::PlayRaceLooseSound() {
  if (!playBg) {
    return;
  }
  playBg->Stop();
  if (auto sounds = AudioClipManager::Instance()) {
    sounds->Play(4);
  }
}

void GameManager::HelpContinueClick() {
  SetActiveIfSet(helpImg, false);
  // Stored as a preference, so Awake does not bring the help screen up again in later races.
  platform::PreferenceStore::Current().SetString(help, "false");
  // Before the flight has ended, its end starts the countdown.
  if (hasFlown) {
    StartCountDown();
  }
}

void GameManager::ShowLevelFail() {
  if (levelFailedPage) {
    levelFailedPage->SetActive(true);
  } else {
    Log::Warning("race: no level-failed page");
  }
}

void GameManager::Reset() {
  SetActiveIfSet(loading, true);
  engine().ReloadScene();
}

}  // namespace game
