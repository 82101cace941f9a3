#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ads/AdScript.h"
#include "ads/AdsetupDummyUI.h"
#include "ads/DesktopAdNetworks.h"
#include "game/Game.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/Settings.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "scenes/AdScenes.h"

namespace {

using game::AdScript;
using platform::Ref;

// The orchestrator on the desktop stand-ins: loads take 0.5 s and always fill, an advertisement can
// be closed after 3 s and a rewarded one plays 5 s.
class StandInFixture {
 public:
  // Settings, store and network factory are put in place before AddTo creates the component, so
  // whatever it reads while starting is already the test's own. The extra pairs let one test
  // change single settings without repeating the rest.
  explicit StandInFixture(std::vector<std::pair<std::string, std::string>> extra = {}) {
    platform::Log::SetEchoToStderr(false);
    game::ResetStatics();
    platform::PreferenceStore::OpenInMemory();
    // Works on a copy, so saved keeps the values the destructor has to put back.
    platform::Settings changed = saved;
    for (const auto& [key, value] : std::vector<std::pair<std::string, std::string>>{{"net.reachability", "on"},
                                                                                     {"ads.standInDelayS", "0.5"},
                                                                                     {"ads.standInFillRate", "1"},
                                                                                     {"ads.standInFailureRate", "0"},
                                                                                     {"ads.standInCloseAfterS", "3"},
                                                                                     {"ads.standInVideoS", "5"}})
      changed.Override(key, value);
    // Applied after the defaults, so a repeated key wins: {"net.reachability", "off"} replaces the
    // "on" set above.
    for (const auto& [key, value] : extra) changed.Override(key, value);
    platform::Settings::SetCurrent(changed);
    platform::InputSystem::Of(engine);
    AdScript::makeNetworks = [](AdScript& a) { return game::AdScenes::DesktopNetworks(a.gameObject()); };
    ads = AdScript::AddTo(*engine.CreateGameObject("Ads"));
    // The screen is looked up only after one frame, when the component has had its chance to
    // start. A test that needs the screen asserts it first.
    engine.StepFrames(1);
    screen = engine.FindObjectOfType<game::StandInAdScreen>();
  }
  // This body runs before the members are destroyed, so the statics are reset while the engine and
  // its objects still exist.
  ~StandInFixture() {
    game::ResetStatics();
    platform::Settings::SetCurrent(saved);
    platform::PreferenceStore::CloseCurrent();
    platform::Log::SetEchoToStderr(true);
  }
  int Coins() const { return platform::PreferenceStore::Current().GetInt("totalCoins"); }
  void Step(double seconds) { engine.StepSeconds(seconds); }

  // Initialised before the constructor body runs, so it captures the settings from before the
  // overrides.
  platform::Settings saved = platform::Settings::Current();
  // Declared before log, ads and screen, so it is destroyed after them.
  platform::Engine engine;
  platform::LogCapture log;
  Ref<AdScript> ads;
  Ref<game::StandInAdScreen> screen;
};

TEST(RewardedVideo, WatchedToTheEndPaysTheRewardOnceAndAnEarlyClosePaysNothing) {
  StandInFixture f;
  ASSERT_TRUE(f.screen);
  const int before = f.Coins();
  // Three visits in a row must still make one request, because the first is still loading when the
  // next two arrive.
  for (int visit = 0; visit < 3; ++visit) f.ads->RunActions(AdScript::myPage::menu, 1);
  EXPECT_EQ(f.log.Count("ads: requesting a Primary rewarded video"), 1);
  // Just past the 0.5 s load time.
  f.Step(0.6);
  ASSERT_TRUE(f.ads->rewardBasedVideo->IsLoaded());

  // Closed at 3.5 s of 5: no reward, and a new video is requested at once.
  f.ads->ShowPrimaryRewardedAd();
  ASSERT_TRUE(f.screen->isShowing());
  f.screen->Close();  // not closable yet
  EXPECT_TRUE(f.screen->isShowing());
  // 3.5 s is past the 3 s at which closing is allowed but short of the full 5 s. The 1.5 s that
  // remain are shown as 2.
  f.Step(3.5);
  EXPECT_EQ(f.screen->countdown->text, "Reward in 2 s");
  f.screen->Close();
  EXPECT_FALSE(f.screen->isShowing());
  // Leaves time for a late reward to show up before the coins are compared.
  f.Step(0.1);
  EXPECT_EQ(f.Coins(), before);
  EXPECT_FALSE(f.log.Contains("add success logic here"));
  // The count runs from the start of the test, so 2 means one new request since the first.
  EXPECT_EQ(f.log.Count("ads: requesting a Primary rewarded video"), 2);

  // Watched to the end: the reward arrives once, on the next frame, in the store.
  f.Step(0.6);
  f.ads->ShowRewardedVideo();
  ASSERT_TRUE(f.screen->isShowing());
  f.Step(5.1);
  f.screen->Close();
  // The log line is there as soon as the screen closes, while the coins are read only after
  // stepping on.
  EXPECT_EQ(f.log.Count("add success logic here"), 1);
  f.Step(1.0);
  EXPECT_EQ(f.Coins(), before + f.ads->videoRewardCoins);
  EXPECT_EQ(f.ads->videoRewardCoins, 500);
}

TEST(RewardedVideo, TheSecondaryVideoPaysWhenFinishedAndNothingWhenSkipped) {
  StandInFixture f;
  f.Step(0.6);  // the Secondary stand-in fills its placements itself
  const int before = f.Coins();
  // The skipped pass comes first, so a reward paid for it by mistake would show in the totals
  // below.
  for (bool watchToEnd : {false, true}) {
    f.ads->ShowSecondaryRewardedAd();
    ASSERT_TRUE(f.screen->isShowing());
    // 5.1 s is just past the end of the video; 3.1 s is just past the point where it can be
    // closed.
    f.Step(watchToEnd ? 5.1 : 3.1);
    f.screen->Close();
    // Gives the next video time to load, as the second pass needs one to show.
    f.Step(0.6);
  }
  EXPECT_EQ(f.log.Count("skipped "), 1);
  EXPECT_EQ(f.log.Count("add success logic here"), 1);
  EXPECT_EQ(f.Coins(), before + 500);
}

TEST(StandInNetworks, LoadNothingOfflineOrWhenSwitchedOff) {
  {
    // The inner block destroys this fixture before the next one is built. Otherwise the second
    // would save the offline settings as the ones to restore.
    StandInFixture offline({{"net.reachability", "off"}, {"ads.standInRefillS", "30"}});
    offline.ads->RunActions(AdScript::myPage::menu, 1);
    // Twice the 0.5 s load time, so a load that could succeed would have done so.
    offline.Step(1.0);
    EXPECT_FALSE(offline.ads->rewardBasedVideo->IsLoaded());
    EXPECT_TRUE(offline.log.Contains("HandleRewardBasedVideoFailedToLoad: no network"));
    EXPECT_FALSE(offline.ads->networks().secondary->IsReady());
    EXPECT_FALSE(offline.ads->networks().mediation->IsRewardedVideoAvailable());
  }
  // Reachability stays "on" here, so the switch alone has to stop the loading.
  StandInFixture off({{"ads.standIns", "0"}, {"ads.standInRefillS", "30"}});
  off.ads->RunActions(AdScript::myPage::menu, 1);
  off.ads->RunActions(AdScript::myPage::inGame, 1);
  off.Step(1.0);
  EXPECT_FALSE(off.ads->rewardBasedVideo->IsLoaded());
  EXPECT_FALSE(off.ads->interstitial->IsLoaded());
  EXPECT_FALSE(off.ads->networks().secondary->IsReady());
  EXPECT_FALSE(off.log.Contains("ads stand-in:"));
}

TEST(AdsetupScenes, PageButtonsSwitchTheCanvasOffAndCountLevelsOnlyOnLevelComplete) {
  StandInFixture f;
  game::AdScenes::Register(f.engine, 91, 92);
  f.engine.LoadScene(game::AdScenes::kDummyUIName);
  // LoadScene only files the request; this call carries it out, and the frame after it lets the
  // new objects start.
  f.engine.ApplyPendingSceneLoad();
  f.engine.StepFrames(1);
  Ref<game::AdsetupDummyUI> dummy = f.engine.FindObjectOfType<game::AdsetupDummyUI>();
  ASSERT_TRUE(dummy);
  EXPECT_TRUE(dummy->AdsCanvas->enabled());
  dummy->ShowLevelCompletePage();
  dummy->ShowLevelCompletePage();
  dummy->ShowLevelFailPage();
  // Two level-complete calls make 2, and the fail page leaves it there, so both pages log level 2.
  EXPECT_EQ(dummy->levelNumber(), 2);
  EXPECT_TRUE(f.log.Contains("ads: page 4 level 2"));
  EXPECT_TRUE(f.log.Contains("ads: page 5 level 2"));
  EXPECT_TRUE(dummy->levelfail->activeSelf());
  EXPECT_FALSE(dummy->levelcomplete->activeSelf());
  EXPECT_FALSE(dummy->AdsCanvas->enabled());

  f.engine.LoadScene(game::AdScenes::kMenuName);
  f.engine.ApplyPendingSceneLoad();
  f.engine.StepFrames(1);
  EXPECT_TRUE(f.log.Contains("Loaded Menu Scene Start"));
}

}  // namespace
