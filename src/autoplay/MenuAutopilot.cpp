/*
 * Plays by polling: an update looks at what is on the screen now and makes at most one tap, so no
 * script is stored that could fall out of step with the pages. Update clears ads and popups first,
 * then goes by scene name to the race or the menu, and the menu passes on to the garage. A tap
 * that Tap refuses is tried again on a later frame, while one that goes through sets nextTapUs and
 * holds back the next. Finish sets isFinished, which stops both update methods.
 */
#include "autoplay/MenuAutopilot.h"

#include <algorithm>
#include <cstdio>

#include "ads/AdScript.h"
#include "ads/DesktopAdNetworks.h"
#include "ads/SurvivingObjects.h"
#include "menus/PageHandler.h"
#include "platform/app/AppOptions.h"
#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/tween/iTween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIElement.h"
#include "progress/CoinWallet.h"
#include "progress/LevelComplete.h"
#include "progress/LevelSelection.h"
#include "progress/Upgrade.h"
#include "race/GameManager.h"
#include "race/RaceMonitor.h"

namespace game {

using platform::GameObject;

namespace {

constexpr int kTapTouch = 112;

bool IsUp(const platform::Ref<GameObject>& object) { return object && object->activeInHierarchy(); }

}  // namespace

// Returning to the menu scene calls for no second player: the running one keeps its race count,
// which is why its object has to outlive scene loads.
void MenuAutopilot::Join(platform::Engine& engine) {
  if (isRunning()) return;
  platform::Ref<GameObject> object = engine.CreateGameObject("MenuAutopilot");
  engine.DontDestroyOnLoad(*object);
  auto session = object->AddComponent<MenuAutopilot>();
  const platform::AppOptions& options = platform::AppOptions::Current();
  session->raceLimit = options.races;
  session->frameBudget = options.frames;
  _instance = session;
}

std::string MenuAutopilot::SessionLine(int races) {
  return "session: " + std::to_string(races) + " races, coins " + std::to_string(CoinWallet::Balance()) +
         ", levelUnlocked " + std::to_string(CoinWallet::LevelUnlocked());
}

void MenuAutopilot::Update() {
  if (isFinished || engine().clock().realUs < nextTapUs) return;
  if (CloseWhatCovers()) return;
  if (engine().activeSceneName() == "InGame") {
    PlayRace();
  } else {
    PlayMenu();
  }
}

void MenuAutopilot::LateUpdate() {
  // A budget of zero or less means no limit; without that test, 0 would end the session at once.
  // Testing isFinished keeps a session that ended in this frame's Update from finishing again with
  // another status.
  if (!isFinished && frameBudget > 0 && engine().clock().frameCount >= static_cast<std::uint64_t>(frameBudget)) {
    Finish(kOutOfFramesStatus);
  }
}

void MenuAutopilot::Finish(int status) {
  isFinished = true;
  const std::string line = SessionLine(racesDone);
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
  platform::Log::Info(line);
  engine().Quit(status);
}

// Null is accepted, so the result of FindChild can be passed straight in. A refusal leaves
// nextTapUs alone, so the retry needs no wait.
bool MenuAutopilot::Tap(GameObject* uiObject) {
  if (uiObject == nullptr || !uiObject->activeInHierarchy()) return false;
  platform::Ref<platform::UIElement> element = uiObject->GetComponent<platform::UIElement>();
  platform::Ref<platform::Canvas> canvas = uiObject->GetComponentInParent<platform::Canvas>();
  if (!element || !canvas) return false;
  // A button still growing or sliding in may be too small or off-screen to hit: a player waits
  // for it to land, so does the session.
  for (GameObject* at = uiObject; at != nullptr; at = at->parent()) {
    // Parents count too: a tween on a panel moves the buttons inside it.
    if (platform::iTween::Count(*at) > 0) return false;
  }
  // Layout must be current before the rectangle is read, or the touch could land where the button
  // used to be.
  canvas->UpdateLayout();
  const glm::vec2 middle = element->rectMin() + element->rectSize() * 0.5f;
  const glm::vec4 onCanvas = element->canvasMatrix() * glm::vec4(middle, 0.0f, 1.0f);
  const glm::vec2 screen = canvas->CanvasToScreen({onCanvas.x, onCanvas.y});
  platform::InputSystem& input = platform::InputSystem::Of(engine());
  input.InjectTouch(kTapTouch, screen, platform::TouchPhase::Began);
  input.InjectTouch(kTapTouch, screen, platform::TouchPhase::Ended);
  nextTapUs = engine().clock().realUs + platform::Clock::ToMicros(kTapGapS);
  platform::Log::Info("session: tap " + uiObject->name());
  return true;
}

bool MenuAutopilot::CloseWhatCovers() {
  // A stand-in advertisement covers everything until it may be closed; a player waits, then closes it.
  const StandInAdScreen* ad =
      AdScript::_instance ? AdScript::_instance->gameObject().GetComponentInChildren<StandInAdScreen>().Get() : nullptr;
  if (ad != nullptr && ad->isShowing()) {
    // The answer is true even when the tap is refused, so the page underneath waits as well.
    if (ad->isClosable() && ad->closeButton) Tap(&ad->closeButton->gameObject());
    return true;
  }
  // The rate and share popups come up after some levels: not now.
  const SurvivingObjects& survivors = SurvivingObjects::Current();
  for (const platform::Ref<GameObject>* popup : {&survivors.ratePopup, &survivors.sharePopup}) {
    if (IsUp(*popup)) {
      Tap((*popup)->FindChild("Popup/Later"));
      return true;
    }
  }
  return false;
}

void MenuAutopilot::PlayMenu() {
  const PageHandler* pages = PageHandler::_instance ? PageHandler::_instance.Get() : nullptr;
  if (pages == nullptr || engine().isSceneLoadPending()) return;
  // The menu house ad comes up by itself a moment after the menu: close it as a player would.
  const platform::Ref<GameObject>& houseAd = SurvivingObjects::Current().MenuAd;
  if (IsUp(houseAd)) {
    Tap(houseAd->FindChild("Card/CloseBtn"));
    return;
  }
  if (IsUp(pages->menuPage)) {
    Tap(pages->menuPage->FindChild("Play"));
  } else if (IsUp(pages->upgradePage)) {
    PlayGarage();
  } else if (IsUp(pages->levelSelectionPage) && LevelSelection::_instance) {
    const LevelSelection& levels = *LevelSelection::_instance;
    if (levels.loadingPage && levels.loadingPage->activeInHierarchy()) return;  // on its way to the race
    // Levels count from 1, the list from 0. With 12 unlocked and 10 buttons, highest is 10 and
    // index 9 is tapped.
    const int highest = std::min(CoinWallet::LevelUnlocked(), static_cast<int>(levels.levels.size()));
    if (highest >= 1 && levels.levels[static_cast<std::size_t>(highest - 1)]) {
      Tap(&levels.levels[static_cast<std::size_t>(highest - 1)]->gameObject());
    }
  } else if (IsUp(pages->settingsPages)) {
    Tap(pages->settingsPages->FindChild("SettingsClose"));
  }
}

// Chooses the wanted bike afresh on each call, then takes one step towards it. Say bikes 0 and 1
// are owned and bike 2 costs 500 with 600 coins in hand: the target is 2, reached with NextCar,
// then CarBuy. If bike 3 costs more than the 100 left, the target is 0 again, so PreviousCar is
// tapped twice, then CarSelect.
void MenuAutopilot::PlayGarage() {
  if (!Upgrade::_instance) return;
  const Upgrade& garage = *Upgrade::_instance;
  if (garage.IsInvoking("ChangeNextCar") || garage.IsInvoking("ChangePreviousCar")) return;
  const int count = static_cast<int>(garage.myCars.size());
  int target = 0;  // races the first bike, always owned
  for (int i = 0; i < count; ++i) {
    // Only the first bike not owned is considered, even if a later one is cheaper. Without a
    // listed price it is not bought.
    if (!garage.IsOwned(i)) {
      const int price = i < static_cast<int>(garage.vehicleCostArray.size())
                            ? garage.vehicleCostArray[static_cast<std::size_t>(i)]
                            : -1;
      if (price >= 0 && CoinWallet::Balance() >= price) target = i;
      break;
    }
  }
  GameObject* page = &Upgrade::_instance->gameObject();
  if (garage.bikeIndex < target) {
    Tap(page->FindChild("NextCar"));
  } else if (garage.bikeIndex > target) {
    Tap(page->FindChild("PreviousCar"));
  } else if (!garage.IsOwned(target)) {
    Tap(page->FindChild("CarBuy"));
  } else {
    Tap(page->FindChild("CarSelect"));
  }
}

void MenuAutopilot::PlayRace() {
  const RaceMonitor* monitor = RaceMonitor::_instance ? RaceMonitor::_instance.Get() : nullptr;
  if (monitor == nullptr || engine().isSceneLoadPending()) return;
  if (monitor->outcome() == RaceMonitor::Outcome::failed) {
    const GameManager* race = GameManager::_instance ? GameManager::_instance.Get() : nullptr;
    if (race != nullptr && IsUp(race->levelFailedPage)) Finish(kFailedStatus);
    return;
  }
  if (monitor->outcome() != RaceMonitor::Outcome::complete) return;
  // The page pays as it opens; count each race once.
  if (!LevelComplete::_instance || !LevelComplete::_instance->gameObject().activeInHierarchy()) return;
  // The page stays up over several frames, so the monitor's object marks the race as counted; a
  // different monitor object counts as a new race.
  if (!(countedRace == platform::Ref<GameObject>(&monitor->gameObject()))) {
    countedRace = &monitor->gameObject();
    ++racesDone;
    if (raceLimit > 0 && racesDone >= raceLimit) {
      Finish(0);
      return;
    }
  }
  Tap(LevelComplete::_instance->gameObject().FindChild("Card/NextBtn"));
}

}  // namespace game
