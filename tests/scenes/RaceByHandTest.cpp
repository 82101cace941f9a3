// The race played by hand on a desktop: keys on every button, the help screen's hold, the pause,
// the controls' fade and the boost's look, in the real race scene.

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundSynth.h"
#include "platform/core/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/time/Time.h"
#include "platform/ui/Text.h"
#include "race/BikeController.h"
#include "race/BoostFlame.h"
#include "race/ControlsFade.h"
#include "race/GameManager.h"
#include "race/RaceMonitor.h"
#include "race/RacePause.h"
#include "scenes/InGameScene.h"
#include "scenes/RaceSceneFixture.h"

namespace {

using game::BikeController;
using game::GameManager;
using game::RacePause;
using platform::GameObject;
using platform::InputSystem;
using platform::KeyCode;
using platform::Ref;

// Drives the real race scene through injected keys, pad buttons and touches, stepping frames in
// between. A test may load or reload the race several times; each time GameManager::_instance
// becomes another object, so references to the manager and its pages must be fetched again.
class RaceByHand : public ::testing::Test {
 protected:
  void Load(int level = 1, bool isHelpSeen = true) {
    platform::AppOptions options;
    options.level = level;
    race.Load(options, isHelpSeen);
    race.engine.StepFrames(2);  // started; the flight is set up
  }
  // Until the countdown has released the bikes.
  void StartRacing() {
    // Ends the flight at once instead of waiting for it, which lets the countdown begin. The 4.6 s
    // then outlast the countdown.
    GameManager::_instance->EndPathFollow();
    race.engine.StepSeconds(4.6);
    // A failed ASSERT leaves only this helper: the calling test carries on, with the failure
    // recorded.
    ASSERT_TRUE(GameManager::_instance->isGameStarted);
  }
  InputSystem& input() { return InputSystem::Of(race.engine); }
  // Down for one frame and up for two, so that the press is seen, the same key can be pressed
  // again, and what it set off has had time to happen.
  void Key(KeyCode key) {
    input().InjectKeyDown(key);
    race.engine.StepFrames(1);
    input().InjectKeyUp(key);
    race.engine.StepFrames(2);
  }
  // Sends a real SDL event through HandleEvent, the entry for window events, where Key uses the
  // injecting calls. The release reuses the event with only its type changed, so both name the
  // same pad and button.
  void Pad(SDL_GameControllerButton button) {
    SDL_Event event{};
    event.type = SDL_CONTROLLERBUTTONDOWN;
    event.cbutton.which = 1;
    event.cbutton.button = static_cast<Uint8>(button);
    input().HandleEvent(event);
    race.engine.StepFrames(1);
    event.type = SDL_CONTROLLERBUTTONUP;
    input().HandleEvent(event);
    race.engine.StepFrames(2);
  }
  // Reloads show as a new race controller.
  bool Reloaded(const GameManager* before) const { return GameManager::_instance.Get() != before; }
  RacePause& pause() { return *RacePause::_instance.Get(); }

  scenetest::RaceSceneFixture race;
};

TEST_F(RaceByHand, SkipTakesSpaceEnterAndPadA) {
  // Every round loads the race again, as a flight that was skipped cannot be skipped by the next
  // input.
  for (int input = 0; input < 3; ++input) {
    Load();
    ASSERT_TRUE(GameManager::_instance->isFlying());
    if (input == 0) Key(KeyCode::Space);
    if (input == 1) Key(KeyCode::Return);
    if (input == 2) Pad(SDL_CONTROLLER_BUTTON_A);
    EXPECT_FALSE(GameManager::_instance->isFlying()) << "input " << input;
    // Ending the flight is not enough: skipping has to hand over to the countdown.
    EXPECT_TRUE(GameManager::_instance->IsCoroutineRunning("RaceCountDown")) << "input " << input;
    EXPECT_FALSE(GameManager::_instance->skipBtn->activeSelf());
    GameManager::_instance->Reset();
    race.engine.StepFrames(1);
  }
}

TEST_F(RaceByHand, TheHelpScreenHoldsTheRaceAndEnterContinues) {
  Load(1, /*isHelpSeen=*/false);
  // Good until the next load. The second half of this test loads again and therefore goes through
  // the instance each time.
  GameManager& manager = *GameManager::_instance.Get();
  ASSERT_TRUE(manager.isHelpUp());
  race.engine.StepSeconds(30.0);  // the flight is long over
  // The flight runs out behind the help card, but the countdown and the race clock both wait until
  // the card is continued.
  EXPECT_FALSE(manager.isFlying());
  EXPECT_FALSE(manager.isGameStarted);
  EXPECT_FALSE(game::RaceMonitor::_instance->hasStarted()) << "the race clock stands";
  EXPECT_FALSE(manager.IsCoroutineRunning("RaceCountDown"));

  Key(KeyCode::Space);
  EXPECT_FALSE(manager.isHelpUp());
  EXPECT_EQ(platform::PreferenceStore::Current().GetString(GameManager::help), "false");
  EXPECT_TRUE(manager.IsCoroutineRunning("RaceCountDown"));
  EXPECT_EQ(manager.raceCountDownTxt->text, "") << "no stale word before the 3";
  // The 0.5 s here and the 4.1 s below add up to the same 4.6 s that StartRacing allows for the
  // countdown.
  race.engine.StepSeconds(0.5);
  EXPECT_EQ(manager.raceCountDownTxt->text, "3");
  race.engine.StepSeconds(4.1);
  EXPECT_TRUE(manager.isGameStarted);
  EXPECT_TRUE(game::RaceMonitor::_instance->hasStarted());

  // During the flight, Space presses the card's continue, not the skip button under the card.
  platform::PreferenceStore::Current().SetString(GameManager::help, "true");
  Load(1, /*isHelpSeen=*/false);
  ASSERT_TRUE(GameManager::_instance->isHelpUp());
  // One press may do one thing only: the first closes the card while the flight goes on, and the
  // second skips the flight.
  Key(KeyCode::Space);
  EXPECT_FALSE(GameManager::_instance->isHelpUp());
  EXPECT_TRUE(GameManager::_instance->isFlying());
  Key(KeyCode::Space);
  EXPECT_FALSE(GameManager::_instance->isFlying()) << "now it skips";
  EXPECT_TRUE(GameManager::_instance->IsCoroutineRunning("RaceCountDown"));
}

TEST_F(RaceByHand, ResultPagesTakeEnterArrowsAndBack) {
  struct Case {
    const char* name;
    bool isComplete;
    bool cameFromMenu;
    std::vector<KeyCode> keys;
    const char* expectedScene;
    int expectedLevel;  // after a race reload
  };
  // The result pages' buttons run left to right: RETRY, HOME (and NEXT on a win, where the focus
  // starts: after a win the way on is the likely choice). Back is HOME.
  const std::vector<Case> cases = {
      {"failed: Enter retries", false, false, {KeyCode::Return}, "InGame", 4},
      {"failed: Right, Enter is home", false, false, {KeyCode::RightArrow, KeyCode::Return}, "MainMenu", 0},
      {"failed: Escape is back", false, false, {KeyCode::Escape}, "MainMenu", 0},
      {"complete: Enter is next", true, false, {KeyCode::Return}, "InGame", 5},
      {"complete: Left, Enter is home", true, false, {KeyCode::LeftArrow, KeyCode::Return}, "MainMenu", 0},
      {"complete: Left, Left, Enter retries",
       true,
       false,
       {KeyCode::LeftArrow, KeyCode::LeftArrow, KeyCode::Return},
       "InGame",
       4},
      {"complete from the menu: Enter is the garage", true, true, {KeyCode::Return}, "MainMenu", 0},
  };
  // An empty scene under the menu's name gives HOME and GARAGE somewhere to go without building
  // the real menu.
  race.engine.RegisterScene("MainMenu", 1, [](platform::Engine&) {});
  for (const Case& c : cases) {
    // Static, so it outlives the loads. It is set before Load because the button's label, checked
    // below, depends on it: GARAGE when true, NEXT when false.
    GameManager::cameFromMenu = c.cameFromMenu;
    // Starting from level 4 tells the two reloads apart: RETRY gives 4 again, NEXT gives 5.
    Load(4);
    StartRacing();
    // Used as a pointer only while this race is loaded. After a reload it serves as a bare address
    // for Reloaded to compare, since the old controller is gone by then.
    GameManager* before = GameManager::_instance.Get();
    Ref<GameObject> page = c.isComplete ? before->levelCompletePage : before->levelFailedPage;
    if (c.isComplete) {
      const auto* next = page->FindChild("Card/NextBtn/Label");
      ASSERT_NE(next, nullptr);
      EXPECT_EQ(next->GetComponent<platform::Text>()->text, c.cameFromMenu ? "GARAGE" : "NEXT") << c.name;
    }
    // The page is switched on directly, so no race has to be ridden to its end for each case.
    page->SetActive(true);
    race.engine.StepSeconds(1.5);  // past the page's entrance
    for (KeyCode key : c.keys) Key(key);
    race.engine.StepSeconds(1.0);  // the buttons act 0.4 s after their click
    EXPECT_EQ(race.engine.activeSceneName(), c.expectedScene) << c.name;
    if (std::string(c.expectedScene) == "InGame") {
      EXPECT_TRUE(Reloaded(before)) << c.name;
      EXPECT_EQ(GameManager::_instance->levelNumber, c.expectedLevel) << c.name;
    }
    EXPECT_EQ(platform::Time::timeScale(), 1.0f);
  }
  // Static, so it would otherwise carry over into the tests that run after this one.
  GameManager::cameFromMenu = false;
}

TEST_F(RaceByHand, PauseFreezesGameTimeAndSoundAndResumeGivesThemBack) {
  Load();
  StartRacing();
  // A sound that plays through the race.
  Ref<GameObject> player = race.engine.CreateGameObject("Music");
  auto music = player->AddComponent<platform::AudioSource>();
  music->clip = platform::SoundSynth::Tune(1);
  music->loop = true;
  music->Play();
  // Held down through all the rounds, so each pause begins on a driven bike and with a key still
  // pressed.
  input().InjectKeyDown(KeyCode::UpArrow);
  race.engine.StepSeconds(1.0);
  const GameObject& controls = BikeController::instance->UICamera->gameObject();

  struct Way {
    const char* name;
    std::function<void()> open;
    std::function<void()> close;
  };
  // The first three close with the same key or button that opened them. The last is opened by the
  // application going to the background and closed by Enter, which presses the focused resume
  // button.
  const std::vector<Way> ways = {
      {"P", [&] { Key(KeyCode::P); }, [&] { Key(KeyCode::P); }},
      {"pad Start", [&] { Pad(SDL_CONTROLLER_BUTTON_START); }, [&] { Pad(SDL_CONTROLLER_BUTTON_START); }},
      {"Escape", [&] { Key(KeyCode::Escape); }, [&] { Key(KeyCode::Escape); }},
      {"app pause, resume button",
       [&] {
         race.engine.SetApplicationPaused(true);
         race.engine.StepFrames(1);
       },
       [&] { Key(KeyCode::Return); }},
  };
  for (const Way& way : ways) {
    way.open();
    ASSERT_TRUE(pause().isPaused()) << way.name;
    EXPECT_TRUE(pause().pausePage->activeInHierarchy());
    EXPECT_EQ(platform::Time::timeScale(), 0.0f);
    EXPECT_FALSE(music->isPlaying());
    EXPECT_FALSE(controls.activeSelf()) << "held keys must not press the page through the controls";
    // Taken after the pause has begun, so what the bike moved during the opening frames does not
    // count.
    const glm::vec3 at = GameManager::_instance->currentPlayerBike->transform().position();
    const double clock = game::RaceMonitor::_instance->raceSeconds();
    race.engine.StepSeconds(2.0);
    // Compared for exact equality: at time scale 0 no game time passes, so not even a small drift
    // is accepted.
    EXPECT_EQ(GameManager::_instance->currentPlayerBike->transform().position(), at) << way.name;
    EXPECT_EQ(game::RaceMonitor::_instance->raceSeconds(), clock);

    way.close();
    EXPECT_FALSE(pause().isPaused()) << way.name;
    EXPECT_FALSE(pause().pausePage->activeInHierarchy());
    EXPECT_EQ(platform::Time::timeScale(), 1.0f);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_TRUE(controls.activeSelf());
    // Half a second is stepped after closing to show that the clock really runs on, and not only
    // that the flags were put back.
    race.engine.StepSeconds(0.5);
    EXPECT_GT(game::RaceMonitor::_instance->raceSeconds(), clock) << way.name;
  }
  input().InjectKeyUp(KeyCode::UpArrow);
}

TEST_F(RaceByHand, EscapeKeepsItsOtherMeaningsAndThePausePagesButtonsWork) {
  Load();
  StartRacing();
  // While this hook returns true, Escape is left to the other meaning and does not pause the race.
  RacePause::backKeyHasOwnMeaning = [] { return true; };  // the exit page would open
  Key(KeyCode::Escape);
  EXPECT_FALSE(pause().isPaused());
  // The hook is static; left in place, it would keep Escape from pausing in later tests.
  RacePause::backKeyHasOwnMeaning = nullptr;

  GameManager::_instance->ShowLevelFail();
  race.engine.StepFrames(1);
  Key(KeyCode::P);
  EXPECT_FALSE(pause().isPaused()) << "no pause over a result page";
  // Hidden again, because the P below would be refused while a result page is up.
  GameManager::_instance->levelFailedPage->SetActive(false);

  // Restart from the page: down once, Enter.
  Key(KeyCode::P);
  ASSERT_TRUE(pause().isPaused());
  GameManager* before = GameManager::_instance.Get();
  // The focus starts on the resume button, so one step down reaches restart.
  Key(KeyCode::DownArrow);
  Key(KeyCode::Return);
  race.engine.StepFrames(2);
  EXPECT_TRUE(Reloaded(before));
  // The restart comes from a paused race, so it has to give game time back, or the new race would
  // stand still at scale 0.
  EXPECT_EQ(platform::Time::timeScale(), 1.0f);
  EXPECT_FALSE(RacePause::_instance->isPaused());
}

TEST_F(RaceByHand, ControlsFadeForKeysAndComeBackAtATouch) {
  Load();
  StartRacing();
  const GameObject& root = BikeController::instance->UICamera->gameObject();
  auto fade = root.GetComponent<game::ControlsFade>();
  ASSERT_TRUE(fade);
  ASSERT_EQ(fade->looks.size(), 4u);
  GameObject* throttle = root.FindChild("ForwardInput");
  // Remembered before anything fades, for the comparison below: fading changes how a control looks
  // but not the area that takes its input.
  const glm::vec3 colliderSize = throttle->GetComponent<platform::BoxCollider>()->size;
  EXPECT_EQ(fade->amount(), 0.0f);

  input().InjectKeyDown(KeyCode::UpArrow);
  race.engine.StepSeconds(1.0);
  EXPECT_EQ(fade->amount(), 1.0f);
  // The first look stands for all four, whose number was asserted above.
  const GameObject& look = *fade->looks.front();
  EXPECT_FLOAT_EQ(look.transform().localScale().x, fade->fadedScale);
  EXPECT_FLOAT_EQ(look.GetComponent<platform::ShapeRenderer>()->material().color.a, fade->fadedAlpha);
  EXPECT_EQ(throttle->GetComponent<platform::BoxCollider>()->size, colliderSize);
  EXPECT_GT(BikeController::instance->vertical(), 0.9f) << "the key still drives through the collider";
  input().InjectKeyUp(KeyCode::UpArrow);
  race.engine.StepFrames(2);

  // A finger where the full-size throttle was: back at once, and it drives.
  auto camera = BikeController::instance->UICamera;
  // 0.9 off the centre both ways, so near the control's corner. A touch area that had shrunk along
  // with the look could miss a finger there.
  glm::vec3 edge = throttle->transform().position() + glm::vec3(0.9f, 0.9f, 0.0f);
  glm::vec2 at(camera->WorldToScreenPoint(edge));
  input().InjectTouch(7, at, platform::TouchPhase::Began);
  // A single frame has to be enough: the controls come back at once, whereas the fading above was
  // given a whole second.
  race.engine.StepFrames(1);
  EXPECT_EQ(fade->amount(), 0.0f);
  EXPECT_FLOAT_EQ(look.transform().localScale().x, 1.0f);
  // Ten more frames let the held touch bring vertical() up to its full 1.
  race.engine.StepFrames(10);
  EXPECT_FLOAT_EQ(BikeController::instance->vertical(), 1.0f);
  input().InjectTouch(7, at, platform::TouchPhase::Ended);
  race.engine.StepFrames(2);
}

TEST_F(RaceByHand, ABoostShowsItsFlameAndPlaysItsSoundWhileItPushes) {
  Load();
  StartRacing();
  auto look = GameManager::_instance->currentPlayerBike->GetComponent<game::BoostFlame>();
  ASSERT_TRUE(look);
  EXPECT_FALSE(look->isShown());
  // One short press is enough. Key has already let go of Shift when the checks below find the
  // boost still running.
  Key(KeyCode::LeftShift);
  race.engine.StepFrames(3);
  ASSERT_TRUE(BikeController::instance->isBoosting());
  EXPECT_TRUE(look->isShown());
  EXPECT_TRUE(look->sound->isPlaying());
  // At one push a frame and 60 frames a second, 200 pushes take about 3.33 s, just inside the 3.5
  // s stepped here.
  race.engine.StepSeconds(3.5);  // 200 pushes a frame or more apart
  EXPECT_FALSE(BikeController::instance->isBoosting());
  EXPECT_FALSE(look->isShown());
}

// The first race of a level flies in; a retry of it starts at the countdown, whether it comes from
// the restart key while racing, from the pad's Y on the pause page or from RETRY. Another level
// flies in again.
TEST_F(RaceByHand, TheRestartKeyAndRetriesGoStraightToTheCountdown) {
  Load(3);
  EXPECT_TRUE(GameManager::_instance->isFlying()) << "the first race of the level flies in";
  StartRacing();
  struct Way {
    const char* name;
    std::function<void()> restart;
  };
  // The ways run one after another on the same level, each starting from the race that the restart
  // before it left running.
  const std::vector<Way> ways = {
      {"R while racing", [&] { Key(KeyCode::R); }},
      {"pad Y on the pause page",
       [&] {
         Key(KeyCode::P);
         ASSERT_TRUE(pause().isPaused());
         Pad(SDL_CONTROLLER_BUTTON_Y);
       }},
      {"RETRY on the failed page",
       [&] {
         GameManager::_instance->ShowLevelFail();
         race.engine.StepFrames(1);
         // R must do nothing while the failed page is up. The restart comes from the Enter below,
         // on the focused RETRY.
         Key(KeyCode::R);
         EXPECT_TRUE(GameManager::_instance->levelFailedPage->activeSelf()) << "the key is not the page's";
         race.engine.StepSeconds(1.5);  // past the page's entrance
         Key(KeyCode::Return);
         // Covers the 0.4 s that pass between a button's click and its action.
         race.engine.StepSeconds(0.5);
       }},
  };
  for (const Way& way : ways) {
    race.engine.StepSeconds(1.0);
    GameManager* before = GameManager::_instance.Get();
    way.restart();
    race.engine.StepFrames(2);
    ASSERT_TRUE(Reloaded(before)) << way.name;
    // Fetched anew after the restart, as the controller in before belongs to the race that was
    // replaced.
    GameManager& again = *GameManager::_instance.Get();
    EXPECT_EQ(again.levelNumber, 3);
    EXPECT_FALSE(again.isFlying()) << way.name;
    EXPECT_TRUE(again.hasCountDownBegun()) << way.name;
    EXPECT_TRUE(again.mainCam->enabled()) << "the camera is on the bike";
    EXPECT_FALSE(again.introCam->enabled());
    EXPECT_FALSE(pause().isPaused());
    EXPECT_EQ(platform::Time::timeScale(), 1.0f);
    // Nothing ends a flight here, unlike in StartRacing, so the race can start within 4.6 s only
    // if the countdown began by itself.
    race.engine.StepSeconds(4.6);
    EXPECT_TRUE(again.isGameStarted) << way.name;
  }

  game::InGameScene::raceLevel = 4;  // as NEXT picks it
  // The same Reset that repeats a level in other places leads to a flight here, because the level
  // to load has changed from 3 to 4.
  GameManager::_instance->Reset();
  race.engine.StepFrames(3);
  EXPECT_EQ(GameManager::_instance->levelNumber, 4);
  EXPECT_TRUE(GameManager::_instance->isFlying()) << "a new level flies in";
}

}  // namespace
