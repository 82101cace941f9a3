/*
 * Connects the game's scenes to an engine and takes process-wide state back to a fresh start
 * between runs. The loading scene's hook is set during static initialisation, before an engine is
 * given content. RegisterContent then fills one engine's scene table and sets the ad network
 * factory, which is static and so outlives that engine. ResetStatics clears that factory along
 * with the rest, so a further run has to reset first and register afterwards.
 */
#include "game/Game.h"

#include "ads/AdScript.h"
#include "audio/AudioClipManager.h"
#include "audio/BGSoundManager.h"
#include "audio/LoopSoundManager.h"
#include "audio/SETTINGUTILS.h"
#include "audio/SoundManager.h"
#include "autoplay/MenuAutopilot.h"
#include "ghosts/RaceRecords.h"
#include "lobby/OnlinePlayerDetails.h"
#include "menus/ExitPage.h"
#include "menus/Menu.h"
#include "menus/PageHandler.h"
#include "menus/SettingsHCT.h"
#include "platform/core/Engine.h"
#include "platform/render/RenderSettings.h"
#include "popups/GiftHandler.h"
#include "popups/ShareApp.h"
#include "progress/LevelComplete.h"
#include "progress/LevelFail.h"
#include "progress/LevelSelection.h"
#include "progress/SaveNotice.h"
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
#include "remoteconfig/AdScriptLink.h"
#include "remoteconfig/KavroXMLReader.h"
#include "remoteconfig/MenuAdHandler.h"
#include "remoteconfig/MoreGamesIcon.h"
#include "scenes/AdScenes.h"
#include "scenes/InGameScene.h"
#include "scenes/LoadingScene.h"
#include "scenes/MainMenuScene.h"
#include "scenes/RenderDemo.h"
#include "uimotion/UIResolutionSet.h"

namespace game {
namespace {

// The orchestrator joins the loading scene's surviving object in every run, installed once before
// main so that a test's own hook, set before it registers the content, stays in place.
const bool kOrchestratorHookInstalled = [] {
  // The bool exists to give this call a place in static initialisation. It runs once per process,
  // so ResetStatics must leave the hook alone: nothing here would set it again.
  LoadingScene::SetOrchestratorHook(AdScenes::WireOrchestrator);
  return true;
}();

}  // namespace

void RegisterContent(platform::Engine& engine) {
  LoadingScene::Register(engine, 0);
  MainMenuScene::Register(engine, 1);
  InGameScene::Register(engine, 2);
  engine.RegisterScene("RenderDemo", 90, BuildRenderDemo);
  AdScenes::Register(engine, 91, 92);
  // Stores a factory and builds nothing yet: each call passes the asking AdScript's own game
  // object on to DesktopNetworks.
  AdScript::makeNetworks = [](AdScript& ads) { return AdScenes::DesktopNetworks(ads.gameObject()); };
}

void ResetStatics() {
  AdScript::_instance = nullptr;
  AdScript::makeNetworks = nullptr;
  AdScript::isRewardedVideoRequested = false;
  AdScript::isMediationAdLoaded = false;

  AudioClipManager::_instance = nullptr;
  BGSoundManager::_instance = nullptr;
  LoopSoundManager::_instance = nullptr;
  SoundManager::_instance = nullptr;
  // Cleared so that nothing added to these events in one run is still held in the next.
  SoundManager::SetVolumeEvent.clear();
  SoundManager::MuteEvent.clear();
  SETTINGUTILS::music = true;
  SETTINGUTILS::sound = true;
  SETTINGUTILS::Hint = true;
  SETTINGUTILS::Notification = false;
  // The synthesised sounds stay cached: they are the same on every run and take a while to make.

  LevelComplete::_instance = nullptr;
  LevelComplete::isLevelComplete = false;
  LevelFail::_instance = nullptr;
  LevelFail::isLevelFail = false;
  LevelSelection::_instance = nullptr;
  Upgrade::_instance = nullptr;
  SlotsHolder::_instance = nullptr;
  SaveNotice::hasShown = false;

  PageHandler::_instance = nullptr;
  Menu::_instance = nullptr;
  SettingsHCT::_instance = nullptr;
  ExitPage::_instance = nullptr;
  MenuAutopilot::_instance = nullptr;

  GiftHandler::_instance = nullptr;
  ShareApp::_instance = nullptr;
  ShareApp::sendIntent = nullptr;

  BikeController::instance = nullptr;
  CharController::obj = nullptr;
  GameManager::_instance = nullptr;
  // With this flag false, RaceRecords takes bikeNumber as already 1-based, so a leftover true
  // would file a race under the next bike: 2 would count as 3.
  GameManager::cameFromMenu = false;
  GameManager::lastRacedLevel = 0;
  OnlinePlayerDetails::lastLevel = 0;
  // Index 0 is a real name and a real picture, so -1 stands for none. The lobby's rematch test
  // needs lastName >= 0, and a leftover index could bring the last run's opponent back.
  OnlinePlayerDetails::lastName = -1;
  OnlinePlayerDetails::lastPicture = -1;
  JoyStickTest::joystickActivated = false;
  LevelCompleteTrigger::_instance = nullptr;
  LevelData::_instance = nullptr;
  RaceMonitor::_instance = nullptr;
  RaceRecords::_instance = nullptr;
  RacePause::_instance = nullptr;
  RacePause::backKeyHasOwnMeaning = nullptr;
  SmoothFollow::instance = nullptr;

  KavroXMLReader::mee = nullptr;
  MenuAdHandler::_instance = nullptr;
  MoreGamesIcon::instance = nullptr;
  AdScriptLink::slots = {};
  AdScriptLink::AdtoAdDelay = 0;

  InGameScene::raceLevel = 0;
  UIResolutionSet::Multiplier = 0.0f;
  UIResolutionSet::isDefaultResolution = false;
  platform::RenderSettings::skybox = platform::SkyMaterial{};
}

}  // namespace game
