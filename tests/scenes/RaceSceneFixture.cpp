/*
 * Runs the race scene on a private engine for tests, while game statics, preferences and app
 * options are shared by the whole process. The constructor and destructor therefore bracket them,
 * and Load must come before RunRace.
 */
#include "scenes/RaceSceneFixture.h"

#include "game/Game.h"
#include "platform/input/InputSystem.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/EventSystem.h"
#include "race/GameManager.h"
#include "race/RaceMonitor.h"
#include "scenes/InGameScene.h"

namespace scenetest {

RaceSceneFixture::RaceSceneFixture() {
  platform::Log::SetEchoToStderr(false);
  game::ResetStatics();
  platform::PreferenceStore::OpenInMemory();
  platform::InputSystem::Of(engine);
  platform::EventSystem::Of(engine);
  game::InGameScene::Register(engine, 2);
}

RaceSceneFixture::~RaceSceneFixture() {
  // The engine member is destroyed only after this body, so it outlives the statics reset here.
  game::ResetStatics();
  platform::AppOptions::SetCurrent(platform::AppOptions());
  platform::PreferenceStore::CloseCurrent();
  platform::Log::SetEchoToStderr(true);
}

void RaceSceneFixture::Load(const platform::AppOptions& options, bool isHelpSeen) {
  platform::AppOptions::SetCurrent(options);
  // A launch: the level comes from the options, and it is the run's first race of it.
  game::InGameScene::raceLevel = 0;
  game::GameManager::lastRacedLevel = 0;
  // With isHelpSeen false the key stays unset in the fresh in-memory store.
  if (isHelpSeen) platform::PreferenceStore::Current().SetString(game::GameManager::help, "false");
  engine.LoadScene(game::InGameScene::kName);
  // Applies the queued load now, so callers can find scene objects before the first step.
  engine.ApplyPendingSceneLoad();
}

int RaceSceneFixture::RunRace(int maxFrames) {
  int frames = 0;
  while (frames < maxFrames && !engine.isQuitRequested()) {
    engine.Step(1.0 / 60.0);
    ++frames;
    const game::RaceMonitor* monitor = game::RaceMonitor::_instance.Get();
    // The deciding frame is already counted: an outcome settled in the 90th step returns 90.
    if (monitor != nullptr && monitor->outcome() != game::RaceMonitor::Outcome::pending) break;
  }
  return frames;
}

}  // namespace scenetest
