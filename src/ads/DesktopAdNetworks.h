#pragma once

// Desktop stand-ins for the three advertising networks. Each one loads after a simulated delay
// (settings ads.standInDelayS, ads.standInFillRate, ads.standInFailureRate), loads nothing while the
// device is offline, and shows a full-screen advertisement drawn by the game, labelled as a stand-in,
// that can be closed after ads.standInCloseAfterS; a rewarded one counts ads.standInVideoS down and
// reports a finished video or an early close. ads.standIns = 0 switches all three off: they then
// load nothing and are never ready. Reports arrive on the main thread, from the screen's update.

#include <functional>
#include <string>
#include <vector>

#include "ads/AdNetworks.h"
#include "platform/core/Component.h"

namespace platform {
class Text;
class Button;
}  // namespace platform

namespace game {

struct StandInSettings {
  bool enabled = true;
  double delayS = 1.5;
  double fillRate = 1.0;
  double failureRate = 0.0;
  double closeAfterS = 3.0;
  double videoS = 5.0;
  double refillS = 30.0;  // a network that keeps its own ads ready tries again after a failed load

  // From ads.* of the current settings; rates are clamped into [0, 1] and times to at least 0.
  static StandInSettings FromSettings();
};

// The shared clock and screen of the stand-ins: simulated loads finish from its update, on real
// time (an advertisement loads while the game is paused), and it draws the one advertisement shown.
//
// What the builder must provide: page (inactive, full screen), the title, kind and countdown labels
// and the close button, which calls Close.
class StandInAdScreen : public platform::Component {
 public:
  StandInSettings settings;
  platform::Ref<platform::GameObject> page;
  platform::Ref<platform::Text> title;
  platform::Ref<platform::Text> kindLabel;
  platform::Ref<platform::Text> countdown;
  platform::Ref<platform::Button> closeButton;

  // Calls done(outcome) after the load delay: "" when an advertisement was filled, else why not.
  void SimulateLoad(const std::string& what, std::function<void(const std::string& problem)> done);
  // Runs action after seconds of real time (a network's own retry).
  void After(double seconds, std::function<void()> action);
  // Shows a full-screen stand-in advertisement; closed(finished) runs when the player closes it
  // (finished: a rewarded one played to the end; interstitials always report true).
  bool Present(const std::string& network, const std::string& kind, bool rewarded,
               std::function<void(bool finished)> closed);
  bool isShowing() const { return showing; }
  // The close button: works once the advertisement is closable.
  void Close();
  bool isClosable() const;

 protected:
  void Update() override;

 private:
  struct PendingLoad {
    double leftS = 0.0;
    std::string what;
    std::function<void(const std::string&)> done;
    std::function<void()> action;  // a plain timer instead of a load
  };
  std::vector<PendingLoad> loads;
  bool showing = false;
  bool rewardedShown = false;
  double shownS = 0.0;
  std::function<void(bool)> onClosed;
  void Refresh();
};

// The three stand-ins on one screen.
AdNetworks MakeDesktopAdNetworks(const platform::Ref<StandInAdScreen>& screen);

}  // namespace game
