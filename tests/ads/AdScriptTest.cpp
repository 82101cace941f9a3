/*
 * Steps an AdScript through simulated time against ad networks that count calls, and checks which
 * network shows an ad and after how long. A typical test builds an AdFixture, which swaps in test
 * settings and the network factory before it adds the AdScript, then writes the remote switches
 * with Configure. It reports pages with RunActions, asks for ads with ShowAd and moves the clock
 * with Step. The fakes share one FakeNetworkState in the fixture, which the test reads and alters
 * between calls. Settings, preferences and statics are process-wide, so the fixture's destructor
 * clears or restores them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/AdScript.h"
#include "ads/AdsetupDummyUI.h"
#include "ads/DesktopAdNetworks.h"
#include "game/Game.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Texture.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/Settings.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "race/RacePause.h"
#include "remoteconfig/KavroXMLReader.h"
#include "scenes/AdScenes.h"

namespace {

using game::AdScript;
using Page = AdScript::myPage;
using platform::GameObject;
using platform::Ref;

platform::TexturePtr Picture() {
  const std::vector<std::uint8_t> rgba(4 * 4 * 4, 200);
  return platform::Texture::FromPixels(4, 4, rgba);
}

// What the fake networks were asked and what they report: the test sets readiness, they count.
struct FakeNetworkState {
  // Counted apart from primaryLoads, so a test can tell a second interstitial from a second load
  // of the same one.
  int interstitialsCreated = 0;
  int primaryLoads = 0;
  // True from the start, so an interstitial can be shown as soon as a race start has created it.
  // The two fallbacks start out not ready, which leaves the house ad as the default inside the
  // window.
  bool primaryLoaded = true;
  int primaryShows = 0;
  bool secondaryReady = false;
  int secondaryShows = 0;
  bool mediationReady = false;
  int mediationLoads = 0;
  int mediationShows = 0;
  std::vector<std::string> shown;  // network names in the order shown
};

// Keeps a reference to the fixture's state, so the counts outlive the interstitial when AdScript
// drops or replaces it.
class FakeInterstitial : public game::PrimaryInterstitial {
 public:
  explicit FakeInterstitial(FakeNetworkState& s) : state(s) {}
  void LoadAd() override { ++state.primaryLoads; }
  bool IsLoaded() const override { return state.primaryLoaded; }
  void Show() override {
    ++state.primaryShows;
    state.shown.emplace_back("Primary");
  }
  FakeNetworkState& state;
};

// Reports no loaded video, so rewarded ads cannot add to the counts of these tests.
class FakeRewarded : public game::PrimaryRewardedVideo {
 public:
  void LoadAd(const std::string&) override {}
  bool IsLoaded() const override { return false; }
  void Show() override {}
};

// Each interstitial it creates writes to the same state, so loads and shows add up over several of
// them. The rewarded video is a member, and the reference handed out lasts as long as this
// network.
class FakePrimary : public game::PrimaryNetwork {
 public:
  explicit FakePrimary(FakeNetworkState& s) : state(s) {}
  std::unique_ptr<game::PrimaryInterstitial> CreateInterstitial(const std::string&) override {
    ++state.interstitialsCreated;
    return std::make_unique<FakeInterstitial>(state);
  }
  game::PrimaryRewardedVideo& RewardBasedVideo() override { return rewarded; }
  FakeNetworkState& state;
  FakeRewarded rewarded;
};

// Counts the Show without arguments. The overload with a placement and options leaves no trace, so
// an ad shown that way would look like no ad at all.
class FakeSecondary : public game::SecondaryNetwork {
 public:
  explicit FakeSecondary(FakeNetworkState& s) : state(s) {}
  void Initialize(const std::string&, bool) override {}
  bool IsReady() const override { return state.secondaryReady; }
  void Show() override {
    ++state.secondaryShows;
    state.shown.emplace_back("Secondary");
  }
  void Show(const std::string&, const ShowOptions&) override {}
  FakeNetworkState& state;
};

// Showing an ad does not clear mediationReady. When AdScript::isMediationAdLoaded turns false
// after a show, that is therefore AdScript's own bookkeeping and not something reported from here.
class FakeMediation : public game::MediationNetwork {
 public:
  explicit FakeMediation(FakeNetworkState& s) : state(s) {}
  void Init(const std::string&, AdUnit) override {}
  void ShouldTrackNetworkState(bool) override {}
  void ValidateIntegration() override {}
  void LoadInterstitial() override { ++state.mediationLoads; }
  bool IsInterstitialReady() const override { return state.mediationReady; }
  void ShowInterstitial() override {
    ++state.mediationShows;
    state.shown.emplace_back("Mediation");
  }
  bool IsRewardedVideoAvailable() const override { return false; }
  void ShowRewardedVideo() override {}
  void OnApplicationPause(bool) override {}
  FakeNetworkState& state;
};

// An orchestrator and a configuration reader on one surviving object, as on the loading scene,
// stepped at 60 frames a second; the menu scene is an empty stand-in.
class AdFixture {
 public:
  // The order matters: statics are reset first, then settings and makeNetworks are put in place,
  // and then AdScript is added and one frame stepped, so its start already sees the test's values.
  explicit AdFixture(bool fakeNetworks = true, const std::vector<std::pair<std::string, std::string>>& settings = {}) {
    platform::Log::SetEchoToStderr(false);
    game::ResetStatics();
    platform::PreferenceStore::OpenInMemory();
    platform::Settings changed = saved;
    changed.Override("net.reachability", "on");
    changed.Override("ads.standInDelayS", "0.5");
    changed.Override("ads.standInFillRate", "1");
    changed.Override("ads.standInFailureRate", "0");
    changed.Override("config.url", "");
    // Applied last, so a pair from the caller wins over the defaults above.
    for (const auto& [key, value] : settings) changed.Override(key, value);
    platform::Settings::SetCurrent(changed);
    platform::InputSystem::Of(engine);
    engine.RegisterScene("Loading", 0, [](platform::Engine&) {});
    engine.RegisterScene("MainMenu", 1, [this](platform::Engine&) { ++menuLoads; });
    if (fakeNetworks) {
      // The factory captures this fixture and builds the fakes over its state, so it must not be
      // called once the fixture is gone.
      AdScript::makeNetworks = [this](AdScript&) {
        game::AdNetworks n;
        n.primary = std::make_unique<FakePrimary>(fake);
        n.secondary = std::make_unique<FakeSecondary>(fake);
        n.mediation = std::make_unique<FakeMediation>(fake);
        return n;
      };
    } else {
      AdScript::makeNetworks = [](AdScript& a) { return game::AdScenes::DesktopNetworks(a.gameObject()); };
    }
    survivor = engine.CreateGameObject("Survivor");
    // The pages are children of the surviving object, because the house ad is expected to open on
    // them after the menu scene has loaded.
    auto page = [this](const char* name) {
      Ref<GameObject> object = engine.CreateGameObject(name, survivor.Get());
      return object;
    };
    menuAd = page("MenuAd");
    exitPopUp = page("ExitPopUp");
    loadingPage = page("LoadingPage");
    menuAdImage = page("MenuAdImage")->AddComponent<platform::Image>();
    exitAdImage = page("ExitAdImage")->AddComponent<platform::Image>();
    ads = AdScript::AddTo(*survivor);
    ads->MenuAd = menuAd;
    ads->exitPopUp = exitPopUp;
    ads->loadingPage = loadingPage;
    ads->MenuAdImage = menuAdImage;
    ads->ExitAdImage = exitAdImage;
    // The pictures used when no other has arrived: a house ad or exit page opened without one
    // still ends up with a sprite.
    ads->dummyMenuAd = Picture();
    ads->dummyExitAd = Picture();
    // The two popups start hidden so that a test can see them open. The loading page stays active,
    // since the start-up test expects it to close when the menu loads.
    menuAd->SetActive(false);
    exitPopUp->SetActive(false);
    config = survivor->AddComponent<game::KavroXMLReader>();
    config->handsOver = false;  // each test drives the start-up path itself
    engine.StepFrames(1);
  }
  // The body runs before the members are destroyed, so the engine and its objects still exist
  // while the statics are reset. Tests that loop over cases build a fixture per turn and rely on
  // this to start each one from the same settings.
  ~AdFixture() {
    game::ResetStatics();
    platform::Settings::SetCurrent(saved);
    platform::PreferenceStore::CloseCurrent();
    platform::Log::SetEchoToStderr(true);
  }
  // Writes the reader's fields directly, in place of a downloaded document. The delays are in
  // seconds: with lcDelay 2 an ad for a completed level is due 2 s after the page is reported.
  void Configure(int adsActive, int menuAdActive, float lcDelay = 0.0f, float lfDelay = 0.0f) {
    config->AdsActive = adsActive;
    config->MenuAdActive = menuAdActive;
    config->LC_delay = lcDelay;
    config->LF_Delay = lfDelay;
  }
  void Step(double seconds) { engine.StepSeconds(seconds); }
  // Starts from a copy of the current settings, so the other overrides of the fixture stay in
  // force.
  void Online(bool online) {
    platform::Settings s = platform::Settings::Current();
    s.Override("net.reachability", online ? "on" : "off");
    platform::Settings::SetCurrent(s);
  }
  // Press and release each get a frame of their own, so the engine sees the key go down and the
  // key is up again when the call returns.
  void PressBack() {
    platform::InputSystem::Of(engine).InjectKeyDown(platform::KeyCode::Escape);
    engine.StepFrames(1);
    platform::InputSystem::Of(engine).InjectKeyUp(platform::KeyCode::Escape);
    engine.StepFrames(1);
  }

  // Initialised before the constructor body replaces the current settings; the destructor needs
  // this untouched copy.
  platform::Settings saved = platform::Settings::Current();
  platform::Engine engine;
  // Exists before the constructor body runs, so it also holds what AdScript logs while it starts.
  // The identifier test depends on that.
  platform::LogCapture log;
  FakeNetworkState fake;
  int menuLoads = 0;
  Ref<GameObject> survivor, menuAd, exitPopUp, loadingPage;
  Ref<platform::Image> menuAdImage, exitAdImage;
  Ref<AdScript> ads;
  Ref<game::KavroXMLReader> config;
};

// The window after a Primary interstitial lasts AdtoAdDelay seconds, at least 1; inside it the
// next ShowAd goes to the fallbacks, after it the Primary network shows again.
TEST(AdPacing, TheWindowAfterAPrimaryInterstitialLastsAdtoAdDelayAtLeastOneSecond) {
  // The window is the larger of the delay and 1 s: 5 gives 5.0, while 0 and -3 both give 1.0.
  const struct {
    int adtoAdDelay;
    double windowS;
  } cases[] = {{5, 5.0}, {1, 1.0}, {0, 1.0}, {-3, 1.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.adtoAdDelay);
    AdFixture f;
    f.Configure(1, 0);
    f.ads->AdtoAdDelay = c.adtoAdDelay;
    f.ads->ShowAd();  // no race yet: no Primary interstitial exists
    EXPECT_TRUE(f.fake.shown.empty());
    f.ads->RunActions(Page::inGame, 1);
    f.ads->RunActions(Page::inGame, 1);  // a second race start requests no second interstitial
    EXPECT_EQ(f.fake.interstitialsCreated, 1);
    EXPECT_EQ(f.fake.primaryLoads, 1);
    // The counter holds the delay as configured, here even 0 or -3. The minimum of one second
    // shows in the length of the window, not in this number.
    EXPECT_EQ(f.ads->primaryTimerLeft(), c.adtoAdDelay);

    f.ads->ShowAd();
    EXPECT_EQ(f.fake.primaryShows, 1);
    // isWindowOpen() is false during the wait and turns true when it is over, the moment from
    // which the Primary network may show again.
    EXPECT_FALSE(f.ads->isWindowOpen());
    // Checks 0.1 s on either side of the end: with a delay of 5 the looks are at 4.9 s and 5.1 s.
    f.Step(c.windowS - 0.1);
    EXPECT_FALSE(f.ads->isWindowOpen());
    // The ad from the fallback must not restart the wait, or the window would still be closed 0.2
    // s later.
    f.fake.secondaryReady = true;
    f.ads->ShowAd();
    EXPECT_EQ(f.fake.primaryShows, 1);
    EXPECT_EQ(f.fake.secondaryShows, 1);
    f.Step(0.2);
    EXPECT_TRUE(f.ads->isWindowOpen());
    // The end of the wait puts the counter back to the full delay, and the log line below shows
    // that it ended once.
    EXPECT_EQ(f.ads->primaryTimerLeft(), c.adtoAdDelay);
    EXPECT_EQ(f.log.Count("timer stop::"), 1);
    f.ads->ShowAd();
    EXPECT_EQ(f.fake.primaryShows, 2);
  }
}

TEST(AdPacing, ASecondLevelCompleteInsideTheWindowNeverShowsThePrimaryNetwork) {
  AdFixture f;
  f.Configure(1, 0, 2.0f);
  f.ads->AdtoAdDelay = 5;
  f.ads->RunActions(Page::inGame, 1);
  f.ads->RunActions(Page::levelComplete, 1);
  // The delay after a completed level is 2 s, so nothing has shown at 1.9 s and the Primary ad is
  // there at 2.1 s.
  f.Step(1.9);
  EXPECT_EQ(f.fake.primaryShows, 0);
  f.Step(0.2);
  EXPECT_EQ(f.fake.primaryShows, 1);
  f.ads->RunActions(Page::inGame, 2);  // a race start inside the window restarts its countdown
  f.Step(1.0);
  f.ads->RunActions(Page::levelComplete, 2);
  // The countdown restarted at 2.1 s and runs to about 7.1 s. The second level ends at 3.1 s, its
  // ad is due at 5.1 s, and this step reaches 5.2 s, still inside the window.
  f.Step(2.1);
  EXPECT_EQ(f.fake.shown, (std::vector<std::string>{"Primary"}));  // nothing ready: the house ad
  EXPECT_TRUE(f.menuAd->activeSelf());
  EXPECT_FALSE(f.ads->isWindowOpen());
}

TEST(AdPacing, InsideTheWindowSecondaryThenMediationThenTheHouseAdWithItsDummyPicture) {
  // In the first row both fallbacks are ready and Secondary must win, which fixes the order
  // between them.
  const struct {
    bool secondary, mediation;
    const char* shown;
  } cases[] = {{true, true, "Secondary"}, {false, true, "Mediation"}, {false, false, "house ad"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    AdFixture f;
    f.Configure(1, 0);
    f.ads->AdtoAdDelay = 10;
    f.ads->RunActions(Page::inGame, 1);
    EXPECT_TRUE(AdScript::isMediationAdLoaded);
    f.ads->ShowAd();  // Primary: the window starts
    f.fake.secondaryReady = c.secondary;
    f.fake.mediationReady = c.mediation;
    f.ads->ShowAd();
    // Entry 0 is the Primary ad that started the window. Without an entry 1 no network answered
    // the second call, and the house ad is expected.
    const std::string second = f.fake.shown.size() > 1 ? f.fake.shown[1] : "house ad";
    EXPECT_EQ(second, c.shown);
    EXPECT_EQ(f.menuAd->activeSelf(), second == "house ad");
    // Nothing gave the image a picture beforehand, so a sprite here is the dummy one, put on when
    // the house ad opens.
    EXPECT_EQ(f.menuAdImage->hasSprite(), second == "house ad");
    // The race start set this flag; showing the Mediation ad uses it up, and the other two
    // outcomes leave it set.
    EXPECT_EQ(AdScript::isMediationAdLoaded, second != "Mediation");
  }
}

TEST(AdPacing, AdsActiveZeroStopsEveryInterstitialAndTwoAllowsThemLikeOne) {
  for (int adsActive : {0, 2}) {
    SCOPED_TRACE(adsActive);
    AdFixture f;
    // MenuAdActive is 1 in both runs, so it is AdsActive 0 alone that keeps the house ad shut as
    // well.
    f.Configure(adsActive, 1);
    f.ads->RunActions(Page::inGame, 1);
    f.ads->ShowAd();
    f.ads->ShowAd();  // inside the window with nothing ready: the house ad
    EXPECT_EQ(f.fake.primaryShows, adsActive == 0 ? 0 : 1);
    EXPECT_EQ(f.menuAd->activeSelf(), adsActive != 0);
  }
}

TEST(AdPacing, OfflineARaceStartRequestsNothingAndLeavesTheCountdown) {
  AdFixture f;
  f.Configure(1, 0);
  f.ads->AdtoAdDelay = 4;
  f.Online(false);
  f.ads->RunActions(Page::inGame, 1);
  EXPECT_EQ(f.fake.interstitialsCreated, 0);
  EXPECT_EQ(f.fake.mediationLoads, 0);
  // The counter stays at 0 instead of taking the configured 4, because the offline race start
  // returns without touching it.
  EXPECT_EQ(f.ads->primaryTimerLeft(), 0);
  f.ads->ShowAd();
  EXPECT_TRUE(f.fake.shown.empty());
  f.ads->RunActions(Page::upgrade, 1);  // reporting the garage only logs
  EXPECT_TRUE(f.log.Contains("ads: page 1 level 1"));
}

// MenuAdActive 1 alone makes the back key (online) open the exit page, also in a race, and the
// more-games popup; 0 and 2 leave both off.
TEST(AdBackKey, OpensTheExitPageOnlyOnlineWithMenuAdActiveOne) {
  const struct {
    int menuAdActive;
    bool online;
    bool opens;
  } cases[] = {{0, true, false}, {1, true, true}, {2, true, false}, {1, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.menuAdActive) + (c.online ? " online" : " offline"));
    AdFixture f;
    Ref<GameObject> more = f.engine.CreateGameObject("MoreGames");
    f.ads->moreGamesPopup = more;
    more->SetActive(false);
    f.Configure(1, c.menuAdActive);
    f.Online(c.online);
    // The hook must be set before it is called on the next line, hence the ASSERT. It has to give
    // the same answer as the key press that follows.
    ASSERT_TRUE(game::RacePause::backKeyHasOwnMeaning);
    EXPECT_EQ(game::RacePause::backKeyHasOwnMeaning(), c.opens);
    f.PressBack();
    EXPECT_EQ(f.exitPopUp->activeSelf(), c.opens);
    EXPECT_EQ(f.exitAdImage->hasSprite(), c.opens);
    f.ads->ShowMoreGames();
    // Unlike the exit page, this popup does not ask for a connection: the last row is offline and
    // it still opens.
    EXPECT_EQ(more->activeSelf(), c.menuAdActive == 1);
  }
}

// With the house ad on, the menu scene loads 3 s after the document (at once when the picture has
// arrived, else 8 s later) and the house ad opens 1.2 s after the load.
TEST(AdStartUp, TheMenuLoadsAfterThreeSecondsUpToEightMoreAndTheHouseAdFollowsAfterOnePointTwo) {
  for (bool pictureArrived : {true, false}) {
    SCOPED_TRACE(pictureArrived ? "picture arrived" : "no picture");
    AdFixture f;
    f.Configure(1, 1);
    // Discards any load counted while the fixture was built.
    f.menuLoads = 0;
    if (pictureArrived) f.menuAdImage->SetSprite(Picture());
    EXPECT_TRUE(f.loadingPage->activeSelf());
    f.ads->Invoke("CheckMenuAd", &AdScript::CheckMenuAd, 3.0);  // the reader's hand-over
    // 3 s if the picture is there, else 3 + 8 = 11 s. The looks at the menu come at 2.9 and 3.1 s,
    // or at 10.9 and 11.1 s.
    const double loadAt = pictureArrived ? 3.0 : 11.0;
    f.Step(loadAt - 0.1);
    EXPECT_EQ(f.menuLoads, 0);
    f.Step(0.2);
    EXPECT_EQ(f.menuLoads, 1);
    EXPECT_FALSE(f.loadingPage->activeSelf());
    EXPECT_TRUE(f.log.Contains(platform::LogLevel::Info, "Load Menu"));
    // Now 1.1 s after the load, just before the house ad is due at 1.2 s; the next step goes to
    // 1.3 s.
    f.Step(1.0);
    EXPECT_FALSE(f.menuAd->activeSelf());
    f.Step(0.2);
    EXPECT_TRUE(f.menuAd->activeSelf());
    EXPECT_TRUE(f.menuAdImage->hasSprite());
  }
}

TEST(AdStartUp, PreferenceDefaultsAndTheStoreLink) {
  AdFixture f;
  // These are stored as text, so the default is the string "false" and not a number.
  for (const char* key : {"isFbLike", "isShare", "isSubscribe"})
    EXPECT_EQ(platform::PreferenceStore::Current().GetString(key), "false") << key;
  EXPECT_EQ(f.ads->gameLink, platform::Settings::Current().Get("store.address") +
                                 "/store/apps/details?id=" + platform::Settings::Current().Get("app.identifier"));
}

TEST(AdIdentifiers, MalformedIdentifiersAreOneErrorLineEach) {
  EXPECT_TRUE(AdScript::IsPrimaryUnitId("ca-app-pub-1234567890123456/1234567890"));
  // The bad forms in turn: 15 digits before the slash instead of 16, a dash for the slash, a wrong
  // prefix, and a letter among the digits.
  for (const char* bad : {"ca-app-pub-123456789012345/1234567890", "ca-app-pub-1234567890123456-1234567890",
                          "xa-app-pub-1234567890123456/1234567890", "ca-app-pub-123456789012345a/1234567890"})
    EXPECT_FALSE(AdScript::IsPrimaryUnitId(bad)) << bad;
  EXPECT_TRUE(AdScript::IsSecondaryGameId("1234567"));
  EXPECT_FALSE(AdScript::IsSecondaryGameId("123456"));
  // Lower-case hexadecimal digits are accepted, the same key in capitals is not.
  EXPECT_TRUE(AdScript::IsMediationAppKey("0a1b2c3d"));
  EXPECT_FALSE(AdScript::IsMediationAppKey("0A1B2C3D"));

  {
    // The inner scope ends this fixture before the next begins. Overlapping, the second would save
    // the first one's settings as the ones to go back to.
    AdFixture good;
    EXPECT_FALSE(good.log.Contains(platform::LogLevel::Error, "is not of the form"));
  }
  // Eight digits instead of seven, and letters that are not hexadecimal: one line for each, and
  // none for the Primary identifiers.
  AdFixture bad(true, {{"ads.secondaryID", "12345678"}, {"ads.mediationID", "xyz"}});
  EXPECT_EQ(bad.log.Count("is not of the form"), 2);
}

}  // namespace
