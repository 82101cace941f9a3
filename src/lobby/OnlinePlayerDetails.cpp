/*
 * Plays the lobby as two coroutines side by side, both started by LoadAllInitially. LoadLoadingImg
 * waits out the delay, then picks the picture and the name and sends the opponent onto the track,
 * while ConnectingEffect animates the label. They meet in isConnected: the picture step sets it
 * and the label loop looks at it after every third dot. The static last values carry the opponent
 * over to a later lobby, where a retry of the same level takes them up again.
 */
#include "lobby/OnlinePlayerDetails.h"

#include "ghosts/RaceRecords.h"
#include "ghosts/RivalRuns.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/storage/Resources.h"
#include "platform/time/Time.h"
#include "race/GameManager.h"

namespace game {

using platform::Log;

std::vector<std::string> OnlinePlayerDetails::Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    // With no break left, end is the text's size and the next at lies past it, which ends the
    // loop. "A\r\n\nB\n" gives A, an empty line and B.
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    at = end + 1;
  }
  return lines;
}

int OnlinePlayerDetails::DrawConnectDelay() { return platform::Random::Range(kMinDelayS, kMaxDelayS); }

void OnlinePlayerDetails::LoadAllInitially() {
  if (profilePic) profilePic->gameObject().SetActive(false);
  if (loadingImg) loadingImg->SetActive(true);
  const GameManager* race = GameManager::_instance ? GameManager::_instance.Get() : nullptr;
  // GenerateRandomProfileNames checks lastName against the count alone, so the test for >= 0 here
  // keeps -1 from being used as an index.
  rematch = race != nullptr && race->isRetry() && race->levelNumber == lastLevel && lastName >= 0;
  const int delay = rematch ? 0 : DrawConnectDelay();
  if (rematch) Log::Info("lobby: a rematch with the last opponent");
  StartCoroutine("LoadLoadingImg", LoadLoadingImg(static_cast<float>(delay)));
  if (connectingTxt) connectingTxt->gameObject().SetActive(true);
  rotate = true;
  StartCoroutine("ConnectingEffect", ConnectingEffect());
}

void OnlinePlayerDetails::Update() {
  if (rotate && loadingImg) {
    // Scaled by the frame's time, so the speed does not depend on the frame rate: a 0.02 s frame
    // turns it by 10 degrees.
    loadingImg->transform().Rotate({0.0f, 0.0f, -kSpinDegreesPerS * platform::Time::deltaTime()});
  }
}

platform::Routine OnlinePlayerDetails::LoadLoadingImg(float delay) {
  co_await platform::WaitForSeconds(delay);
  if (loadingImg) loadingImg->SetActive(false);
  rotate = false;
  if (profilePic) profilePic->gameObject().SetActive(true);
  GenerateRandomProfilePics();
  GenerateRandomProfileNames();
  RideOpponent();
}

void OnlinePlayerDetails::RideOpponent() {
  // SetRival does nothing when RaceRecords is disabled and reports nothing back, so without the
  // isEnabled test the label would announce a rival who is not on the track.
  if (nameIndex < 0 || !RaceRecords::_instance || !RaceRecords::_instance->isEnabled || !GameManager::_instance) return;
  const int level = GameManager::_instance->levelNumber;
  std::shared_ptr<const GhostRun> run = RivalRuns::Load(level, RivalRuns::SkillOf(nameIndex));
  if (!run) return;
  RaceRecords::_instance->SetRival(name, std::move(run));
  if (rivalTxt) {
    rivalTxt->text = "rival run";
    rivalTxt->gameObject().SetActive(true);
  }
}

void OnlinePlayerDetails::SetLabel(const std::string& text) const {
  if (connectingTxt) connectingTxt->text = text;
}

platform::Routine OnlinePlayerDetails::ConnectingEffect() {
  // The connection is looked at only before the first dot and after every third one, so the dots
  // run in whole cycles of 0.9 s.
  if (!isConnected) {
    // Checks fall at about 0.9, 1.8, 2.7 and 3.6 s, so a connection made after 3 s shows at about
    // 3.6 s.
    co_await platform::WaitForSeconds(delayToDots);
    for (;;) {
      SetLabel("CONNECTING\n.");
      co_await platform::WaitForSeconds(delayToDots);
      SetLabel("CONNECTING\n..");
      co_await platform::WaitForSeconds(delayToDots);
      SetLabel("CONNECTING\n...");
      if (isConnected) break;
      co_await platform::WaitForSeconds(delayToDots);
    }
  }
  // Gives the third dot a frame of its own; without the wait the label would change twice in one
  // frame.
  co_await platform::NextFrame();
  SetLabel("CONNECTED.");
  if (connectingTxt) connectingTxt->color = platform::Color{0.0f, 118.0f / 255.0f, 11.0f / 255.0f, 225.0f / 255.0f};
  Log::Info("______________");
}

void OnlinePlayerDetails::GenerateRandomProfilePics() {
  profilePicArray = platform::Texture::LoadPictures(kPictureSet);
  profilePicList = profilePicArray;
  if (profilePicList.empty()) {
    // Nothing to draw from: the picture stays as laid out, and the lobby still connects.
    Log::Warning(std::string("lobby: no pictures under '") + kPictureSet + "', the opponent picture stays as it is");
  } else if (profilePic) {
    const int count = static_cast<int>(profilePicList.size());
    // The index from the last lobby is used only if it still fits this set; otherwise a new one is
    // drawn from 0 to count - 1.
    const int index =
        rematch && lastPicture >= 0 && lastPicture < count ? lastPicture : platform::Random::Range(0, count);
    profilePic->SetSprite(profilePicList[static_cast<std::size_t>(index)]);
    lastPicture = index;
  }
  // Set even when there was no picture to show, or the dots would run on without end.
  isConnected = true;
}

// Both early returns leave nameIndex at -1 on a first run, and RideOpponent then puts no one on
// the track.
void OnlinePlayerDetails::GenerateRandomProfileNames() {
  std::optional<std::string> text = platform::Resources::LoadText(resourcesNameTxtFile);
  if (!text) {
    Log::Warning("Names not found! Please add a .txt file named 'ainames' with a list of names to /Resources folder.");
    return;
  }
  opponentNames = std::move(*text);
  const std::vector<std::string> lines = Lines(opponentNames);
  // Line n joins only while the list holds fewer than n names: a second run adds no duplicates.
  for (std::size_t n = 1; n <= lines.size(); ++n) {
    if (opponentNamesList.size() < n) opponentNamesList.push_back(lines[n - 1]);
  }
  if (opponentNamesList.empty()) {
    Log::Warning("lobby: the names resource '" + resourcesNameTxtFile +
                 "' holds no names, the name label stays as it is");
    return;
  }
  const int count = static_cast<int>(opponentNamesList.size());
  const int r = rematch && lastName < count ? lastName : platform::Random::Range(0, count);
  nameIndex = r;
  lastName = r;
  if (GameManager::_instance) lastLevel = GameManager::_instance->levelNumber;
  if (nameTxt) {
    nameTxt->text = opponentNamesList[static_cast<std::size_t>(r)];
    name = nameTxt->text;
  } else {
    name = opponentNamesList[static_cast<std::size_t>(r)];
  }
  Log::Info("random num: " + std::to_string(r));
}

}  // namespace game
