/*
 * Runs the game's advertising from loading screen to race end. Awake publishes the object through
 * _instance and shows the loading page; Start builds the networks, attaches their handlers, then
 * initializes them. After that RunActions turns page reports into work: the menu requests a
 * rewarded video, a race requests interstitials, and a finished or failed level schedules ShowAd.
 * ShowAd and Timer share istimerShowAd and primaryTimer, which decide whether the Primary
 * interstitial or one of the others may appear. Reward reports only raise an atomic counter, which
 * Update turns into coins.
 */
#include "ads/AdScript.h"

#include <cctype>
#include <string>

#include "platform/app/AppServices.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/net/Reachability.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/Settings.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/Image.h"
#include "popups/ShareApp.h"
#include "progress/CoinWallet.h"
#include "race/RacePause.h"
#include "remoteconfig/AdScriptLink.h"
#include "remoteconfig/KavroXMLReader.h"

namespace game {

using platform::Log;

namespace {

// Exactly 11 characters long; IsPrimaryUnitId compares that many and starts its digit checks at
// index 11.
constexpr const char* kPrimaryPrefix = "ca-app-pub-";

// A range reaching past the end of the text fails instead of being read, so callers may pass any
// text. With 7 characters, from 0 and count 7 is tested, while from 1 and count 7 returns false.
bool AllOf(const std::string& text, std::size_t from, std::size_t count, bool (*test)(char)) {
  if (from + count > text.size()) return false;
  for (std::size_t i = from; i < from + count; ++i) {
    if (!test(text[i])) return false;
  }
  return true;
}
// A plain range comparison accepts only the ten ASCII digits, whatever the locale, and is well
// defined for negative char values, unlike std::isdigit.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLowerHex(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f'); }

// The configuration as the orchestrator reads it; editor values (0) while no reader is up.
KavroXMLReader* Config() { return KavroXMLReader::mee ? KavroXMLReader::mee.Get() : nullptr; }
int AdsActive() { return Config() != nullptr ? Config()->AdsActive : 0; }
int MenuAdActive() { return Config() != nullptr ? Config()->MenuAdActive : 0; }
float LcDelay() { return Config() != nullptr ? Config()->LC_delay : 0.0f; }
float LfDelay() { return Config() != nullptr ? Config()->LF_Delay : 0.0f; }

// An unset or gone object is skipped, so pages and popups that a scene does not provide need no
// check at the call sites.
void SetActive(const platform::Ref<platform::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

// The id is appended as it stands, without URL encoding. The path begins with a slash, so a
// store.address setting that ends in one would double it.
std::string StoreLink(const std::string& applicationId) {
  return platform::Settings::Current().Get("store.address", "https://play.google.com") +
         "/store/apps/details?id=" + applicationId;
}

}  // namespace

void KeepAlive::Awake() { engine().DontDestroyOnLoad(gameObject()); }

// The identifiers are copied once here, ahead of the checks in Awake and their use in Start; later
// changes to the settings do not reach this object.
AdScript::AdScript() {
  const platform::Settings& settings = platform::Settings::Current();
  primaryID = settings.Get("ads.primaryID");
  primaryRewardedID = settings.Get("ads.primaryRewardedID");
  secondaryID = settings.Get("ads.secondaryID");
  mediationID = settings.Get("ads.mediationID");
}

// Only KeepAlive is tested for and added once. Each call adds another AdScript, and the last one
// to wake takes over _instance, so call this once.
platform::Ref<AdScript> AdScript::AddTo(platform::GameObject& object) {
  if (!object.GetComponent<KeepAlive>()) object.AddComponent<KeepAlive>();
  return object.AddComponent<AdScript>();
}

// The parts add up to 11 + 16 + 1 + 10 = 38 characters, which puts the slash at index 27 and the
// last digits at 28 to 37. The length is tested first, so id[27] is in range by the time it is
// read.
bool AdScript::IsPrimaryUnitId(const std::string& id) {
  return id.size() == 38 && id.compare(0, 11, kPrimaryPrefix) == 0 && AllOf(id, 11, 16, IsDigit) && id[27] == '/' &&
         AllOf(id, 28, 10, IsDigit);
}
bool AdScript::IsSecondaryGameId(const std::string& id) { return id.size() == 7 && AllOf(id, 0, 7, IsDigit); }
bool AdScript::IsMediationAppKey(const std::string& key) { return key.size() == 8 && AllOf(key, 0, 8, IsLowerHex); }

void AdScript::Awake() {
  Log::Info("AdScript awake");
  _instance = this;
  const struct {
    const char* name;
    const std::string& value;
    bool ok;
    const char* form;
  } ids[] = {{"ads.primaryID", primaryID, IsPrimaryUnitId(primaryID), "ca-app-pub- + 16 digits + / + 10 digits"},
             {"ads.primaryRewardedID", primaryRewardedID, IsPrimaryUnitId(primaryRewardedID),
              "ca-app-pub- + 16 digits + / + 10 digits"},
             {"ads.secondaryID", secondaryID, IsSecondaryGameId(secondaryID), "7 digits"},
             {"ads.mediationID", mediationID, IsMediationAppKey(mediationID), "8 lower-case hex digits"}};
  // A malformed identifier is only reported. Start still passes it to its network.
  for (const auto& id : ids) {
    if (!id.ok) Log::Error(std::string("ads: ") + id.name + " \"" + id.value + "\" is not of the form " + id.form);
  }
  // This also hides the loading page, so it has to run before the loading page is switched on
  // below.
  CloseAllPopUps();
  gameLink = StoreLink(platform::Application::identifier());
  SetActive(loadingPage, true);
  // Escape in a race opens the exit page here when its conditions hold, not the race's pause.
  RacePause::backKeyHasOwnMeaning = [] { return _instance && _instance->isBackKeyMeaningful(); };
}

// The order matters: networks are created first, then handlers are attached, and only then are
// Secondary and Mediation initialized, so a report caused by initialization finds its handler in
// place.
void AdScript::Start() {
  Log::Info("ads: Primary interstitial unit " + primaryID);
  SetPreferenceDefaults();
  // Without a factory all three pointers in nets stay null, which is why each use of a network
  // tests its pointer first.
  if (makeNetworks) {
    nets = makeNetworks(*this);
  } else {
    Log::Info("ads: no advertising networks in this build");
  }
  if (nets.primary) {
    // Borrowed, not owned: the object belongs to the Primary network held in nets, so this pointer
    // must not outlive nets.primary.
    rewardBasedVideo = &nets.primary->RewardBasedVideo();
    RegisterRewardedHandlers();
  }
  RegisterMediationHandlers();
  if (nets.secondary) nets.secondary->Initialize(secondaryID, false);
  InitMediationIds();
  // The window starts open, so the first ShowAd may use the Primary interstitial without waiting
  // out a delay.
  istimerShowAd = true;
}

void AdScript::OnDestroy() {
  // Only the current orchestrator removes the hook; if another has taken over _instance, the hook
  // stays for it.
  if (_instance.Get() == this) RacePause::backKeyHasOwnMeaning = nullptr;
  rewardBasedVideo = nullptr;
}

void AdScript::SetPreferenceDefaults() {
  platform::PreferenceStore& prefs = platform::PreferenceStore::Current();
  // Stored as the text "false", not as a boolean, and only where the key is missing, so answers
  // saved in earlier runs survive.
  for (const char* key : {"isFbLike", "isShare", "isSubscribe"}) {
    if (!prefs.HasKey(key)) prefs.SetString(key, "false");
  }
}

void AdScript::CloseAllPopUps() {
  // The list holds pointers to the members, so the references are not copied just to be switched
  // off.
  for (const auto* object :
       {&loadingPage, &exitPopUp, &MenuAd, &ratePopup, &sharePopup, &freeGiftPopUp, &moreGamesPopup})
    SetActive(*object, false);
}

void AdScript::RateApp() { platform::Application::OpenURL(gameLink); }

void AdScript::Share() {
  if (!ShareApp::_instance) {
    Log::Warning("ads: share pressed but there is no share action");
    return;
  }
  ShareApp::_instance->shareMe();
}

void AdScript::ShowMoreGames() {
  if (MenuAdActive() == 1) SetActive(moreGamesPopup, true);
}
void AdScript::ShowRatePopup() { SetActive(ratePopup, true); }
void AdScript::ShowSharePopup() { SetActive(sharePopup, true); }
void AdScript::ShowFreeGiftPopUp() { SetActive(freeGiftPopUp, true); }

void AdScript::ZarnicBikeLink() {
  platform::Application::OpenURL(StoreLink(platform::Settings::Current().Get("store.otherGame1")));
}
void AdScript::ZarnicTracksLink() {
  platform::Application::OpenURL(StoreLink(platform::Settings::Current().Get("store.otherGame2")));
}

bool AdScript::InternetRechability() { return platform::Reachability::IsNetworkReachable(); }

// With a house ad picture already set, the menu opens at once. Otherwise, or with no image at all,
// it opens after 8 seconds whether or not a picture has arrived by then.
void AdScript::CheckMenuAd() {
  if (MenuAdImage && MenuAdImage->hasSprite()) {
    LoadNextScene();
  } else {
    Invoke("LoadNextScene", &AdScript::LoadNextScene, 8.0);
  }
}

void AdScript::LoadNextScene() {
  Log::Info("Load Menu");
  OpenMenuScene();
  // This call outlives the scene change because KeepAlive keeps the object across loads; without
  // that the house ad would not follow the menu.
  Invoke("ShowMenuAd", &AdScript::ShowMenuAd, menuAdDelay);
}

void AdScript::OpenMenuScene() {
  SetActive(loadingPage, false);
  engine().LoadScene(1);
}

void AdScript::ShowMenuAd() {
  // The bundled picture fills in only when none was set, so a picture that arrived earlier is
  // kept. ShowAd also ends here when no network has an ad.
  if (MenuAdImage && !MenuAdImage->hasSprite()) MenuAdImage->SetSprite(dummyMenuAd);
  SetActive(MenuAd, true);
}

// Interstitials are requested when the race begins so that they have its whole length to load
// before ShowAd runs at its end. Upgrade and level selection do nothing, and levelNo matters only
// to the rate and share check after a completed level.
void AdScript::RunActions(myPage currentPage, int levelNo) {
  Log::Info("ads: page " + std::to_string(static_cast<int>(currentPage)) + " level " + std::to_string(levelNo));
  switch (currentPage) {
    case myPage::menu: RequestRewardBasedVideo(); break;
    case myPage::upgrade:
    case myPage::levelSelection: break;
    case myPage::inGame: InitializeAllAds(); break;
    case myPage::levelComplete:
      Invoke("ShowAd", &AdScript::ShowAd, LcDelay());
      if (Config() != nullptr) Config()->CheckRateSharePopUp(levelNo);
      break;
    case myPage::levelFail: Invoke("ShowAd", &AdScript::ShowAd, LfDelay()); break;
  }
}

// Runs at each race start until it succeeds once; until then AdtoAdDelay keeps its earlier value,
// 0 by default.
void AdScript::TakeConfiguredDelay() {
  // The reader keeps the document's "adDelay" in its link; it counts once the reading stored it.
  if (hasConfiguredDelay || Config() == nullptr) return;
  for (const std::string& value : Config()->lastRead().valuesRead) {
    // rfind with position 0 is a prefix test: "AdId_Details/adDelay = 30" matches. The entry only
    // proves that the value was read; the number itself comes from AdScriptLink.
    if (value.rfind("AdId_Details/adDelay = ", 0) == 0) {
      AdtoAdDelay = AdScriptLink::AdtoAdDelay;
      hasConfiguredDelay = true;
      return;
    }
  }
}

void AdScript::InitializeAllAds() {
  // Comes before the network check and the timer line below, so the delay is picked up even
  // offline and the countdown starts from the configured value.
  TakeConfiguredDelay();
  if (!InternetRechability()) {
    Log::Info("ads: no network, no interstitials requested");
    return;
  }
  Log::Info("ads: requesting this race's interstitials");
  LoadMediationAd();
  RequestInterstitialAds();
  // Each race restarts the countdown at its full length, even one already running: with a delay of
  // 60 and 20 left, it goes back to 60. The window flag is left alone.
  primaryTimer = AdtoAdDelay;
}

void AdScript::LoadMediationAd() {
  if (isMediationAdLoaded || !nets.mediation) return;
  Log::Info("ads: loading a Mediation interstitial");
  nets.mediation->LoadInterstitial();
  // Raised by the request, not by the ad becoming ready, and lowered in ShowMediationAd, so
  // further races do not ask again before a show.
  isMediationAdLoaded = true;
}

void AdScript::RequestInterstitialAds() {
  if (interstitial || !nets.primary) return;
  Log::Info("ads: requesting the Primary interstitial");
  interstitial = nets.primary->CreateInterstitial(primaryID);
  if (!interstitial) return;
  // Attached before LoadAd, so the handler is in place before any report the load can cause.
  interstitial->OnAdClosed = [] { Log::Info("interstitial ad closed"); };
  interstitial->LoadAd();
}

void AdScript::ShowAd() {
  Log::Info("ads: ShowAd, window " + std::string(istimerShowAd ? "open" : "running") + ", AdsActive " +
            std::to_string(AdsActive()));
  if (AdsActive() == 0) return;
  // An open window belongs to the Primary interstitial alone. If it is not loaded, nothing is
  // shown and the window stays open for the next call; if it is, showing it closes the window and
  // starts the countdown.
  if (istimerShowAd) {
    if (interstitial && interstitial->IsLoaded()) {
      Log::Info("ads: showing the Primary interstitial");
      ShowPrimaryAdd();
      istimerShowAd = false;
      StartTimer();
    }
    return;
  }
  // While the countdown runs, the first ready source wins: Secondary, then Mediation, then the
  // house ad.
  if (nets.secondary && nets.secondary->IsReady()) {
    ShowSecondaryAd();
  } else if (nets.mediation && nets.mediation->IsInterstitialReady()) {
    ShowMediationAd();
  } else {
    Log::Info("no ads are ready : show menu ad instead");
    ShowMenuAd();
  }
}

void AdScript::ShowPrimaryAdd() {
  if (interstitial) interstitial->Show();
}

void AdScript::ShowSecondaryAd() {
  if (nets.secondary) nets.secondary->Show();
}

void AdScript::ShowMediationAd() {
  if (!nets.mediation) return;
  nets.mediation->ShowInterstitial();
  isMediationAdLoaded = false;
}

void AdScript::InitMediationIds() {
  if (!nets.mediation) return;
  // The same app key is initialized once for each ad unit, rewarded video and interstitial.
  nets.mediation->Init(mediationID, MediationNetwork::AdUnit::RewardedVideo);
  nets.mediation->Init(mediationID, MediationNetwork::AdUnit::Interstitial);
  nets.mediation->ShouldTrackNetworkState(true);
}

void AdScript::StartTimer() { StartCoroutine("Timer", Timer()); }

// Each run waits one second, takes one off and starts a successor until the count reaches zero.
// With a delay of 3 the count goes 2, 1, 0 and the window opens after three waits; with 0 it goes
// to -1 and opens after one.
platform::Routine AdScript::Timer() {
  co_await platform::WaitForSeconds(1.0);
  // The floor keeps the subtraction from overflowing when the delay is a very large negative
  // number.
  primaryTimer = primaryTimer > -1'000'000 ? primaryTimer - 1 : primaryTimer;
  if (primaryTimer > 0) {
    StartTimer();
    istimerShowAd = false;
    co_return;
  }
  istimerShowAd = true;
  // Refilled here because ShowAd starts the next countdown without setting the count itself.
  primaryTimer = AdtoAdDelay;
  StopCoroutine("Timer");
  Log::Info("timer stop::");
}

// Not in a race: there the back key is the race's own (its pause page, where it resumes), so a
// player reaching for pause is never asked to leave the game.
bool AdScript::isBackKeyMeaningful() const {
  return MenuAdActive() == 1 && InternetRechability() && !RacePause::_instance;
}

void AdScript::Update() {
  // Stands before the early returns, so coins are paid in every frame and not only when Escape is
  // pressed.
  PayRewards();
  if (!platform::Input::GetKeyDown(platform::KeyCode::Escape) || !isBackKeyMeaningful()) return;
  // One press, one action: a page or popup with a back of its own takes the key.
  if (platform::FocusNavigator::TakesBackKey(engine())) return;
  Log::Info("escape");
  SetActive(exitPopUp, true);
  if (ExitAdImage && !ExitAdImage->hasSprite()) ExitAdImage->SetSprite(dummyExitAd);
}

void AdScript::OnApplicationPause(bool isPaused) {
  Log::Info(std::string("ads: application ") + (isPaused ? "paused" : "resumed"));
  // Only Mediation has a pause call in its interface; the other two networks are not told.
  if (nets.mediation) nets.mediation->OnApplicationPause(isPaused);
}

void AdScript::RegisterRewardedHandlers() {
  PrimaryRewardedVideo& video = *rewardBasedVideo;
  video.OnAdLoaded = [] { Log::Info("HandleRewardBasedVideoLoaded"); };
  video.OnAdFailedToLoad = [](const std::string& message) {
    Log::Info("HandleRewardBasedVideoFailedToLoad: " + message);
  };
  video.OnAdOpening = [] { Log::Info("HandleRewardBasedVideoOpened"); };
  video.OnAdStarted = [] { Log::Info("HandleRewardBasedVideoStarted"); };
  // Captures this, so the handler must not be called after the orchestrator is gone. It leaves the
  // coins to Update through the counter.
  video.OnAdRewarded = [this](const std::string& type, double amount) {
    Log::Info("HandleRewardBasedVideoRewarded: " + std::to_string(amount) + " " + type);
    VideoSuccessEvent();
  };
  video.OnAdClosed = [this] {
    Log::Info("HandleRewardBasedVideoClosed");
    // Has to be lowered before the request below, which returns at once while the flag is set.
    // This way closing one video starts loading the next.
    isRewardedVideoRequested = false;
    RequestRewardBasedVideo();
  };
  video.OnAdLeavingApplication = [] { Log::Info("HandleRewardBasedVideoLeftApplication"); };
}

void AdScript::RegisterMediationHandlers() {
  if (!nets.mediation) return;
  MediationNetwork::Events& e = nets.mediation->events;
  e.InterstitialAdReadyEvent = [] { Log::Info("Mediation interstitial ready"); };
  e.InterstitialAdLoadFailedEvent = [](const MediationNetwork::Error& error) {
    Log::Info("Mediation interstitial load failed: " + std::to_string(error.code) + " " + error.description);
  };
  e.InterstitialAdShowSucceededEvent = [] { Log::Info("Mediation interstitial shown"); };
  e.InterstitialAdShowFailedEvent = [](const MediationNetwork::Error& error) {
    Log::Info("Mediation interstitial show failed: " + std::to_string(error.code) + " " + error.description);
  };
  e.InterstitialAdClickedEvent = [] { Log::Info("Mediation interstitial clicked"); };
  e.InterstitialAdOpenedEvent = [] { Log::Info("Mediation interstitial opened"); };
  e.InterstitialAdClosedEvent = [] { Log::Info("Mediation interstitial closed"); };
  e.RewardedVideoAdOpenedEvent = [] { Log::Info("RewardedVideoAdOpenedEvent"); };
  // Does nothing, but is still set: calling an empty std::function would throw
  // std::bad_function_call.
  e.RewardedVideoAdClosedEvent = [] {};
  e.RewardedVideoAvailabilityChangedEvent = [](bool available) {
    Log::Info(std::string("RewardedVideoAvailabilityChangedEvent: ") + (available ? "available" : "not available"));
  };
  e.RewardedVideoAdStartedEvent = [] { Log::Info("RewardedVideoAdStartedEvent"); };
  e.RewardedVideoAdEndedEvent = [] { Log::Info("RewardedVideoAdEndedEvent"); };
  // Besides the log line, this is the one Mediation handler that changes state. The placement's
  // own amount is only logged; the payment is videoRewardCoins.
  e.RewardedVideoAdRewardedEvent = [this](const MediationNetwork::Placement& placement) {
    Log::Info("RewardedVideoAdRewardedEvent: " + std::to_string(placement.rewardAmount) + " " + placement.rewardName);
    VideoSuccessEvent();
  };
  e.RewardedVideoAdShowFailedEvent = [](const MediationNetwork::Error& error) {
    Log::Info("RewardedVideoAdShowFailedEvent: " + std::to_string(error.code) + " " + error.description);
  };
}

void AdScript::RequestRewardBasedVideo() {
  if (isRewardedVideoRequested || rewardBasedVideo == nullptr) return;
  Log::Info("ads: requesting a Primary rewarded video");
  // The flag is static, so it is shared by all orchestrators and outlives this one. While it is
  // set, repeated menu reports do not start another load.
  isRewardedVideoRequested = true;
  rewardBasedVideo->LoadAd(primaryRewardedID);
}

// Tries Primary, then Mediation, then Secondary. If none has a video, the call ends without
// showing or paying anything.
void AdScript::ShowRewardedVideo() {
  if (rewardBasedVideo != nullptr && rewardBasedVideo->IsLoaded()) {
    rewardBasedVideo->Show();
  } else if (nets.mediation && nets.mediation->IsRewardedVideoAvailable()) {
    nets.mediation->ShowRewardedVideo();
  } else {
    ShowSecondaryRewardedAd();
  }
}

void AdScript::ShowPrimaryRewardedAd() {
  if (rewardBasedVideo == nullptr || !rewardBasedVideo->IsLoaded()) {
    Log::Info("ads: no Primary rewarded video is loaded");
    return;
  }
  Log::Info("ads: showing the Primary rewarded video");
  rewardBasedVideo->Show();
  Log::Info("ads: Primary rewarded video shown");
}

void AdScript::ShowSecondaryRewardedAd() {
  if (!nets.secondary || !nets.secondary->IsReady()) return;
  // The callback captures this and passes the result to HandleAdResult, so the orchestrator must
  // still exist when the video ends.
  nets.secondary->Show("rewardedVideo",
                       {.resultCallback = [this](SecondaryNetwork::ShowResult result) { HandleAdResult(result); }});
}

void AdScript::ShowMediationRewardedAd() {
  if (nets.mediation && nets.mediation->IsRewardedVideoAvailable()) nets.mediation->ShowRewardedVideo();
}

// Only a video watched to the end is rewarded; a skipped or failed one leaves just a log line.
void AdScript::HandleAdResult(SecondaryNetwork::ShowResult result) {
  switch (result) {
    case SecondaryNetwork::ShowResult::Failed: Log::Info("failed to launch ad"); break;
    case SecondaryNetwork::ShowResult::Skipped: Log::Info("skipped "); break;
    case SecondaryNetwork::ShowResult::Finished: VideoSuccessEvent(); break;
  }
}

// May run on a network's thread: it only logs and counts; the coins are paid in Update.
void AdScript::VideoSuccessEvent() {
  Log::Info("add success logic here");
  // An atomic add, so reports from different threads before the next frame are all counted.
  pendingRewards.fetch_add(1);
}

void AdScript::PayRewards() {
  // Reads and clears the counter in one step; with a separate read and reset, a report arriving
  // between them would be lost. Two pending videos pay 2 x 500 = 1000 coins at the default, and a
  // later report waits for the next frame.
  const int count = pendingRewards.exchange(0);
  for (int i = 0; i < count; ++i) CoinWallet::AddCoins(videoRewardCoins);
}

}  // namespace game
