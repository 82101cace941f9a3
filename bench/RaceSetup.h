#pragma once

// Shared by the benchmarks that measure a race: the race scene on level 1, bike 1, driven by the
// built-in rider, loaded into the given engine (with a render target opened first, if any).

#include "game/Game.h"
#include "platform/app/AppOptions.h"
#include "platform/core/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/EventSystem.h"
#include "race/GameManager.h"
#include "scenes/InGameScene.h"

namespace bench {

inline void LoadRace(platform::Engine& engine) {
  platform::AppOptions options;
  options.level = 1;
  options.bike = 1;
  options.autoplay = true;
  platform::AppOptions::SetCurrent(options);
  platform::PreferenceStore::OpenInMemory().SetString(game::GameManager::help, "false");
  game::ResetStatics();
  platform::InputSystem::Of(engine);
  platform::EventSystem::Of(engine);
  game::InGameScene::Register(engine, 2);
  engine.LoadScene(game::InGameScene::kName);
  engine.ApplyPendingSceneLoad();
}

}  // namespace bench
