#pragma once

// The advertising orchestrator of the loading scene: the start-up path to the menu scene, the
// interstitial pacing driven by page reports over the Primary, Secondary and Mediation networks, the
// back key's exit page, the game's store link and the popups, and the rewarded videos. It lives for
// the whole run on the loading scene's surviving object; everything else reaches it through
// _instance and skips the step while that is unset or gone. The configuration comes from
// KavroXMLReader::mee; without one every switch reads 0 (no interstitials, no house ad, no exit page).

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "ads/AdNetworks.h"
#include "platform/core/Component.h"
#include "platform/render/Texture.h"

namespace platform {
class Image;
class Text;
}  // namespace platform

namespace game {

// Marks its object as surviving scene loads when it wakes; nothing else.
class KeepAlive : public platform::Component {
 protected:
  void Awake() override;
};

class AdScript : public platform::Component {
 public:
  // Page identifiers, reported with a level number.
  // NOLINTNEXTLINE(readability-identifier-naming): the design's name
  enum class myPage : int { menu = 0, upgrade = 1, levelSelection = 2, inGame = 3, levelComplete = 4, levelFail = 5 };

  inline static platform::Ref<AdScript> _instance;
  // The networks a new orchestrator uses; unset: the desktop stand-ins (tests put fakes here).
  inline static std::function<AdNetworks(AdScript&)> makeNetworks;

  std::string primaryID;
  std::string primaryRewardedID;
  std::string secondaryID;
  std::string mediationID;
  int AdtoAdDelay = 0;
  float menuAdDelay = 1.2f;
  std::string gameLink;
  platform::Ref<platform::GameObject> loadingPage;
  platform::Ref<platform::GameObject> MenuAd;
  platform::Ref<platform::GameObject> exitPopUp;
  platform::Ref<platform::GameObject> ratePopup;
  platform::Ref<platform::GameObject> sharePopup;
  platform::Ref<platform::GameObject> moreGamesPopup;
  platform::Ref<platform::GameObject> freeGiftPopUp;
  platform::Ref<platform::Image> MoreGamesImg1;
  platform::Ref<platform::Image> MoreGamesImg2;
  platform::Ref<platform::Image> MenuAdImage;
  platform::Ref<platform::Image> ExitAdImage;
  std::string gameName = "Zarnic Bike";
  int videoRewardCoins = 500;
  platform::Ref<platform::Text> debugTxt;
  PrimaryRewardedVideo* rewardBasedVideo = nullptr;
  platform::TexturePtr dummyMenuAd;
  platform::TexturePtr dummyExitAd;
  inline static bool isRewardedVideoRequested = false;
  inline static bool isMediationAdLoaded = false;
  std::unique_ptr<PrimaryInterstitial> interstitial;

  // The identifiers from the ads.* settings, each checked for its form (one error line when not).
  AdScript();

  // Puts an orchestrator with its keep-alive component on the loading scene's surviving object.
  static platform::Ref<AdScript> AddTo(platform::GameObject& object);

  // Identifier forms: 11-character prefix, 16 digits, "/", 10 digits; 7 digits; 8 lower-case hex.
  static bool IsPrimaryUnitId(const std::string& id);
  static bool IsSecondaryGameId(const std::string& id);
  static bool IsMediationAppKey(const std::string& key);

  void RunActions(myPage currentPage, int levelNo);
  void RateApp();
  void Share();
  void ShowMoreGames();
  void ShowRatePopup();
  void ShowSharePopup();
  void ShowFreeGiftPopUp();
  // Switches every page and popup it holds off, the loading page included.
  void CloseAllPopUps();
  void ZarnicBikeLink();
  void ZarnicTracksLink();
  static bool InternetRechability();
  void CheckMenuAd();
  void OpenMenuScene();
  void ShowAd();
  void ShowSecondaryAd();
  void ShowMediationAd();
  void InitMediationIds();
  // Social-network hooks: nothing is wired behind them.
  void FacebookShareSDK() {}
  void FacebookInvite() {}
  void FBLogin() {}
  void FacebookLogOut() {}

  // Rewarded videos.
  void RequestRewardBasedVideo();
  void ShowRewardedVideo();
  void ShowPrimaryRewardedAd();
  void ShowSecondaryRewardedAd();
  void ShowMediationRewardedAd();
  // A video watched to the end: pays videoRewardCoins once, on the main thread's next frame (the
  // report may come from a network's thread).
  void VideoSuccessEvent();
  void HandleAdResult(SecondaryNetwork::ShowResult result);

  // Whether the back key opens the exit page now: online with the menu house ad on, outside a race.
  bool isBackKeyMeaningful() const;
  bool isWindowOpen() const { return istimerShowAd; }
  int primaryTimerLeft() const { return primaryTimer; }
  AdNetworks& networks() { return nets; }
  int rewardsPending() const { return pendingRewards.load(); }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnApplicationPause(bool isPaused) override;
  void OnDestroy() override;

 private:
  int primaryTimer = 0;
  bool istimerShowAd = true;
  AdNetworks nets;
  std::atomic<int> pendingRewards{0};
  bool hasConfiguredDelay = false;

  void SetPreferenceDefaults();
  void LoadNextScene();
  void ShowMenuAd();
  void TakeConfiguredDelay();
  void InitializeAllAds();
  void LoadMediationAd();
  void RequestInterstitialAds();
  void ShowPrimaryAdd();
  void StartTimer();
  platform::Routine Timer();
  void Interstitial_OnAdClosed();
  void RegisterRewardedHandlers();
  void RegisterMediationHandlers();
  void PayRewards();
};

}  // namespace game
