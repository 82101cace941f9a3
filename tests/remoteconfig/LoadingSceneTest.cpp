#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "../platform/net/NetTestKit.h"
#include "../platform/storage/TempFolder.h"
#include "game/Game.h"
#include "menus/ExitPage.h"
#include "platform/app/AppOptions.h"
#include "platform/app/AppServices.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "remoteconfig/AdScriptLink.h"
#include "remoteconfig/ConfigPrinter.h"
#include "remoteconfig/KavroXMLReader.h"
#include "remoteconfig/MoreGamesIcon.h"
#include "scenes/LoadingScene.h"

namespace {

using game::AdScriptLink;
using game::KavroXMLReader;
using game::SurvivingObjects;
using net_test::ScopedNetSettings;
using testing_support::TempFolder;

// The game's start-up from build index 0 with the bundled configuration document.
class LoadingSceneTest : public ::testing::Test {
 protected:
  // Offline is the default here so that the menu follows without the three-second wait. Tests that
  // need the wait or the exit page switch reachability on for themselves.
  LoadingSceneTest() : settings({{"config.url", "asset:config/AdsetupXML.xml"}, {"net.reachability", "off"}}) {
    platform::Log::SetEchoToStderr(false);
    game::ResetStatics();
    platform::DataFolder::SetOverride(data.path);
    // Keeps the preferences in memory, so a test neither sees nor changes those stored on the
    // machine.
    platform::PreferenceStore::OpenInMemory();
    platform::InputSystem::Of(engine);
    platform::EventSystem::Of(engine);
    // Records the address instead of opening a browser, and returns true so that the game takes
    // the link as opened.
    platform::Application::SetUrlOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
  }
  ~LoadingSceneTest() override {
    // The opener holds a pointer to this fixture, so it has to be removed before the fixture is
    // gone.
    platform::Application::SetUrlOpener(nullptr);
    game::LoadingScene::SetOrchestratorHook(savedHook);
    game::ResetStatics();
    platform::AppOptions::SetCurrent(platform::AppOptions());
    platform::PreferenceStore::CloseCurrent();
    platform::DataFolder::SetOverride("");
    // The time scale is global, so a page that stopped or slowed time would otherwise affect the
    // tests that follow.
    platform::Time::SetTimeScale(1.0f);
    platform::Log::SetEchoToStderr(true);
  }

  void Start(const platform::AppOptions& options = platform::AppOptions()) {
    platform::AppOptions::SetCurrent(options);
    game::RegisterContent(engine);
    engine.LoadScene(0);
    engine.ApplyPendingSceneLoad();
  }
  // Frames until the reader has read and (withPictures) its pictures have arrived. Pictures are
  // decoded in real time, so game seconds may pass meanwhile.
  KavroXMLReader& StepUntilConfigured(bool withPictures = true) {
    for (int frame = 0; frame < 100'000; ++frame) {
      if (KavroXMLReader::mee && KavroXMLReader::mee->isReadingDone() &&
          (!withPictures || KavroXMLReader::mee->lastRead().picturesPending == 0))
        break;
      engine.Step(1.0 / 60.0);
    }
    EXPECT_TRUE(KavroXMLReader::mee && KavroXMLReader::mee->isReadingDone());
    return *KavroXMLReader::mee;
  }
  platform::GameObject* Survivor(const std::string& path) const {
    platform::GameObject* root = engine.Find("AdsetupCanvas");
    return root != nullptr ? root->FindChild(path) : nullptr;
  }
  void Click(const std::string& path) {
    platform::GameObject* object = Survivor(path);
    ASSERT_NE(object, nullptr) << path;
    object->GetComponent<platform::Button>()->Click();
  }
  // Saved only when ZB_SCREENSHOT_DIR names a folder, for looking at the pages.
  void Shot(const std::string& name) {
    const char* folder = std::getenv("ZB_SCREENSHOT_DIR");
    if (folder == nullptr) return;
    platform::RenderSystem& render = platform::RenderSystem::Of(engine);
    render.DrawFrame();
    EXPECT_TRUE(render.Screenshot(std::string(folder) + "/" + name + ".png"));
  }

  ScopedNetSettings settings;
  TempFolder data;
  // A test that installs its own hook gives the game's back on the way out.
  const game::LoadingScene::Hook savedHook = game::LoadingScene::OrchestratorHook();
  platform::Engine engine;
  platform::LogCapture log;
  std::vector<std::string> opened;
};

TEST_F(LoadingSceneTest, StartUpReadsTheBundledDocumentAndReachesTheMainMenu) {
  if (std::getenv("ZB_SCREENSHOT_DIR") != nullptr) platform::RenderSystem::Of(engine).OpenHeadless(1280, 720);
  Start();
  ASSERT_NE(Survivor("LoadingPage"), nullptr);
  EXPECT_TRUE(Survivor("LoadingPage")->activeSelf());
  Shot("loading-page");
  KavroXMLReader& reader = StepUntilConfigured();
  EXPECT_TRUE(reader.lastRead().isComplete) << reader.lastRead().problem;
  EXPECT_EQ(reader.lastRead().picturesFailed, 0);
  EXPECT_EQ(reader.MenuAdActive, 1);
  engine.StepFrames(2);
  // Offline: straight to the menu, with the surviving object still there.
  EXPECT_EQ(engine.activeSceneName(), "MainMenu");
  ASSERT_NE(Survivor("LoadingPage"), nullptr);
  EXPECT_FALSE(Survivor("LoadingPage")->activeSelf());
  EXPECT_TRUE(SurvivingObjects::Current().MenuAdImage->hasSprite());
  EXPECT_TRUE(SurvivingObjects::Current().ExitAdImage->hasSprite());
  EXPECT_TRUE(SurvivingObjects::Current().MoreGamesImg1->hasSprite());
  // The menu loaded as soon as the document was read, before the icons arrived: they show from
  // the next menu load on.
  ASSERT_TRUE(game::MoreGamesIcon::instance);
  EXPECT_TRUE(game::MoreGamesIcon::instance->gameObject().activeInHierarchy());
  EXPECT_FALSE(game::MoreGamesIcon::instance->mgIconImg_1->hasSprite());
  engine.LoadScene("MainMenu");
  engine.StepFrames(2);
  ASSERT_TRUE(game::MoreGamesIcon::instance);
  EXPECT_TRUE(game::MoreGamesIcon::instance->mgIconImg_1->hasSprite());
  EXPECT_TRUE(game::MoreGamesIcon::instance->mgIconImg_2->hasSprite());
  engine.StepSeconds(1.0);
  Shot("main-menu-icons");
  game::MoreGamesIcon::instance->OnButtonClick("MoreGamesIcon2");
  game::MoreGamesIcon::instance->OnButtonClick("Other");
  EXPECT_EQ(opened, std::vector<std::string>{reader.moreGamesIconLink_2});
  opened.clear();

  // The menu house ad: its picture opens the link, then the panel closes.
  Survivor("MenuAd")->SetActive(true);
  engine.StepFrames(2);
  Shot("menu-house-ad");
  Click("MenuAd/Card/MenuAdImage");
  EXPECT_EQ(opened, std::vector<std::string>{reader.MenuAdImageLink});
  EXPECT_FALSE(Survivor("MenuAd")->activeSelf());
  opened.clear();

  // The more-games popup springs in from nothing each time it opens.
  for (int opening = 0; opening < 2; ++opening) {
    Survivor("MoreGamesPopup")->SetActive(true);
    EXPECT_FLOAT_EQ(Survivor("MoreGamesPopup")->transform().localScale().x, 0.0f);
    engine.StepSeconds(0.7);
    EXPECT_NEAR(Survivor("MoreGamesPopup")->transform().localScale().x, 1.0f, 1e-4f);
    if (opening == 0) Shot("more-games-popup");
    Click("MoreGamesPopup/Card/MoreGamesBtn1");
    Click("MoreGamesPopup/Card/MoreGamesBtn2");
    Click("MoreGamesPopup/Card/CloseBtn");
    EXPECT_FALSE(Survivor("MoreGamesPopup")->activeSelf());
  }
  EXPECT_EQ(opened, (std::vector<std::string>{reader.MoreGamesImgLink1, reader.MoreGamesImgLink2,
                                              reader.MoreGamesImgLink1, reader.MoreGamesImgLink2}));
  opened.clear();

  // The exit page, moved here, comes up on the menu's back key with its house ad: online, with the
  // document's menu ad on.
  ScopedNetSettings online({{"net.reachability", "on"}});
  platform::InputSystem::Of(engine).InjectKeyDown(platform::KeyCode::Escape);
  engine.StepFrames(2);
  ASSERT_TRUE(Survivor("ExitPage")->activeSelf());
  Shot("exit-page");
  Click("ExitPage/Card/ExitAdImage");
  EXPECT_EQ(opened, std::vector<std::string>{reader.ExitAdImageLink});
  Click("ExitPage/Card/No");
  EXPECT_FALSE(Survivor("ExitPage")->activeSelf());
}

TEST_F(LoadingSceneTest, WithoutADocumentTheExitPageShowsTheDummyPicture) {
  ScopedNetSettings url({{"config.url", "asset:config/missing.xml"}});
  Start();
  StepUntilConfigured();
  engine.StepFrames(2);
  EXPECT_EQ(engine.activeSceneName(), "MainMenu");
  EXPECT_FALSE(SurvivingObjects::Current().ExitAdImage->hasSprite());
  // Without a document the menu ad is off, so the back key does nothing.
  platform::InputSystem::Of(engine).InjectKeyDown(platform::KeyCode::Escape);
  engine.StepFrames(2);
  EXPECT_FALSE(Survivor("ExitPage")->activeSelf());
  // Opened all the same, the page shows the dummy exit ad.
  AdScriptLink::OpenExitPage();
  engine.StepFrames(1);
  ASSERT_TRUE(Survivor("ExitPage")->activeSelf());
  ASSERT_TRUE(SurvivingObjects::Current().dummyExitAd);
  EXPECT_EQ(SurvivingObjects::Current().ExitAdImage->sprite, SurvivingObjects::Current().dummyExitAd);
  Click("ExitPage/Card/ExitAdImage");  // no link without a document
  EXPECT_TRUE(opened.empty());
}

TEST_F(LoadingSceneTest, OnlineWithTheMenuAdOnTheLoadingPageStaysThreeSeconds) {
  ScopedNetSettings online({{"net.reachability", "on"}});
  Start();
  StepUntilConfigured(false);  // the three seconds count from the reading
  // The pictures are decoded in real time: game time stands still until they are in, so the menu
  // ad's picture is there when the three seconds are up, however fast the frames run.
  platform::Time::SetTimeScale(0.0f);
  StepUntilConfigured();
  platform::Time::SetTimeScale(1.0f);
  engine.StepSeconds(2.5);
  EXPECT_EQ(engine.activeSceneName(), "Loading");
  engine.StepSeconds(1.0);
  EXPECT_EQ(engine.activeSceneName(), "MainMenu");
}

TEST_F(LoadingSceneTest, TheHookWiresTheOrchestratorBeforeTheReaderWakes) {
  game::SurvivingObjects seen;
  bool wasReaderThere = true;
  game::LoadingScene::SetOrchestratorHook([&](const game::SurvivingObjects& objects) {
    seen = objects;
    wasReaderThere = objects.survivor->GetComponent<KavroXMLReader>().Get() != nullptr;
  });
  Start();
  EXPECT_FALSE(wasReaderThere);
  EXPECT_TRUE(seen.survivor && seen.loadingPage && seen.MenuAd && seen.MenuAdImage && seen.exitPopUp &&
              seen.ExitAdImage && seen.moreGamesPopup && seen.MoreGamesImg1 && seen.MoreGamesImg2 && seen.ratePopup &&
              seen.sharePopup && seen.freeGiftPopUp);
  // With an orchestrator the loading page is its to show.
  EXPECT_FALSE(seen.loadingPage->activeSelf());
}

// With a level and a bike given, the first scene goes straight on to the race. No reader is made,
// so nothing is fetched and no menu is shown.
TEST_F(LoadingSceneTest, ARaceAskedForOnTheCommandLineSkipsTheStartUp) {
  platform::AppOptions options;
  options.level = 1;
  options.bike = 1;
  Start(options);
  engine.StepFrames(1);
  EXPECT_EQ(engine.activeSceneName(), "InGame");
  EXPECT_FALSE(KavroXMLReader::mee);
}

TEST_F(LoadingSceneTest, PrintConfigReportsEveryValueOfTheBundledDocumentAndSucceeds) {
  platform::AppOptions options;
  options.printConfig = true;
  Start(options);
  // The printing mode ends by asking the engine to quit, so that request is the sign to stop. The
  // limit keeps a run that never asks from looping on.
  for (int frame = 0; frame < 100'000 && !engine.isQuitRequested(); ++frame) engine.Step(1.0 / 60.0);
  ASSERT_TRUE(engine.isQuitRequested());
  EXPECT_EQ(engine.exitCode(), 0);
  EXPECT_EQ(engine.activeSceneName(), "Loading");  // nothing is handed over
  // The report is made again from the reader, which is still alive after the quit request, so the
  // test need not catch what was printed.
  const std::string printed = game::ConfigPrinter::Describe(*KavroXMLReader::mee);
  for (const char* line : {"all 23 values and 6 pictures read", "AdId_Details/adDelay = \"30\"",
                           "RateUs/RateLevelNum = \"3_8_15\"", "picture more-games icon 2: 128x128"}) {
    EXPECT_NE(printed.find(line), std::string::npos) << line << "\n" << printed;
  }
}

// The exit code lets a script tell the outcomes apart: 1 when the fetch fails, against 0 for the
// full read above. The report must also name the address that failed.
TEST_F(LoadingSceneTest, PrintConfigFailsWhenTheDocumentCannotBeFetched) {
  ScopedNetSettings url({{"config.url", "asset:config/missing.xml"}});
  platform::AppOptions options;
  options.printConfig = true;
  Start(options);
  for (int frame = 0; frame < 100'000 && !engine.isQuitRequested(); ++frame) engine.Step(1.0 / 60.0);
  ASSERT_TRUE(engine.isQuitRequested());
  EXPECT_EQ(engine.exitCode(), 1);
  const std::string printed = game::ConfigPrinter::Describe(*KavroXMLReader::mee);
  EXPECT_NE(printed.find("FAILED: fetch of 'asset:config/missing.xml' failed"), std::string::npos) << printed;
}

}  // namespace
