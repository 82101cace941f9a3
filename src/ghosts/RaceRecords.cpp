/*
 * Follows one race from start to finish, for both ghosts and best times. Start loads the level's
 * saved ghost, FixedUpdate adds a pose per physics step while the outcome is pending, and Update
 * calls Finish once RaceMonitor reports the race complete. finishResult is the latch between them:
 * once it is set, recording stops and Finish hands back the same result without saving again.
 */
#include "ghosts/RaceRecords.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/storage/PreferenceStore.h"
#include "race/GameManager.h"
#include "race/RaceMonitor.h"
#include "race/RaceTime.h"

namespace game {
namespace {

using platform::Log;

constexpr platform::Color kPlayerGhostTint{0.75f, 0.9f, 1.0f, 0.42f};
constexpr platform::Color kRivalTint{1.0f, 0.7f, 0.55f, 0.5f};

GameManager* Race() { return GameManager::_instance ? GameManager::_instance.Get() : nullptr; }

}  // namespace

bool RaceRecords::IsGhostShown() { return platform::PreferenceStore::Current().GetInt(ghostShown, 1) != 0; }

void RaceRecords::SetGhostShown(bool shown) {
  platform::PreferenceStore::Current().SetInt(ghostShown, shown ? 1 : 0);
  Log::Info(std::string("settings: ghost ") + (shown ? "on" : "off"));
}

// Index 2 from the menu becomes bike 3, while 2 without the menu stays 2.
int RaceRecords::BikeOfRace() const {
  const GameManager* race = Race();
  if (race == nullptr) return 1;
  // The bike number as the player counts it: the menu hands over a 0-based garage index.
  return GameManager::cameFromMenu ? race->bikeNumber + 1 : race->bikeNumber;
}

void RaceRecords::Start() {
  _instance = this;
  const GameManager* race = Race();
  if (!isEnabled || race == nullptr) return;
  recorded.level = race->levelNumber;
  recorded.bike = BikeOfRace();
  recorded.stepUs = engine().clock().fixedStepUs;
  // Ten minutes of steps up front: recording never reallocates in a normal race.
  recorded.poses.reserve(30'000);
  // Loaded even when the ghost is hidden, because Finish compares the new time with it before
  // overwriting the file.
  savedGhost = GhostFile::Load(race->levelNumber);
  if (savedGhost && IsGhostShown()) {
    playerGhostRider =
        GhostRider::Spawn(engine(), std::make_shared<const GhostRun>(*savedGhost), makeLook, kPlayerGhostTint, "");
    Log::Info("ghost: riding the best run of level " + std::to_string(savedGhost->level) + " (" +
              RaceTime::Text(savedGhost->timeMs) + ")");
  }
}

void RaceRecords::FixedUpdate() {
  const GameManager* race = Race();
  if (!isEnabled || race == nullptr || !race->isGameStarted || finishResult) return;
  // Needed besides finishResult: an outcome other than complete ends the recording too, yet never
  // sets finishResult.
  if (RaceMonitor::_instance && RaceMonitor::_instance->outcome() != RaceMonitor::Outcome::pending) return;
  if (!(bikeObject == race->currentPlayerBike)) {
    bikeObject = race->currentPlayerBike;
    bikeBody = bikeObject ? bikeObject->GetComponent<platform::Rigidbody2D>() : nullptr;
  }
  // A pose holds no time of its own, its index gives it: at a 20 ms step poses[50] is one second
  // in.
  if (!bikeBody || recorded.poses.size() >= GhostFile::kMaxPoses) return;
  const glm::vec2 at = bikeBody->position();
  recorded.poses.push_back({at.x, at.y, bikeBody->rotation()});
}

void RaceRecords::Update() {
  if (RaceMonitor::_instance && RaceMonitor::_instance->outcome() == RaceMonitor::Outcome::complete) Finish();
}

const BestTimes::Result* RaceRecords::Finish() {
  if (finishResult) return &*finishResult;
  const GameManager* race = Race();
  if (race == nullptr || !RaceMonitor::_instance ||
      RaceMonitor::_instance->outcome() != RaceMonitor::Outcome::complete) {
    return nullptr;
  }
  const int timeMs = RaceTime::Milliseconds(RaceMonitor::_instance->raceSeconds());
  finishResult = BestTimes::Submit(race->levelNumber, BikeOfRace(), timeMs);
  // The ghost is kept per level, best times per bike. If bike 2 left a 60000 ms ghost, 62000 on
  // bike 1 can be a new best time and still not replace it. With isEnabled false the best time has
  // been submitted all the same.
  if (isEnabled && !recorded.poses.empty() && (!savedGhost || timeMs < savedGhost->timeMs)) {
    recorded.timeMs = timeMs;
    GhostFile::Save(recorded);
  }
  return &*finishResult;
}

void RaceRecords::SetRival(const std::string& name, std::shared_ptr<const GhostRun> run) {
  if (!isEnabled || !run || rivalRider) return;
  // Takes the time before std::move gives run away; the log line below therefore reads it from
  // rivalInfo.
  rivalInfo = Rival{name, run->timeMs};
  rivalRider = GhostRider::Spawn(engine(), std::move(run), makeLook, kRivalTint, name);
  Log::Info("ghost: rival " + name + " rides a recorded run of " + RaceTime::Text(rivalInfo->timeMs));
}

std::string RaceRecords::FirstPlaceText() const {
  if (!rivalInfo || !finishResult) return "";
  // A tie goes to the player.
  if (finishResult->timeMs <= rivalInfo->timeMs) return "YOU FINISHED FIRST";
  return rivalInfo->name + " FINISHED FIRST (" + RaceTime::Text(rivalInfo->timeMs) + ")";
}

}  // namespace game
