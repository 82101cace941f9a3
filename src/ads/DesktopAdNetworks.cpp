#include "ads/DesktopAdNetworks.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/net/Reachability.h"
#include "platform/storage/Settings.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace game {

using platform::Log;
using platform::Ref;

namespace {

// A setting that is not finite counts as 0, while finite ones are cut to the range: 1.5 becomes
// 1.0, but infinity becomes 0.0.
double Clamp01(double value) { return std::isfinite(value) ? std::clamp(value, 0.0, 1.0) : 0.0; }
double AtLeast0(double value) { return std::isfinite(value) ? std::max(value, 0.0) : 0.0; }

// One advertisement slot of a stand-in network: not loaded, loading, loaded.
class Slot {
 public:
  Slot(Ref<StandInAdScreen> screen, std::string what) : screen(std::move(screen)), what(std::move(what)) {}

  bool isLoaded() const { return loaded; }
  bool isLoading() const { return loading; }
  // done(problem) as SimulateLoad; false (nothing started) while the stand-ins are off or a load runs.
  bool Load(std::function<void(const std::string&)> done) {
    if (!screen || !screen->settings.enabled || loading) return false;
    loading = true;
    // Loading again gives up an advertisement the slot already held; it is not ready until the new
    // load succeeds.
    loaded = false;
    // The slot must stay at its address until this runs. Both flags are settled before done is
    // called, so a report may ask for the next load at once without being turned away as still
    // loading.
    screen->SimulateLoad(what, [this, done = std::move(done)](const std::string& problem) {
      loading = false;
      loaded = problem.empty();
      if (done) done(problem);
    });
    return true;
  }
  // Shows the loaded advertisement; false when none is loaded or another one is up.
  bool Show(const std::string& network, const std::string& kind, bool rewarded, std::function<void(bool)> closed) {
    // A refusal by the screen leaves the slot loaded, so the same advertisement can be shown
    // later. Present only stores the callback, so loaded is cleared before closed can run and
    // start a refill.
    if (!loaded || !screen || !screen->Present(network, kind, rewarded, std::move(closed))) return false;
    loaded = false;
    return true;
  }

 private:
  Ref<StandInAdScreen> screen;
  std::string what;
  bool loaded = false;
  bool loading = false;
};

class DesktopInterstitial : public PrimaryInterstitial {
 public:
  explicit DesktopInterstitial(Ref<StandInAdScreen> screen) : slot(std::move(screen), "Primary interstitial") {}
  void LoadAd() override {
    slot.Load([](const std::string& problem) {
      if (!problem.empty()) Log::Info("Primary interstitial stand-in: failed to load: " + problem);
    });
  }
  bool IsLoaded() const override { return slot.isLoaded(); }
  void Show() override {
    // The closing report does not load again: this slot stays empty until the next LoadAd.
    slot.Show("Primary", "Interstitial", false, [this](bool) {
      if (OnAdClosed) OnAdClosed();
    });
  }

 private:
  Slot slot;
};

class DesktopRewardedVideo : public PrimaryRewardedVideo {
 public:
  explicit DesktopRewardedVideo(Ref<StandInAdScreen> screen) : slot(std::move(screen), "Primary rewarded video") {}
  void LoadAd(const std::string& /*adUnitId*/) override {
    slot.Load([this](const std::string& problem) {
      if (problem.empty()) {
        if (OnAdLoaded) OnAdLoaded();
      } else if (OnAdFailedToLoad) {
        OnAdFailedToLoad(problem);
      }
    });
  }
  bool IsLoaded() const override { return slot.isLoaded(); }
  void Show() override {
    const bool shown = slot.Show("Primary", "Rewarded video", true, [this](bool finished) {
      // The reward comes before the closing event, so a handler of OnAdClosed can already know
      // whether it was earned. With the default times, closing at 4 s reports only the closing,
      // and closing at 5 s reports both.
      if (finished && OnAdRewarded) OnAdRewarded("coins", 1.0);
      if (OnAdClosed) OnAdClosed();
    });
    // Present does not call back by itself, so these two events come before the reward and closing
    // events.
    if (shown) {
      if (OnAdOpening) OnAdOpening();
      if (OnAdStarted) OnAdStarted();
    }
  }

 private:
  Slot slot;
};

// Each interstitial gets a slot of its own, while the rewarded video is a single object with one
// slot shared by its callers.
class DesktopPrimary : public PrimaryNetwork {
 public:
  explicit DesktopPrimary(const Ref<StandInAdScreen>& screen) : screen(screen), rewarded(screen) {}
  std::unique_ptr<PrimaryInterstitial> CreateInterstitial(const std::string& /*adUnitId*/) override {
    return std::make_unique<DesktopInterstitial>(screen);
  }
  PrimaryRewardedVideo& RewardBasedVideo() override { return rewarded; }

 private:
  Ref<StandInAdScreen> screen;
  DesktopRewardedVideo rewarded;
};

// Keeps its default placement and its "rewardedVideo" placement loaded itself, as the real one does.
class DesktopSecondary : public SecondaryNetwork {
 public:
  explicit DesktopSecondary(const Ref<StandInAdScreen>& screen)
      : screen(screen), placement(screen, "Secondary default placement"), video(screen, "Secondary rewardedVideo") {}
  void Initialize(const std::string& /*gameId*/, bool /*testMode*/) override {
    // The two placements refill themselves from the first call on, so a repeated call has nothing
    // to start.
    if (initialized) return;
    initialized = true;
    Refill(placement);
    Refill(video);
  }
  bool IsReady() const override { return placement.isLoaded(); }
  void Show() override {
    // The next fill starts only when the advertisement is closed; until then IsReady is false.
    if (placement.Show("Secondary", "Interstitial", false, [this](bool) { Refill(placement); })) return;
    Log::Warning("Secondary stand-in: the default placement is not ready");
  }
  void Show(const std::string& placementId, const ShowOptions& options) override {
    // The closing report runs long after this call returns, so it needs a copy of the callback
    // rather than the caller's options.
    auto callback = options.resultCallback;
    if (placementId != "rewardedVideo") {
      Log::Warning("Secondary stand-in: no placement \"" + placementId + "\"");
      if (callback) callback(ShowResult::Failed);
      return;
    }
    const bool shown = video.Show("Secondary", "Rewarded video", true, [this, callback](bool finished) {
      if (callback) callback(finished ? ShowResult::Finished : ShowResult::Skipped);
      Refill(video);
    });
    // The closure above captured its own copy, so callback is still usable here. Exactly one
    // result is reported per call: Failed here, or Finished or Skipped at closing.
    if (!shown && callback) callback(ShowResult::Failed);
  }

 private:
  // A failed fill is tried again after the refill time, like the network's own background loading.
  void Refill(Slot& slot) {
    if (!initialized) return;
    // A failed load queues another Refill after refillS, and so on until one succeeds. A load the
    // slot refuses never reports, so it queues no retry. The slot is captured by reference, which
    // works because both placements are members of this object.
    slot.Load([this, &slot](const std::string& problem) {
      if (!problem.empty() && screen) screen->After(screen->settings.refillS, [this, &slot] { Refill(slot); });
    });
  }

 private:
  Ref<StandInAdScreen> screen;
  Slot placement;
  Slot video;
  bool initialized = false;
};

class DesktopMediation : public MediationNetwork {
 public:
  explicit DesktopMediation(const Ref<StandInAdScreen>& screen)
      : screen(screen), interstitial(screen, "Mediation interstitial"), video(screen, "Mediation rewarded video") {}
  void Init(const std::string& /*appKey*/, AdUnit unit) override {
    // Only the rewarded video loads by itself, and only from the first such call; interstitials
    // wait for LoadInterstitial.
    if (unit == AdUnit::RewardedVideo && !videoInitialized) {
      videoInitialized = true;
      LoadVideo();
    }
  }
  void ShouldTrackNetworkState(bool /*track*/) override {}
  void ValidateIntegration() override { Log::Info("Mediation stand-in: integration is the desktop stand-in"); }
  void LoadInterstitial() override {
    interstitial.Load([this](const std::string& problem) {
      if (problem.empty()) {
        if (events.InterstitialAdReadyEvent) events.InterstitialAdReadyEvent();
      } else if (events.InterstitialAdLoadFailedEvent) {
        events.InterstitialAdLoadFailedEvent({.code = 509, .description = problem});
      }
    });
  }
  bool IsInterstitialReady() const override { return interstitial.isLoaded(); }
  void ShowInterstitial() override {
    const bool shown = interstitial.Show("Mediation", "Interstitial", false, [this](bool) {
      if (events.InterstitialAdClosedEvent) events.InterstitialAdClosedEvent();
    });
    if (!shown) {
      if (events.InterstitialAdShowFailedEvent)
        events.InterstitialAdShowFailedEvent({.code = 520, .description = "no interstitial ready"});
      return;
    }
    if (events.InterstitialAdOpenedEvent) events.InterstitialAdOpenedEvent();
    if (events.InterstitialAdShowSucceededEvent) events.InterstitialAdShowSucceededEvent();
  }
  bool IsRewardedVideoAvailable() const override { return video.isLoaded(); }
  void ShowRewardedVideo() override {
    const bool shown = video.Show("Mediation", "Rewarded video", true, [this](bool finished) {
      // An early close skips the ended and rewarded events. The closed event comes next in both
      // cases, then the loss of availability, and only then the new load, whose success reports
      // availability again. IsRewardedVideoAvailable is false from the moment of showing.
      if (finished) {
        if (events.RewardedVideoAdEndedEvent) events.RewardedVideoAdEndedEvent();
        if (events.RewardedVideoAdRewardedEvent)
          events.RewardedVideoAdRewardedEvent({.rewardName = "coins", .rewardAmount = 1});
      }
      if (events.RewardedVideoAdClosedEvent) events.RewardedVideoAdClosedEvent();
      Availability(false);
      LoadVideo();
    });
    if (!shown) {
      if (events.RewardedVideoAdShowFailedEvent)
        events.RewardedVideoAdShowFailedEvent({.code = 520, .description = "no rewarded video available"});
      return;
    }
    if (events.RewardedVideoAdOpenedEvent) events.RewardedVideoAdOpenedEvent();
    if (events.RewardedVideoAdStartedEvent) events.RewardedVideoAdStartedEvent();
  }
  void OnApplicationPause(bool /*isPaused*/) override {}

 private:
  void LoadVideo() {
    // Each finished load reports availability, failures included, so handlers may hear false
    // several times in a row while retries go on.
    video.Load([this](const std::string& problem) {
      Availability(problem.empty());
      if (!problem.empty() && screen) screen->After(screen->settings.refillS, [this] { LoadVideo(); });
    });
  }
  void Availability(bool available) {
    if (events.RewardedVideoAvailabilityChangedEvent) events.RewardedVideoAvailabilityChangedEvent(available);
  }
  Ref<StandInAdScreen> screen;
  Slot interstitial;
  Slot video;
  bool videoInitialized = false;
};

}  // namespace

StandInSettings StandInSettings::FromSettings() {
  const platform::Settings& s = platform::Settings::Current();
  StandInSettings out;
  out.enabled = s.GetInt("ads.standIns", 1) != 0;
  out.delayS = AtLeast0(s.GetDouble("ads.standInDelayS", out.delayS));
  out.fillRate = Clamp01(s.GetDouble("ads.standInFillRate", out.fillRate));
  out.failureRate = Clamp01(s.GetDouble("ads.standInFailureRate", out.failureRate));
  out.closeAfterS = AtLeast0(s.GetDouble("ads.standInCloseAfterS", out.closeAfterS));
  out.videoS = AtLeast0(s.GetDouble("ads.standInVideoS", out.videoS));
  // The floor of one second keeps a failing network from queueing tries update after update: a
  // stored 0 or a non-finite value gives 1.0.
  out.refillS = std::max(1.0, AtLeast0(s.GetDouble("ads.standInRefillS", out.refillS)));
  return out;
}

// The delay is read now, but the outcome is decided when it runs out. Even a delay of 0 waits for
// an Update, so done never runs inside this call.
void StandInAdScreen::SimulateLoad(const std::string& what, std::function<void(const std::string&)> done) {
  loads.push_back({settings.delayS, what, std::move(done), nullptr});
}

// Shares the queue with the loads; a filled action is what marks the entry as a plain timer.
void StandInAdScreen::After(double seconds, std::function<void()> action) {
  loads.push_back({seconds, std::string(), nullptr, std::move(action)});
}

bool StandInAdScreen::Present(const std::string& network, const std::string& kind, bool rewarded,
                              std::function<void(bool)> closed) {
  // One advertisement at a time for all three networks; a refused caller's closed is never called.
  if (showing || !page) return false;
  showing = true;
  rewardedShown = rewarded;
  shownS = 0.0;
  onClosed = std::move(closed);
  if (title) title->SetText(network + " network");
  if (kindLabel) kindLabel->SetText(kind);
  page->SetActive(true);
  // Sets the button and countdown at once, so the page does not show the state of the previous
  // advertisement until the next Update.
  Refresh();
  Log::Info("ads stand-in: showing the " + network + " " + kind);
  return true;
}

bool StandInAdScreen::isClosable() const { return showing && shownS >= settings.closeAfterS; }

void StandInAdScreen::Close() {
  if (!isClosable()) return;
  // A rewarded one may be closable before it is finished. With closeAfterS 3 and videoS 5, closing
  // at 4 s gives false and at 5 s true; an interstitial gives true at either time.
  const bool finished = !rewardedShown || shownS >= settings.videoS;
  showing = false;
  page->SetActive(false);
  // The state is cleared and the callback moved out before it runs, so it may present another
  // advertisement without having its callback overwritten here.
  auto closed = std::move(onClosed);
  onClosed = nullptr;
  if (closed) closed(finished);
}

void StandInAdScreen::Refresh() {
  if (!showing) return;
  if (closeButton) closeButton->interactable = isClosable();
  if (!countdown) return;
  if (rewardedShown) {
    const double left = settings.videoS - shownS;
    // Rounding up keeps the label from reading 0 while time remains: 4.2 s left shows 5, and 0.3 s
    // left shows 1.
    countdown->SetText(left > 0.0 ? "Reward in " + std::to_string(static_cast<int>(std::ceil(left))) + " s"
                                  : "Reward earned: close to collect");
  } else {
    const double left = settings.closeAfterS - shownS;
    countdown->SetText(left > 0.0 ? "Close in " + std::to_string(static_cast<int>(std::ceil(left))) + " s"
                                  : "You can close this now");
  }
}

void StandInAdScreen::Update() {
  // Unscaled time keeps loads and countdowns running while the game's time scale is 0.
  const double dt = platform::Time::unscaledDeltaTime();
  if (showing) {
    shownS += dt;
    Refresh();
  }
  if (loads.empty()) return;
  // Finished loads are taken out before their reports run, since a report may start a new load.
  std::vector<PendingLoad> due;
  for (auto it = loads.begin(); it != loads.end();) {
    it->leftS -= dt;
    if (it->leftS <= 0.0) {
      due.push_back(std::move(*it));
      it = loads.erase(it);
    } else {
      ++it;
    }
  }
  for (PendingLoad& load : due) {
    if (load.action) {
      load.action();
      continue;
    }
    std::string problem;
    // The checks run in order and the first problem wins, so the fill rate applies only to loads
    // that passed the failure draw. With failureRate 0.2 and fillRate 0.5, draws of 0.3 and 0.6
    // pass the first test and end as "no fill".
    if (!platform::Reachability::IsNetworkReachable()) {
      problem = "no network";
    } else if (static_cast<double>(platform::Random::Value()) < settings.failureRate) {
      problem = "simulated network failure";
    } else if (static_cast<double>(platform::Random::Value()) >= settings.fillRate) {
      problem = "no fill";
    }
    Log::Info("ads stand-in: " + load.what + (problem.empty() ? " loaded" : " not loaded: " + problem));
    if (load.done) load.done(problem);
  }
}

// The networks are built even when switched off, since each slot checks the setting whenever it is
// asked to load. They live on the heap, so returning the set does not move the slots that
// callbacks point to.
AdNetworks MakeDesktopAdNetworks(const Ref<StandInAdScreen>& screen) {
  if (screen && !screen->settings.enabled) Log::Info("ads: the desktop stand-in networks are switched off");
  AdNetworks networks;
  networks.primary = std::make_unique<DesktopPrimary>(screen);
  networks.secondary = std::make_unique<DesktopSecondary>(screen);
  networks.mediation = std::make_unique<DesktopMediation>(screen);
  return networks;
}

}  // namespace game
