/*
 * Drives the menu scene the way a player would, by presses, taps and keys, and checks which pages
 * are up, what is saved and what is heard. Presses on most buttons go through a dispatcher that
 * acts 0.4 s of game time later, so the tests advance the clock past that before looking. The exit
 * page's buttons act directly, as they must while that page holds game time still. Statics and the
 * preference store carry state between loads; a test sets them after building the fixture and
 * before loading the scene.
 */
#include <gtest/gtest.h>

#include <string>

#include "audio/BGSoundManager.h"
#include "audio/LoopSoundManager.h"
#include "audio/SoundManager.h"
#include "menus/ExitPage.h"
#include "menus/PageHandler.h"
#include "menus/SettingsHCT.h"
#include "menus/UIInputHandler.h"
#include "platform/audio/AudioListener.h"
#include "platform/input/ControlBinding.h"
#include "platform/input/InputSystem.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/TempFolder.h"
#include "platform/time/Time.h"
#include "platform/ui/Text.h"
#include "progress/LevelComplete.h"
#include "progress/LevelFail.h"
#include "progress/Upgrade.h"
#include "race/GameManager.h"
#include "scenes/MenuSceneFixture.h"

namespace {

using game::PageHandler;
using Page = PageHandler::pageTypeEnum;

// Which pages are up, in the order menu, garage, level selection, settings, stage: "MGLSE".
std::string Shown(const PageHandler& pages) {
  std::string text;
  // Holds pointers to the handler's own references, so each call reads the pages as they are now.
  // The order here fixes the order of the letters; a page that is down leaves a dash, as in
  // "-G--E" for the garage with its stage.
  const std::pair<const platform::Ref<platform::GameObject>*, char> all[] = {{&pages.menuPage, 'M'},
                                                                             {&pages.upgradePage, 'G'},
                                                                             {&pages.levelSelectionPage, 'L'},
                                                                             {&pages.settingsPages, 'S'},
                                                                             {&pages.upgradeEnvironment, 'E'}};
  for (const auto& [page, letter] : all) text += (*page)->activeSelf() ? letter : '-';
  return text;
}

TEST(PageHandler, OnePageAtATimeEachSettingItsTypeAndTheStageOnlyWithTheGarage) {
  scenetest::MenuSceneFixture menu;
  menu.Load();
  PageHandler& pages = *PageHandler::_instance;
  // Read before any frame has run, so loading alone must leave just the menu up.
  EXPECT_EQ(Shown(pages), "M----");
  EXPECT_EQ(pages.pageType, Page::menu);
  menu.Frames(1);
  EXPECT_TRUE(game::GameManager::cameFromMenu);

  struct Step {
    void (PageHandler::*open)();
    const char* shown;
    Page type;
  };
  // The steps run in sequence, each starting from the page the one before left open. The garage is
  // thus entered both from the menu and from level selection, and must close either.
  const Step steps[] = {{&PageHandler::Open_Settings, "---S-", Page::settings},
                        {&PageHandler::Close_Settings, "M----", Page::menu},
                        {&PageHandler::Open_Upgrade, "-G--E", Page::upgrade},
                        {&PageHandler::Open_LevelSelection, "--L--", Page::levelselection},
                        {&PageHandler::Open_Upgrade, "-G--E", Page::upgrade},
                        {&PageHandler::Open_Menu, "M----", Page::menu}};
  for (const Step& step : steps) {
    (pages.*step.open)();
    EXPECT_EQ(Shown(pages), step.shown);
    EXPECT_EQ(pages.pageType, step.type) << step.shown;
  }
}

TEST(PageHandler, AfterAWonRaceTheMenuOpensOnTheGarageOnceAndAfterALostOneForTheRestOfTheRun) {
  scenetest::MenuSceneFixture menu;
  // The flag is raised before the load because the scene consumes it while loading: the check
  // below finds it lowered again, and the second load opens on the menu.
  game::LevelComplete::isLevelComplete = true;
  menu.Load();
  EXPECT_EQ(Shown(*PageHandler::_instance), "-G--E");
  EXPECT_FALSE(game::LevelComplete::isLevelComplete);
  menu.Load();
  EXPECT_EQ(Shown(*PageHandler::_instance), "M----");

  game::LevelFail::isLevelFail = true;
  // Two loads give the same page, since this flag, unlike the one for a won race, is not lowered
  // by loading.
  for (int load = 0; load < 2; ++load) {
    menu.Load();
    EXPECT_EQ(Shown(*PageHandler::_instance), "-G--E");
  }
  EXPECT_TRUE(game::LevelFail::isLevelFail);
}

TEST(UIInputHandler, ClicksAtOnceSqueezesOnRealTimeAndActsAfterFourTenthsEvenWhenPaused) {
  scenetest::MenuSceneFixture menu;
  menu.Load();
  PageHandler& pages = *PageHandler::_instance;
  platform::GameObject& play = *menu.Find("MenuPage", "Play");
  // Clears what loading wrote, so the line found after the press must come from the press.
  menu.log.Clear();
  menu.Press("MenuPage", "Play");
  EXPECT_TRUE(menu.log.Contains("Creating new AudioSource")) << "the click plays at once";
  // The steps add up from the press: squeezed at 0.05 s, back to full size at 0.15 s, nothing
  // opened at 0.35 s, and the garage up at 0.41 s.
  menu.Step(0.05);
  EXPECT_NEAR(play.transform().localScale().x, game::UIInputHandler::kSqueezeScale, 1e-4);
  menu.Step(0.1);
  EXPECT_FLOAT_EQ(play.transform().localScale().x, 1.0f);
  menu.Step(0.2);
  EXPECT_EQ(Shown(pages), "M----") << "still before 0.4 s";
  menu.Step(0.06);
  EXPECT_EQ(Shown(pages), "-G--E");

  // Game time stopped: the press squeezes but neither springs back nor acts until time runs.
  platform::GameObject& back = *menu.Find("UpgradePage", "Back");
  platform::Time::SetTimeScale(0.0f);
  menu.Press("UpgradePage", "Back");
  // A whole second passes, far beyond the delay, and the page stays. The squeeze still shows
  // because it does not wait for game time.
  menu.Step(1.0);
  EXPECT_NEAR(back.transform().localScale().x, game::UIInputHandler::kSqueezeScale, 1e-4);
  EXPECT_EQ(Shown(pages), "-G--E");
  platform::Time::SetTimeScale(1.0f);
  // None of the stopped second counted towards the delay, so it takes another 0.45 s with time
  // running for the action to arrive.
  menu.Step(0.45);
  EXPECT_EQ(Shown(pages), "M----");
  EXPECT_FLOAT_EQ(back.transform().localScale().x, 1.0f);

  // A name without an action only clicks and squeezes.
  menu.dispatcher().StringName("NoSuchButton");
  // Waits past the delay, so an action that was merely late would show up.
  menu.Step(0.5);
  EXPECT_EQ(Shown(pages), "M----");
}

TEST(UIInputHandler, TwoPressesWithinTheDelayEachRunTheirOwnActionOnce) {
  scenetest::MenuSceneFixture menu;
  menu.Load();
  PageHandler::_instance->Open_Upgrade();
  menu.Frames(1);
  menu.Press("UpgradePage", "NextCar");
  menu.Step(0.1);
  menu.Press("UpgradePage", "CarSelect");
  // Now 0.42 s after the first press and 0.32 s after the second: the bike step is due, but the
  // selection has another 0.08 s to go.
  menu.Step(0.32);
  EXPECT_EQ(Shown(*PageHandler::_instance), "-G--E") << "the garage steps first";
  // At 0.52 s the second press, made at 0.1 s, is due as well and opens level selection.
  menu.Step(0.1);
  EXPECT_EQ(Shown(*PageHandler::_instance), "--L--");
  menu.Step(0.6);
  // The index counts from 0, so 1 is bike 2. Leaving the garage while the step was still under way
  // must not lose it.
  EXPECT_EQ(game::Upgrade::_instance->bikeIndex, 1) << "the step made before leaving still lands";
  EXPECT_EQ(menu.log.Count("garage: bike 1"), 0) << "bike 2 is not owned";
}

// Music, effects and the saved keys, as one line: "on/off music effects mkey skey".
std::string SoundState() {
  // The default of -1 sets a key that was never written apart from one saved as 0, which stands
  // for off.
  platform::PreferenceStore& store = platform::PreferenceStore::Current();
  const auto shown = [](bool muted) { return muted ? "muted" : "playing"; };
  return std::string(shown(game::BGSoundManager::Instance()->IsMute())) + " " +
         shown(game::SoundManager::Instance()->IsMute()) + " " + shown(game::LoopSoundManager::Instance()->IsMute()) +
         " mkey " + std::to_string(store.GetInt("mkey", -1)) + " skey " + std::to_string(store.GetInt("skey", -1));
}

TEST(SettingsHCT, TheSoundSwitchMutesMusicAndEffectsAndHoldsInTheNextRun) {
  testing_support::TempFolder folder;
  const std::string saved = folder.File("preferences.db");
  {
    // The first run has its own scope, so its fixture is gone before the next run's is built; the
    // folder outside the scope keeps the saved file for both.
    scenetest::MenuSceneFixture menu;
    // Opened before the load, so the scene reads its sound keys from this file and writes them
    // there.
    platform::PreferenceStore::OpenFile(saved);
    menu.Load();
    EXPECT_EQ(SoundState(), "playing playing playing mkey 1 skey 1") << "a fresh install stores both on";
    PageHandler::_instance->Open_Settings();
    menu.Frames(1);
    game::SettingsHCT& settings = *game::SettingsHCT::_instance;
    EXPECT_TRUE(settings.soundOn->activeSelf());
    EXPECT_FALSE(settings.soundOff->activeSelf());

    menu.Press("SettingsPage", "Card/Sound");
    // The switch acts through the delayed dispatcher too, so the caption is read only after 0.45
    // s.
    menu.Step(0.45);
    EXPECT_EQ(settings.soundCaption->text, "SOUND OFF");
    EXPECT_TRUE(settings.soundOff->activeSelf());
    EXPECT_TRUE(menu.log.Contains("SoundOff"));
    EXPECT_EQ(SoundState(), "muted muted muted mkey 0 skey 0");
    EXPECT_FLOAT_EQ(platform::AudioListener::volume(), 1.0f) << "the players are muted, not the listener";

    // A new page of the same run shows what was set instead of turning sound back on.
    menu.Load();
    PageHandler::_instance->Open_Settings();
    menu.Frames(1);
    EXPECT_EQ(game::SettingsHCT::_instance->soundCaption->text, "SOUND OFF");
  }
  // The next run: every static back at its start value, the same saved store.
  scenetest::MenuSceneFixture menu;
  platform::PreferenceStore::OpenFile(saved);
  menu.Load();
  // Read straight after the load, before the settings page is opened: the saved keys must take
  // effect without that page.
  EXPECT_EQ(SoundState(), "muted muted muted mkey 0 skey 0") << "silent from the first note";
  PageHandler::_instance->Open_Settings();
  menu.Frames(1);
  game::SettingsHCT& settings = *game::SettingsHCT::_instance;
  EXPECT_EQ(settings.soundCaption->text, "SOUND OFF");
  menu.Press("SettingsPage", "Card/Sound");
  menu.Step(0.45);
  EXPECT_EQ(settings.soundCaption->text, "SOUND ON");
  EXPECT_EQ(SoundState(), "playing playing playing mkey 1 skey 1");
}

// The settings page's CONTROLS card lists the bindings this run has (rebound ones included), the
// back key closes it alone, and HOW TO RIDE brings the help card back for the next race.
TEST(ControlsCard, ListsTheBindingsAsBoundClosesOnBackAndBringsTheHelpCardBack) {
  scenetest::MenuSceneFixture menu;
  platform::InputSystem& input = platform::InputSystem::Of(menu.engine);
  // Replaces the throttle's keys, which is why its row below shows Space and the pad's A and
  // nothing else.
  ASSERT_TRUE(input.SetBinding("ForwardInput", "Space, PadA"));
  std::vector<std::string> unknown;
  // The new binding names a key only. It takes the place of the old one as a whole, so the pad
  // column of the restart row becomes a dash.
  input.SetActionBinding(platform::ControlBinding::Parse(platform::ControlBinding::kRestart, "Backspace", unknown));
  platform::PreferenceStore::Current().SetString(game::GameManager::help, "false");  // seen already
  menu.Load();
  PageHandler::_instance->Open_Settings();
  menu.Step(1.0);
  platform::GameObject* controls = menu.Find("SettingsPage", "ControlsPage");
  ASSERT_NE(controls, nullptr);
  EXPECT_FALSE(controls->activeSelf());
  menu.Tap(*menu.Find("SettingsPage", "Controls"));
  menu.Step(0.5);  // past the card's entrance
  ASSERT_TRUE(controls->activeInHierarchy());
  // Looks the text up anew on each call, so a cell read after a tap shows what the card says at
  // that moment.
  auto cell = [&](const std::string& name) {
    return controls->FindChild("Card/" + name)->GetComponent<platform::Text>()->text;
  };
  EXPECT_EQ(cell("Action1"), "Throttle");
  EXPECT_EQ(cell("Keys1"), "Space") << "as bound, not the defaults";
  EXPECT_EQ(cell("Pad1"), "A");
  // The brake row was not rebound and still lists its defaults, next to the changed throttle row.
  EXPECT_EQ(cell("Keys2"), "Down, S");
  // The escaped bytes are the UTF-8 form of the left arrow, U+2190.
  EXPECT_EQ(cell("Pad3"), "stick \xE2\x86\x90, D-pad \xE2\x86\x90");
  EXPECT_EQ(cell("Action7"), "Restart");
  EXPECT_EQ(cell("Keys7"), "Backspace");
  EXPECT_EQ(cell("Pad7"), "-") << "its pad button was bound away";
  EXPECT_EQ(cell("HelpNote"), "The first race's help card");

  menu.Tap(*controls->FindChild("Card/HowToRide"));
  menu.Frames(3);
  // The preference was "false", help already seen, so the tap has to write "true" for the next
  // race to show the card again.
  EXPECT_EQ(platform::PreferenceStore::Current().GetString(game::GameManager::help), "true");
  EXPECT_EQ(cell("HelpNote"), "Shown before your next race");

  // The key is held for one frame before it is released, so the press is seen by a frame of its
  // own.
  input.InjectKeyDown(platform::KeyCode::Escape);
  menu.Frames(1);
  input.InjectKeyUp(platform::KeyCode::Escape);
  menu.Frames(2);
  EXPECT_FALSE(controls->activeSelf());
  EXPECT_TRUE(PageHandler::_instance->settingsPages->activeSelf()) << "back closes the card, not the page";
}

TEST(ExitPage, StopsGameTimeWhileUpAndItsButtonsActAtOnce) {
  scenetest::MenuSceneFixture menu;
  menu.Load();
  platform::GameObject& exit = *menu.Find("ExitPage");
  exit.SetActive(true);
  // No frame has run since the page was activated, so activation itself must stop the time.
  EXPECT_FLOAT_EQ(platform::Time::timeScale(), 0.0f);
  menu.Frames(2);
  // Called directly and checked without a frame in between: the page closes and time runs again
  // within the call.
  exit.GetComponent<game::ExitPage>()->No();
  EXPECT_FALSE(exit.activeSelf());
  EXPECT_FLOAT_EQ(platform::Time::timeScale(), 1.0f);
  exit.SetActive(true);
  exit.GetComponent<game::ExitPage>()->Yes();
  menu.Frames(1);
  EXPECT_TRUE(menu.engine.isQuitRequested());
  // The time scale is static and would otherwise carry over into the next test.
  platform::Time::SetTimeScale(1.0f);
}

}  // namespace

namespace {

// The menus by keyboard: the focus starts on each page's primary button, Enter presses it, the
// arrows move between buttons and Escape goes back a page, on the main menu to the exit question.
TEST(MenuKeys, EnterArrowsAndEscapeWalkThroughThePages) {
  scenetest::MenuSceneFixture menu;
  menu.Load();
  menu.Frames(1);
  // One full key press: down for a frame, then up, then 0.5 s, which is more than the dispatcher's
  // 0.4 s. Each check after a call therefore sees the finished action.
  auto key = [&menu](platform::KeyCode code) {
    platform::InputSystem::Of(menu.engine).InjectKeyDown(code);
    menu.Frames(1);
    platform::InputSystem::Of(menu.engine).InjectKeyUp(code);
    menu.Step(0.5);  // past the dispatcher's delay
  };
  PageHandler& pages = *PageHandler::_instance;
  key(platform::KeyCode::Return);
  EXPECT_EQ(Shown(pages), "-G--E");
  key(platform::KeyCode::Return);  // SELECT, the garage's primary
  EXPECT_EQ(Shown(pages), "--L--");
  key(platform::KeyCode::Escape);
  EXPECT_EQ(Shown(pages), "-G--E");
  key(platform::KeyCode::UpArrow);  // from SELECT up to the next bike's arrow
  key(platform::KeyCode::Return);
  // Extra time for the garage to complete the change of bike, which goes on after the button's
  // action has started it.
  menu.Step(0.6);
  EXPECT_EQ(game::Upgrade::_instance->bikeIndex, 1);
  key(platform::KeyCode::Escape);
  EXPECT_EQ(Shown(pages), "M----");
  platform::GameObject& exit = *menu.Find("ExitPage");
  key(platform::KeyCode::Escape);
  EXPECT_TRUE(exit.activeSelf());
  // Game time is stopped while the question is up, so an answer that waited for the dispatcher's
  // delay would not arrive. This one has to act at once and set time running again.
  key(platform::KeyCode::Escape);  // and back again: "No"
  EXPECT_FALSE(exit.activeSelf());
  EXPECT_FLOAT_EQ(platform::Time::timeScale(), 1.0f);
}

}  // namespace
