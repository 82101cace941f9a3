#pragma once

// The three advertising networks as the orchestrator sees them: only the operations it relies on.
// Reports may arrive on any thread; whoever receives them only logs, sets a flag or asks for a new
// load. On the desktop the stand-ins of DesktopAdNetworks.h serve them; docs/android.md tells how the
// real networks plug in.

#include <functional>
#include <memory>
#include <string>

namespace game {

// The Primary network's interstitial object: created once for an ad unit, loaded with an empty request.
class PrimaryInterstitial {
 public:
  virtual ~PrimaryInterstitial() = default;
  virtual void LoadAd() = 0;  // a default (empty) ad request
  virtual bool IsLoaded() const = 0;
  virtual void Show() = 0;
  std::function<void()> OnAdClosed;
};

// The Primary network's one shared rewarded-video object.
class PrimaryRewardedVideo {
 public:
  virtual ~PrimaryRewardedVideo() = default;
  virtual void LoadAd(const std::string& adUnitId) = 0;  // a default (empty) ad request
  virtual bool IsLoaded() const = 0;
  virtual void Show() = 0;
  std::function<void()> OnAdLoaded;
  std::function<void(const std::string& message)> OnAdFailedToLoad;
  std::function<void()> OnAdOpening;
  std::function<void()> OnAdStarted;
  std::function<void(const std::string& type, double amount)> OnAdRewarded;
  std::function<void()> OnAdClosed;
  std::function<void()> OnAdLeavingApplication;
};

class PrimaryNetwork {
 public:
  virtual ~PrimaryNetwork() = default;
  virtual std::unique_ptr<PrimaryInterstitial> CreateInterstitial(const std::string& adUnitId) = 0;
  virtual PrimaryRewardedVideo& RewardBasedVideo() = 0;
};

class SecondaryNetwork {
 public:
  enum class ShowResult { Failed, Skipped, Finished };
  struct ShowOptions {
    std::function<void(ShowResult)> resultCallback;
  };
  virtual ~SecondaryNetwork() = default;
  virtual void Initialize(const std::string& gameId, bool testMode) = 0;
  virtual bool IsReady() const = 0;  // the default placement
  virtual void Show() = 0;           // the default placement
  virtual void Show(const std::string& placementId, const ShowOptions& options) = 0;
};

class MediationNetwork {
 public:
  enum class AdUnit { RewardedVideo, Interstitial };
  struct Error {
    int code = 0;
    std::string description;
  };
  struct Placement {
    std::string rewardName;
    int rewardAmount = 0;
  };
  struct Events {
    std::function<void()> InterstitialAdReadyEvent;
    std::function<void(const Error&)> InterstitialAdLoadFailedEvent;
    std::function<void()> InterstitialAdShowSucceededEvent;
    std::function<void(const Error&)> InterstitialAdShowFailedEvent;
    std::function<void()> InterstitialAdClickedEvent;
    std::function<void()> InterstitialAdOpenedEvent;
    std::function<void()> InterstitialAdClosedEvent;
    std::function<void()> RewardedVideoAdOpenedEvent;
    std::function<void()> RewardedVideoAdClosedEvent;
    std::function<void(bool available)> RewardedVideoAvailabilityChangedEvent;
    std::function<void()> RewardedVideoAdStartedEvent;
    std::function<void()> RewardedVideoAdEndedEvent;
    std::function<void(const Placement&)> RewardedVideoAdRewardedEvent;
    std::function<void(const Error&)> RewardedVideoAdShowFailedEvent;
  };
  virtual ~MediationNetwork() = default;
  virtual void Init(const std::string& appKey, AdUnit unit) = 0;
  virtual void ShouldTrackNetworkState(bool track) = 0;
  virtual void ValidateIntegration() = 0;
  virtual void LoadInterstitial() = 0;
  virtual bool IsInterstitialReady() const = 0;
  virtual void ShowInterstitial() = 0;
  virtual bool IsRewardedVideoAvailable() const = 0;
  virtual void ShowRewardedVideo() = 0;
  virtual void OnApplicationPause(bool isPaused) = 0;
  Events events;
};

// The networks the orchestrator uses.
struct AdNetworks {
  std::unique_ptr<PrimaryNetwork> primary;
  std::unique_ptr<SecondaryNetwork> secondary;
  std::unique_ptr<MediationNetwork> mediation;
};

}  // namespace game
