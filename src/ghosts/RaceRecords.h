#pragma once

// The race's records: it records the player's bike at every physics step from the release of the
// bikes, and at the finish keeps the best time (BestTimes) and, when the run beats the level's
// saved ghost (or there is none), saves it as the new ghost (GhostFile). It also puts the player's
// saved ghost on the track (unless switched off) and, once the lobby has drawn an opponent, that
// opponent's recorded run (RivalRuns) with its name above it.
//
// The preference "ghostShown" (1 or missing: shown, 0: hidden) is the settings page's switch for
// the player's ghost; with --ghost off nothing is recorded, loaded or shown.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ghosts/BestTimes.h"
#include "ghosts/GhostRider.h"
#include "ghosts/GhostRun.h"
#include "platform/core/Component.h"
#include "platform/physics/Rigidbody2D.h"

namespace game {

class RaceRecords : public platform::Component {
 public:
  inline static platform::Ref<RaceRecords> _instance;
  inline static const std::string ghostShown = "ghostShown";

  static bool IsGhostShown();
  static void SetGhostShown(bool shown);

  bool isEnabled = true;    // false with --ghost off
  GhostLookMaker makeLook;  // the scene's builder hands in the bikes' ghost pictures

  struct Rival {
    std::string name;
    int timeMs = 0;
  };

  // Called at the finish (and safe to call again): the best-time comparison, saved once.
  const BestTimes::Result* Finish();
  const std::optional<BestTimes::Result>& result() const { return finishResult; }
  const std::optional<Rival>& rival() const { return rivalInfo; }
  // Puts an opponent's run on the track; its name floats above it.
  void SetRival(const std::string& name, std::shared_ptr<const GhostRun> run);
  // "YOU FINISHED FIRST" / "<NAME> FINISHED FIRST" against the rival, "" without one or before the finish.
  std::string FirstPlaceText() const;

  const GhostRun& recording() const { return recorded; }
  const platform::Ref<GhostRider>& playerGhost() const { return playerGhostRider; }
  const platform::Ref<GhostRider>& rivalGhost() const { return rivalRider; }

 protected:
  void Awake() override { _instance = this; }
  void Start() override;
  void FixedUpdate() override;
  void Update() override;

 private:
  int BikeOfRace() const;

  GhostRun recorded;
  std::optional<GhostRun> savedGhost;  // the level's ghost file as found at the start
  std::optional<BestTimes::Result> finishResult;
  std::optional<Rival> rivalInfo;
  platform::Ref<GhostRider> playerGhostRider;
  platform::Ref<GhostRider> rivalRider;
  platform::Ref<platform::GameObject> bikeObject;
  platform::Ref<platform::Rigidbody2D> bikeBody;
};

}  // namespace game
