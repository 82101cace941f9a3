#include "scenes/RaceSceneFixture.h"

#include "platform/input/InputSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/EventSystem.h"
#include "progress/LevelSelection.h"
#include "progress/Upgrade.h"
#include "race/BikeController.h"
#include "race/CharController.h"
#include "race/GameManager.h"
#include "race/LevelCompleteTrigger.h"
#include "race/LevelData.h"
#include "race/SmoothFollow.h"
#include "scenes/InGameScene.h"
#include "race/RaceMonitor.h"

namespace scenetest {
namespace {

void ResetStatics() {
  game::GameManager::_instance = nullptr;
  game::GameManager::cameFromMenu = false;
  game::LevelData::_instance = nullptr;
  game::LevelCompleteTrigger::_instance = nullptr;
  game::BikeController::instance = nullptr;
  game::SmoothFollow::instance = nullptr;
  game::CharController::obj = nullptr;
  game::RaceMonitor::_instance = nullptr;
  game::Upgrade::_instance = nullptr;
  game::LevelSelection::_instance = nullptr;
  game::InGameScene::raceLevel = 0;
  platform::RenderSettings::skybox = platform::SkyMaterial{};
}

}  // namespace

RaceSceneFixture::RaceSceneFixture() {
  platform::Log::SetEchoToStderr(false);
  ResetStatics();
  platform::PreferenceStore::OpenInMemory();
  platform::InputSystem::Of(engine);
  platform::EventSystem::Of(engine);
  game::InGameScene::Register(engine, 2);
}

RaceSceneFixture::~RaceSceneFixture() {
  ResetStatics();
  platform::AppOptions::SetCurrent(platform::AppOptions());
  platform::PreferenceStore::CloseCurrent();
  platform::Log::SetEchoToStderr(true);
}

void RaceSceneFixture::Load(const platform::AppOptions& options, bool isHelpSeen) {
  platform::AppOptions::SetCurrent(options);
  if (isHelpSeen) platform::PreferenceStore::Current().SetString(game::GameManager::help, "false");
  engine.LoadScene(game::InGameScene::kName);
  engine.ApplyPendingSceneLoad();
}

int RaceSceneFixture::RunRace(int maxFrames) {
  int frames = 0;
  while (frames < maxFrames && !engine.IsQuitRequested()) {
    engine.Step(1.0 / 60.0);
    ++frames;
    const game::RaceMonitor* monitor = game::RaceMonitor::_instance.Get();
    if (monitor != nullptr && monitor->outcome() != game::RaceMonitor::Outcome::pending) break;
  }
  return frames;
}

}  // namespace scenetest
