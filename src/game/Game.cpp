#include "game/Game.h"

#include "ads/AdScript.h"
#include "audio/AudioClipManager.h"
#include "audio/BGSoundManager.h"
#include "audio/LoopSoundManager.h"
#include "audio/SETTINGUTILS.h"
#include "audio/SceneSounds.h"
#include "audio/SoundManager.h"
#include "autoplay/MenuAutopilot.h"
#include "ghosts/RaceRecords.h"
#include "menus/ExitPage.h"
#include "menus/Menu.h"
#include "menus/PageHandler.h"
#include "menus/SettingsHCT.h"
#include "platform/app/AppOptions.h"
#include "platform/core/Engine.h"
#include "platform/render/RenderSettings.h"
#include "progress/LevelComplete.h"
#include "progress/LevelFail.h"
#include "progress/LevelSelection.h"
#include "progress/SlotsHolder.h"
#include "progress/Upgrade.h"
#include "race/BikeController.h"
#include "race/CharController.h"
#include "race/GameManager.h"
#include "race/JoyStickTest.h"
#include "race/LevelCompleteTrigger.h"
#include "race/LevelData.h"
#include "race/RaceMonitor.h"
#include "race/RacePause.h"
#include "race/SmoothFollow.h"
#include "scenes/InGameScene.h"
#include "scenes/MainMenuScene.h"
#include "scenes/RenderDemo.h"
#include "uimotion/UIResolutionSet.h"

namespace game {

void RegisterContent(platform::Engine& engine) {
  // Until the loading scene exists, the start scene hands over to the menu, or straight to the
  // race that --level or --bike asks for.
  engine.RegisterScene("Loading", 0, [](platform::Engine& e) {
    const platform::AppOptions& options = platform::AppOptions::Current();
    e.LoadScene(options.level != 0 || options.bike != 0 ? InGameScene::kName : MainMenuScene::kName);
  });
  MainMenuScene::Register(engine, 1);
  InGameScene::Register(engine, 2);
  engine.RegisterScene("RenderDemo", 90, BuildRenderDemo);
}

void ResetStatics() {
  AdScript::_instance = nullptr;

  AudioClipManager::_instance = nullptr;
  BGSoundManager::_instance = nullptr;
  LoopSoundManager::_instance = nullptr;
  SoundManager::_instance = nullptr;
  SoundManager::SetVolumeEvent.clear();
  SoundManager::MuteEvent.clear();
  SETTINGUTILS::music = true;
  SETTINGUTILS::sound = true;
  SETTINGUTILS::Hint = true;
  SETTINGUTILS::Notification = false;
  SceneSounds::Forget();

  LevelComplete::_instance = nullptr;
  LevelComplete::isLevelComplete = false;
  LevelFail::_instance = nullptr;
  LevelFail::isLevelFail = false;
  LevelSelection::_instance = nullptr;
  Upgrade::_instance = nullptr;
  SlotsHolder::_instance = nullptr;

  PageHandler::_instance = nullptr;
  Menu::_instance = nullptr;
  SettingsHCT::_instance = nullptr;
  ExitPage::_instance = nullptr;
  MenuAutopilot::_instance = nullptr;

  BikeController::instance = nullptr;
  CharController::obj = nullptr;
  GameManager::_instance = nullptr;
  GameManager::cameFromMenu = false;
  JoyStickTest::joystickActivated = false;
  LevelCompleteTrigger::_instance = nullptr;
  LevelData::_instance = nullptr;
  RaceMonitor::_instance = nullptr;
  RaceRecords::_instance = nullptr;
  RacePause::_instance = nullptr;
  RacePause::backKeyHasOwnMeaning = nullptr;
  SmoothFollow::instance = nullptr;

  InGameScene::raceLevel = 0;
  UIResolutionSet::Multiplier = 0.0f;
  UIResolutionSet::isDefaultResolution = false;
  platform::RenderSettings::skybox = platform::SkyMaterial{};
}

}  // namespace game
