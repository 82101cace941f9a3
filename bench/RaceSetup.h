#pragma once

// Shared by the benchmarks that measure a race: the race scene on level 1, bike 1, driven by the
// built-in rider, loaded into the given engine (with a render target opened first, if any).
// Without ghosts nothing is recorded; with them the data folder is a fresh temporary one holding a
// best run of the level (the bundled skill-3 rival run), and a rival rides the skill-2 run.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "game/Game.h"
#include "ghosts/GhostRun.h"
#include "ghosts/RaceRecords.h"
#include "ghosts/RivalRuns.h"
#include "platform/app/AppOptions.h"
#include "platform/core/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/EventSystem.h"
#include "race/GameManager.h"
#include "scenes/InGameScene.h"

namespace bench {

enum class Ghosts { none, ghostAndRival };

// A temporary data folder, removed at the end.
class ScratchData {
 public:
  ScratchData() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zb-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path = pattern;
    platform::DataFolder::SetOverride(path);
  }
  ~ScratchData() {
    platform::DataFolder::SetOverride("");
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove_all(path, ec);
  }
  ScratchData(const ScratchData&) = delete;
  ScratchData& operator=(const ScratchData&) = delete;
  std::string path;
};

// Puts the rival on the track once the scene has started (the lobby would after its delay).
inline bool AddRival() {
  std::shared_ptr<const game::GhostRun> run = game::RivalRuns::Load(1, 2);
  if (!run || !game::RaceRecords::_instance) return false;
  game::RaceRecords::_instance->SetRival("RIVAL", run);
  return true;
}

inline void LoadRace(platform::Engine& engine, Ghosts ghosts = Ghosts::none) {
  platform::AppOptions options;
  options.level = 1;
  options.bike = 1;
  options.autoplay = true;
  options.ghost = ghosts != Ghosts::none;
  if (ghosts != Ghosts::none) {
    // The player's best run: the fast bundled run, saved as the level's ghost.
    if (std::optional<game::GhostRun> best = game::GhostFile::LoadResource(game::RivalRuns::ResourcePathOf(1, 3), 1)) {
      game::GhostFile::Save(*best);
    }
  }
  platform::AppOptions::SetCurrent(options);
  platform::PreferenceStore::OpenInMemory().SetString(game::GameManager::help, "false");
  game::ResetStatics();
  platform::InputSystem::Of(engine);
  platform::EventSystem::Of(engine);
  game::InGameScene::Register(engine, 2);
  engine.LoadScene(game::InGameScene::kName);
  engine.ApplyPendingSceneLoad();
  if (ghosts != Ghosts::none) {
    engine.Step(1.0 / 60.0);
    AddRival();
  }
}

}  // namespace bench
