#include <gtest/gtest.h>

#include <string>

#include "../platform/storage/TempFolder.h"
#include "ads/AdScript.h"
#include "game/Game.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/Settings.h"
#include "platform/time/Time.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "scenes/AdScenes.h"
#include "scenes/LoadingScene.h"

namespace {

using game::AdScript;

// The game's own start-up: the orchestrator sits on the loading scene's surviving object, wired to
// its pages, and the back key opens that scene's exit page in the menu scene.
TEST(AdLoadingScene, TheOrchestratorSurvivesIntoTheMenuAndTheBackKeyOpensTheExitPage) {
  platform::Log::SetEchoToStderr(false);
  testing_support::TempFolder data;
  const platform::Settings saved = platform::Settings::Current();
  const game::LoadingScene::Hook savedHook = game::LoadingScene::orchestratorHook();
  {
    platform::Settings changed = saved;
    changed.Override("net.reachability", "on");
    changed.Override("config.url", "asset:config/AdsetupXML.xml");
    platform::Settings::SetCurrent(changed);
    game::ResetStatics();
    platform::DataFolder::SetOverride(data.path);
    platform::PreferenceStore::OpenInMemory();
    platform::Engine engine;
    platform::InputSystem::Of(engine);
    platform::EventSystem::Of(engine);
    game::LoadingScene::SetOrchestratorHook(game::AdScenes::WireOrchestrator);
    game::RegisterContent(engine);
    engine.LoadScene(0);
    engine.ApplyPendingSceneLoad();
    ASSERT_TRUE(AdScript::_instance);
    AdScript& ads = *AdScript::_instance;
    EXPECT_TRUE(ads.loadingPage && ads.loadingPage->activeSelf());
    ASSERT_TRUE(ads.exitPopUp && ads.ExitAdImage && ads.MenuAdImage && ads.MenuAd);
    EXPECT_FALSE(ads.exitPopUp->activeSelf());
    for (int frame = 0; frame < 60 * 15 && engine.activeSceneName() != "MainMenu"; ++frame) engine.StepFrames(1);
    ASSERT_EQ(engine.activeSceneName(), "MainMenu");
    ASSERT_TRUE(AdScript::_instance);
    EXPECT_FALSE(ads.loadingPage->activeSelf());
    // The document's adDelay paces the windows from the first race on.
    ads.RunActions(AdScript::myPage::inGame, 1);
    EXPECT_EQ(ads.AdtoAdDelay, 30);
    EXPECT_EQ(ads.primaryTimerLeft(), 30);

    platform::InputSystem::Of(engine).InjectKeyDown(platform::KeyCode::Escape);
    engine.StepFrames(1);
    platform::InputSystem::Of(engine).InjectKeyUp(platform::KeyCode::Escape);
    engine.StepFrames(1);
    EXPECT_TRUE(ads.exitPopUp->activeSelf());
    EXPECT_FLOAT_EQ(platform::Time::timeScale(), 0.0f);
    ads.exitPopUp->SetActive(false);
  }
  game::LoadingScene::SetOrchestratorHook(savedHook);
  game::ResetStatics();
  platform::PreferenceStore::CloseCurrent();
  platform::DataFolder::SetOverride("");
  platform::Settings::SetCurrent(saved);
  platform::Log::SetEchoToStderr(true);
}

}  // namespace
