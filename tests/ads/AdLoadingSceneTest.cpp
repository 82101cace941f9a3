#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "../platform/storage/TempFolder.h"
#include "ads/AdScript.h"
#include "ads/DesktopAdNetworks.h"
#include "game/Game.h"
#include "menus/PageHandler.h"
#include "platform/app/AppOptions.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/Settings.h"
#include "platform/time/Time.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "progress/GameEnum.h"
#include "race/GameManager.h"
#include "race/RacePause.h"
#include "remoteconfig/AdScriptLink.h"
#include "scenes/AdScenes.h"
#include "scenes/LoadingScene.h"

namespace {

using game::AdScript;

// The game's own start-up, online, with the bundled configuration document: the orchestrator
// sits on the loading scene's surviving object, wired to its pages.
class AdLoadingScene : public ::testing::Test {
 protected:
  AdLoadingScene() : saved(platform::Settings::Current()), savedHook(game::LoadingScene::orchestratorHook()) {
    platform::Log::SetEchoToStderr(false);
    platform::Settings changed = saved;
    changed.Override("net.reachability", "on");
    changed.Override("config.url", "asset:config/AdsetupXML.xml");
    // The stand-in networks fill every load, after a fixed delay: by default they fail or go
    // unfilled at random, and a session then met no advertisement now and again.
    changed.Override("ads.standInFillRate", "1");
    changed.Override("ads.standInFailureRate", "0");
    changed.Override("ads.standInDelayS", "1");
    platform::Settings::SetCurrent(changed);
    game::ResetStatics();
    platform::DataFolder::SetOverride(data.path);
    platform::PreferenceStore::OpenInMemory();
    engine.emplace();
    platform::InputSystem::Of(*engine);
    platform::EventSystem::Of(*engine);
    game::LoadingScene::SetOrchestratorHook(game::AdScenes::WireOrchestrator);
    game::RegisterContent(*engine);
    engine->LoadScene(0);
    engine->ApplyPendingSceneLoad();
  }
  ~AdLoadingScene() override {
    engine.reset();
    platform::AppOptions::SetCurrent(platform::AppOptions());
    game::LoadingScene::SetOrchestratorHook(savedHook);
    game::ResetStatics();
    platform::PreferenceStore::CloseCurrent();
    platform::DataFolder::SetOverride("");
    platform::Settings::SetCurrent(saved);
    platform::Log::SetEchoToStderr(true);
  }

  void StepToMenu() {
    for (int frame = 0; frame < 60 * 15 && engine->activeSceneName() != "MainMenu"; ++frame) engine->StepFrames(1);
  }
  void PressBack() {
    platform::InputSystem::Of(*engine).InjectKeyDown(platform::KeyCode::Escape);
    engine->StepFrames(1);
    platform::InputSystem::Of(*engine).InjectKeyUp(platform::KeyCode::Escape);
    engine->StepFrames(1);
  }

  testing_support::TempFolder data;
  const platform::Settings saved;
  const game::LoadingScene::Hook savedHook;
  std::optional<platform::Engine> engine;
};

TEST_F(AdLoadingScene, TheOrchestratorSurvivesIntoTheMenuAndTheBackKeyOpensTheExitPage) {
  ASSERT_TRUE(AdScript::_instance);
  AdScript& ads = *AdScript::_instance;
  EXPECT_TRUE(ads.loadingPage && ads.loadingPage->activeSelf());
  ASSERT_TRUE(ads.exitPopUp && ads.ExitAdImage && ads.MenuAdImage && ads.MenuAd);
  EXPECT_FALSE(ads.exitPopUp->activeSelf());
  StepToMenu();
  ASSERT_EQ(engine->activeSceneName(), "MainMenu");
  ASSERT_TRUE(AdScript::_instance);
  EXPECT_FALSE(ads.loadingPage->activeSelf());
  // The document's adDelay paces the windows from the first race on.
  ads.RunActions(AdScript::myPage::inGame, 1);
  EXPECT_EQ(ads.AdtoAdDelay, 30);
  EXPECT_EQ(ads.primaryTimerLeft(), 30);

  ads.MenuAd->SetActive(false);
  PressBack();
  EXPECT_TRUE(ads.exitPopUp->activeSelf());
  EXPECT_FLOAT_EQ(platform::Time::timeScale(), 0.0f);
  // On the exit page the back key means NO: the page closes and does not come straight back.
  PressBack();
  EXPECT_FALSE(ads.exitPopUp->activeSelf());
  EXPECT_FLOAT_EQ(platform::Time::timeScale(), 1.0f);
}

// With the exit page on in the menu, the back key in a race still means the race's pause: it opens
// the pause page, and on the pause page it resumes.
TEST_F(AdLoadingScene, InARaceTheBackKeyPausesAndResumesInsteadOfOpeningTheExitPage) {
  StepToMenu();
  ASSERT_TRUE(AdScript::_instance);
  AdScript& ads = *AdScript::_instance;
  engine->StepSeconds(2.0);  // the menu house ad comes up 1.2 s after the menu
  ads.MenuAd->SetActive(false);
  ASSERT_TRUE(ads.isBackKeyMeaningful()) << "the menu's back key is the exit page's";
  platform::PreferenceStore::Current().SetString(game::GameManager::help, "false");
  engine->LoadScene("InGame");
  engine->StepFrames(2);
  ASSERT_TRUE(game::RacePause::_instance && game::GameManager::_instance);
  game::GameManager::_instance->EndPathFollow();
  engine->StepSeconds(4.6);
  ASSERT_TRUE(game::GameManager::_instance->isGameStarted);

  PressBack();
  EXPECT_TRUE(game::RacePause::_instance->isPaused());
  EXPECT_FALSE(ads.exitPopUp->activeSelf());
  engine->StepFrames(30);  // past the page's entrance
  PressBack();
  EXPECT_FALSE(game::RacePause::_instance->isPaused());
  EXPECT_FALSE(ads.exitPopUp->activeSelf());
  EXPECT_FLOAT_EQ(platform::Time::timeScale(), 1.0f);

  // Back in the menu scene, the exit page is the back key's meaning again.
  engine->LoadScene("MainMenu");
  engine->StepFrames(60);
  ads.MenuAd->SetActive(false);
  PressBack();
  EXPECT_TRUE(ads.exitPopUp->activeSelf());
}

// A house-ad picture that failed leaves its slot empty: the menu house ad and the exit page show
// the bundled dummy pictures the loading scene loaded, not an empty frame.
TEST_F(AdLoadingScene, AFailedHouseAdPictureShowsTheBundledDummy) {
  StepToMenu();
  ASSERT_TRUE(AdScript::_instance);
  AdScript& ads = *AdScript::_instance;
  // The house ad opens 1.2 s after the menu scene loads; its picture is gone by then.
  ASSERT_FALSE(ads.MenuAd->activeSelf());
  ads.MenuAdImage->SetSprite(nullptr);
  ads.ExitAdImage->SetSprite(nullptr);
  engine->StepSeconds(2.0);
  ASSERT_TRUE(ads.MenuAd->activeSelf());
  EXPECT_TRUE(ads.MenuAdImage->hasSprite());
  EXPECT_EQ(ads.MenuAdImage->sprite, game::AdScriptLink::slots.dummyMenuAd);
  ads.MenuAd->SetActive(false);
  PressBack();
  ASSERT_TRUE(ads.exitPopUp->activeSelf());
  EXPECT_TRUE(ads.ExitAdImage->hasSprite());
  EXPECT_EQ(ads.ExitAdImage->sprite, game::AdScriptLink::slots.dummyExitAd);
}

// One press of the back key does one thing: a page or popup with a back of its own takes it, and
// the exit page stays shut.
TEST_F(AdLoadingScene, TheBackKeyOnAPageWithItsOwnBackDoesNotAlsoOpenTheExitPage) {
  StepToMenu();
  ASSERT_EQ(engine->activeSceneName(), "MainMenu");
  ASSERT_TRUE(AdScript::_instance && game::PageHandler::_instance);
  AdScript& ads = *AdScript::_instance;
  ads.MenuAd->SetActive(false);
  struct Case {
    const char* what;
    std::function<platform::GameObject*()> open;
  };
  const Case cases[] = {
      {"free-gift panel",
       [&] {
         ads.ShowFreeGiftPopUp();
         return ads.freeGiftPopUp.Get();
       }},
      {"rate popup",
       [&] {
         ads.ShowRatePopup();
         return ads.ratePopup.Get();
       }},
      {"menu house ad",
       [&] {
         ads.MenuAd->SetActive(true);
         return ads.MenuAd.Get();
       }},
      {"garage",
       [&] {
         game::PageHandler::_instance->Open_Upgrade();
         return game::PageHandler::_instance->upgradePage.Get();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    platform::GameObject* page = c.open();
    engine->StepFrames(60);  // past its entrance
    ASSERT_TRUE(page->activeInHierarchy());
    PressBack();
    engine->StepFrames(30);  // past a closing shrink
    EXPECT_FALSE(page->activeSelf());
    EXPECT_FALSE(ads.exitPopUp->activeSelf());
    EXPECT_FLOAT_EQ(platform::Time::timeScale(), 1.0f);
    ads.exitPopUp->SetActive(false);
  }
}

// Online, a session meets what a player meets: the menu house ad, a stand-in advertisement after
// a race, the rate popup after level 3. It closes each as a player would and plays on.
TEST_F(AdLoadingScene, AnAutoplaySessionOnlineClosesTheAdsAndPopupsInItsWay) {
  platform::AppOptions options;
  options.autoplay = true;
  options.races = 4;
  platform::AppOptions::SetCurrent(options);
  bool rateShown = false;
  bool adShown = false;
  for (int frame = 0; frame < 60 * 60 * 6 && !engine->isQuitRequested(); ++frame) {
    engine->StepFrames(1);
    const AdScript* ads = AdScript::_instance ? AdScript::_instance.Get() : nullptr;
    if (ads == nullptr) continue;
    rateShown = rateShown || (ads->ratePopup && ads->ratePopup->activeInHierarchy());
    const auto* standIn = ads->gameObject().GetComponentInChildren<game::StandInAdScreen>().Get();
    adShown = adShown || (standIn != nullptr && standIn->isShowing());
  }
  ASSERT_TRUE(engine->isQuitRequested()) << "stuck on " << engine->activeSceneName();
  EXPECT_EQ(engine->exitCode(), 0);
  EXPECT_EQ(platform::PreferenceStore::Current().GetInt(game::GameEnum::levelUnlocked), 5);
  EXPECT_TRUE(adShown);
  EXPECT_TRUE(rateShown);
}

}  // namespace
