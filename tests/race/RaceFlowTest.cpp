// The race controller's flow: help flag, choice of level and bike, intro flight, countdown, sky.

#include <gtest/gtest.h>

#include "platform/render/RenderSettings.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Text.h"
#include "progress/LevelSelection.h"
#include "progress/Upgrade.h"
#include "race/RaceFixture.h"

namespace racetest {
namespace {

using namespace platform;
using game::GameManager;

// The stored "help" value runs opposite to setup.isHelpSeen: it reads "true" while the card is
// still due and "false" once continue has been pressed.
TEST_F(RaceFixture, HelpScreenOnTheFirstRaceOnlyUntilContinue) {
  setup.isHelpSeen = false;
  LoadRace();
  PreferenceStore& store = PreferenceStore::Current();
  EXPECT_EQ(store.GetString("help"), "true");
  EXPECT_TRUE(race().helpImg->activeSelf());
  EXPECT_FALSE(race().raceCountDownPopup->activeSelf());

  engine.StepFrames(2, kFrame);
  // The flight is ended first because the countdown needs both the flight over and the card
  // dismissed. With the flight done, continue is the last condition and starts the countdown
  // within the call.
  race().EndPathFollow();
  race().HelpContinueClick();
  EXPECT_EQ(store.GetString("help"), "false");
  EXPECT_FALSE(race().helpImg->activeSelf());
  EXPECT_TRUE(race().raceCountDownPopup->activeSelf());
  EXPECT_TRUE(race().IsCoroutineRunning("RaceCountDown"));

  // ReloadScene only asks for the load, and ApplyPendingSceneLoad carries it out. The preference
  // outlives the scene, so the second race opens without the card.
  engine.ReloadScene();
  engine.ApplyPendingSceneLoad();
  EXPECT_FALSE(race().helpImg->activeSelf());
  EXPECT_TRUE(race().raceCountDownPopup->activeSelf());
}

// The help screen holds the race: no countdown behind it, the bikes held, the clock still; then
// continue starts the one countdown, whose first word is "3".
TEST_F(RaceFixture, TheHelpScreenHoldsTheRaceUntilContinueStartsTheOneCountdown) {
  setup.isHelpSeen = false;
  LoadRace();
  engine.StepFrames(2, kFrame);
  race().EndPathFollow();  // the flight ends while the card is up
  // Eight seconds is well past the 4.5 a countdown takes, so one running unseen behind the card
  // would have set isGameStarted by now.
  engine.StepSeconds(8.0, kFrame);
  EXPECT_FALSE(race().IsCoroutineRunning("RaceCountDown"));
  EXPECT_FALSE(race().isGameStarted);
  EXPECT_FALSE(bike().controller->enableControlls);
  EXPECT_FALSE(race().raceCountDownPopup->activeSelf());

  Text& text = *race().raceCountDownTxt.Get();
  text.text = "GO";  // whatever an earlier countdown left there
  race().HelpContinueClick();
  std::vector<std::string> words;
  // The countdown lasts 4.5 s, or 270 frames at 60 per second. Stopping at 269 leaves exactly one
  // frame before the race may start.
  for (int frame = 0; frame < 269; ++frame) {
    engine.StepFrames(1, kFrame);
    // A word is noted only when it is visible and differs from the last one. Two overlapping
    // countdowns would therefore show up as extra or repeated entries.
    if (text.gameObject().activeInHierarchy() && (words.empty() || words.back() != text.text)) {
      words.push_back(text.text);
    }
    ASSERT_FALSE(race().isGameStarted) << "frame " << frame;
  }
  // The leading empty entry proves that the countdown clears the leftover "GO" before its popup is
  // seen.
  EXPECT_EQ(words, (std::vector<std::string>{"", "3", "2", "1", "GO"}));
  engine.StepFrames(1, kFrame);
  EXPECT_TRUE(race().isGameStarted);

  // Nothing starts a second one.
  race().EndPathFollow();
  race().HelpContinueClick();
  EXPECT_FALSE(race().IsCoroutineRunning("RaceCountDown"));
}

// The mirror of the case above: here continue comes first, so it may only dismiss the card, and
// the end of the flight starts the countdown. Whichever of the two happens last is the one that
// starts it.
TEST_F(RaceFixture, ContinueDuringTheFlightLeavesTheCountdownToTheFlightsEnd) {
  setup.isHelpSeen = false;
  LoadRace();
  engine.StepFrames(2, kFrame);
  ASSERT_TRUE(race().isFlying());
  race().HelpContinueClick();
  EXPECT_FALSE(race().IsCoroutineRunning("RaceCountDown"));
  race().EndPathFollow();
  EXPECT_TRUE(race().IsCoroutineRunning("RaceCountDown"));
  EXPECT_TRUE(race().raceCountDownPopup->activeSelf());
}

// One way of choosing a race. The bases differ: menuLevel and the editor numbers count from 1,
// while garageIndex and the two expected indices count from 0.
struct ChoiceCase {
  const char* label;
  bool isFromMenu;
  int garageIndex;  // 0-based, from the menu; -1: the menu left no pages behind
  int menuLevel;
  int editorLevel;  // 1-based
  int editorBike;
  int expectedLevelIndex;
  int expectedBikeIndex;
  // The controller keeps the number as its source gave it. Editor bike 3 selects index 2 and stays
  // 3, while garage index 2 selects the same bike and stays 2.
  int expectedBikeNumber;
};

class RaceChoiceTest : public RaceFixture, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(RaceChoiceTest, LevelAndBikeComeFromTheEditorOrTheMenu) {
  const ChoiceCase& c = GetParam();
  setup.levelCount = 3;
  setup.bikeCount = 3;
  setup.levelNumber = c.editorLevel;
  setup.bikeNumber = c.editorBike;
  if (c.isFromMenu && c.garageIndex >= 0) {
    // The menu's pages are destroyed by the scene change; their instances stay readable.
    engine.RegisterScene("MainMenu", 1, [&](Engine& e) {
      Ref<GameObject> pages = e.CreateGameObject("Pages");
      game::Upgrade::_instance = pages->AddComponent<game::Upgrade>();
      game::Upgrade::_instance->bikeIndex = c.garageIndex;
      game::LevelSelection::_instance = pages->AddComponent<game::LevelSelection>();
      game::LevelSelection::_instance->levelNumber = c.menuLevel;
    });
    engine.LoadScene("MainMenu");
    engine.ApplyPendingSceneLoad();
  }
  // With garageIndex -1 the flag is set although no menu scene ran, so the controller has to fall
  // back to the editor numbers.
  GameManager::cameFromMenu = c.isFromMenu;
  LoadRace();
  engine.StepFrames(1, kFrame);
  if (c.isFromMenu && c.garageIndex >= 0) {
    // isSet() tells that the reference was assigned, while its truth value tells whether the
    // object is still alive. Both are checked so that the case really covers a destroyed page.
    ASSERT_TRUE(game::Upgrade::_instance.isSet());
    ASSERT_FALSE(game::Upgrade::_instance);  // gone with its scene, still readable
  }
  EXPECT_EQ(race().myLevel, levelRoots[c.expectedLevelIndex]);
  EXPECT_EQ(race().currentPlayerBike, bikes[c.expectedBikeIndex].root);
  EXPECT_EQ(race().bikeNumber, c.expectedBikeNumber);
  EXPECT_EQ(race().levelNumber, c.expectedLevelIndex + 1);
  // Exactly one level and one bike may be active, so the ones not chosen are checked as well.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(levelRoots[i]->activeSelf(), i == c.expectedLevelIndex) << i;
    EXPECT_EQ(bikes[i].root->activeSelf(), i == c.expectedBikeIndex) << i;
  }
  EXPECT_EQ(game::LevelData::_instance.Get(), levelRoots[c.expectedLevelIndex]->GetComponent<game::LevelData>().Get());
}

// The unused source holds different numbers wherever that matters: "menuFirst" has editor level 3
// and bike 3 but must give index 0 for both. "menuLeftNothing" has editor 2 and 2, and expects
// index 1 for both.
INSTANTIATE_TEST_SUITE_P(Choices, RaceChoiceTest,
                         ::testing::Values(ChoiceCase{"editor", false, 0, 0, 2, 3, 1, 2, 3},
                                           ChoiceCase{"editorFirst", false, 0, 0, 1, 1, 0, 0, 1},
                                           ChoiceCase{"menuFirst", true, 0, 1, 3, 3, 0, 0, 0},
                                           ChoiceCase{"menuLast", true, 2, 3, 1, 1, 2, 2, 2},
                                           ChoiceCase{"menuLeftNothing", true, -1, 0, 2, 2, 1, 1, 2}),
                         [](const ::testing::TestParamInfo<ChoiceCase>& info) {
                           // The label becomes part of the test's name, so it must be unique
                           // within the suite and made of letters, digits or underscores.
                           return std::string(info.param.label);
                         });

struct OutOfRangeCase {
  const char* label;
  int level;
  int bike;
};

class RaceOutOfRangeTest : public RaceFixture, public ::testing::WithParamInterface<OutOfRangeCase> {};

// A bad number must stop the whole set-up with an error in the log, not fall back to the nearest
// valid level or bike.
TEST_P(RaceOutOfRangeTest, AChoiceOutsideTheListsSetsNothingUp) {
  setup.levelNumber = GetParam().level;
  setup.bikeNumber = GetParam().bike;
  LoadRace();
  // Set-up is delayed and normally done by the second frame, so 30 frames would expose one that
  // came late.
  engine.StepFrames(30, kFrame);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "race not set up"));
  for (auto& level : levelRoots) {
    EXPECT_FALSE(level->activeSelf());
  }
  for (auto& parts : bikes) {
    EXPECT_FALSE(parts.root->activeSelf());
  }
  EXPECT_FALSE(race().isFlying());
  EXPECT_FALSE(race().IsCoroutineRunning("RaceCountDown"));
}

// Each case spoils one number and leaves the other at 1, so both checks are tried separately, just
// below the first entry and past the last.
INSTANTIATE_TEST_SUITE_P(Ranges, RaceOutOfRangeTest,
                         ::testing::Values(OutOfRangeCase{"levelZero", 0, 1}, OutOfRangeCase{"levelPastEnd", 3, 1},
                                           OutOfRangeCase{"bikeZero", 1, 0}, OutOfRangeCase{"bikePastEnd", 1, 3}),
                         [](const ::testing::TestParamInfo<OutOfRangeCase>& info) {
                           return std::string(info.param.label);
                         });

TEST_F(RaceFixture, IntroFlightRunsFromTheFinishPointToTheBikeAt40UnitsPerSecond) {
  setup.finishPoint = glm::vec2(20.0f, 6.0f);
  setup.bikeStart = glm::vec2(0.0f, 6.0f);  // 20 units: 0.5 s, 30 frames
  setup.hasGround = false;
  LoadRace();
  engine.StepFrames(2, kFrame);  // start, then the delayed set-up
  ASSERT_TRUE(race().isFlying());
  // The target is fixed when the flight begins. Without ground the bike keeps falling, so a camera
  // that followed it would end lower than this point.
  glm::vec3 bikeAt = bike().root->transform().localPosition();  // it falls meanwhile
  EXPECT_FALSE(mainCam->enabled());
  EXPECT_TRUE(introCam->enabled());
  glm::vec3 at = introCam->transform().localPosition();
  EXPECT_FLOAT_EQ(at.x, 20.0f);
  EXPECT_FLOAT_EQ(at.y, 6.0f);
  EXPECT_FLOAT_EQ(at.z, -15.0f);  // the intro camera keeps its own depth

  // After 29 of the 30 frames the camera is still short of the bike; the next frame completes the
  // 0.5 s, swaps the cameras and starts the countdown.
  engine.StepFrames(29, kFrame);
  EXPECT_TRUE(race().isFlying());
  engine.StepFrames(1, kFrame);
  EXPECT_FALSE(race().isFlying());
  glm::vec3 end = introCam->transform().position();
  EXPECT_FLOAT_EQ(end.x, bikeAt.x);
  EXPECT_FLOAT_EQ(end.y, bikeAt.y);
  EXPECT_TRUE(mainCam->enabled());
  EXPECT_FALSE(introCam->enabled());
  EXPECT_FALSE(race().skipBtn->activeSelf());
  EXPECT_TRUE(race().IsCoroutineRunning("RaceCountDown"));
}

// No distance means no flying time. The flight is still started, so its end has to come through
// the normal path, countdown included.
TEST_F(RaceFixture, FlightEndsOnItsFirstFrameWhenTheBikeSitsAtTheFinishPoint) {
  setup.finishPoint = setup.bikeStart;
  LoadRace();
  engine.StepFrames(2, kFrame);
  ASSERT_TRUE(race().isFlying());
  engine.StepFrames(1, kFrame);
  EXPECT_FALSE(race().isFlying());
  EXPECT_TRUE(race().IsCoroutineRunning("RaceCountDown"));
}

TEST_F(RaceFixture, SkipMidFlightLeavesTheIntroCameraWhereItIsAndStartsTheCountdown) {
  LoadRace();
  // Two of these frames go to start and set-up, leaving ten of flight, enough for the camera to
  // have left the finish point.
  engine.StepFrames(12, kFrame);
  ASSERT_TRUE(race().isFlying());
  glm::vec3 where = introCam->transform().position();

  race().EndPathFollow();  // the skip button
  // A flight that was only hidden and not stopped would move the camera during these five frames
  // and fail the position check below.
  engine.StepFrames(5, kFrame);
  EXPECT_FALSE(race().isFlying());
  EXPECT_FALSE(introCam->enabled());
  EXPECT_TRUE(mainCam->enabled());
  EXPECT_FALSE(race().skipBtn->activeSelf());
  EXPECT_EQ(introCam->transform().position(), where);
  EXPECT_TRUE(race().IsCoroutineRunning("RaceCountDown"));
}

TEST_F(RaceFixture, CountdownShowsEachWordOnTimeAndReleasesTheBikesAt4Point5Seconds) {
  LoadRace();
  engine.StepFrames(2, kFrame);
  race().EndPathFollow();
  Text& text = *race().raceCountDownTxt.Get();
  EXPECT_TRUE(text.gameObject().activeSelf());

  // Frames of 1/60 s after the countdown started, and the word showing after that frame.
  const struct {
    int frame;
    const char* word;
  } timeline[] = {{29, ""}, {30, "3"}, {89, "3"}, {90, "2"}, {149, "2"}, {150, "1"}, {209, "1"}, {210, "GO"}};
  int stepped = 0;
  for (const auto& point : timeline) {
    // The timeline counts from the start of the countdown, so only the difference is stepped: 29
    // frames, then 1, then 59.
    engine.StepFrames(point.frame - stepped, kFrame);
    stepped = point.frame;
    EXPECT_EQ(text.text, point.word) << "after frame " << point.frame;
  }
  // From frame 210 this steps 59 more, to the last frame on which the bikes must still be held.
  engine.StepFrames(269 - stepped, kFrame);
  EXPECT_FALSE(race().isGameStarted);
  EXPECT_FALSE(bike().controller->enableControlls);
  EXPECT_TRUE(race().raceCountDownPopup->activeSelf());
  engine.StepFrames(1, kFrame);
  EXPECT_TRUE(race().isGameStarted);
  EXPECT_TRUE(bike().controller->enableControlls);
  EXPECT_FALSE(race().raceCountDownPopup->activeSelf());
  EXPECT_FALSE(text.gameObject().activeSelf());
}

TEST_F(RaceFixture, SkyAndWeatherFollowTheLevel) {
  // This one level setting decides both the sky's look and which weather effect is on; the other
  // two effects must stay off.
  setup.sky = game::SkyBoxMaterial::skybox9;
  LoadRace();
  engine.StepFrames(2, kFrame);
  EXPECT_EQ(RenderSettings::skybox.look, SkyLook::Winter);
  EXPECT_TRUE(follow->snowEffect->activeSelf());
  EXPECT_FALSE(follow->rainEffect->activeSelf());
  EXPECT_FALSE(follow->fallingLeavesEffect->activeSelf());
}

TEST_F(RaceFixture, ResetShowsTheLoadingOverlayAndReloadsTheSameRace) {
  setup.levelNumber = 2;
  setup.bikeNumber = 2;
  StartRacing();
  race().Reset();
  // Checked before any frame runs, because the reload replaces this scene and its overlay.
  EXPECT_TRUE(race().loading->activeSelf());
  engine.StepFrames(2, kFrame);  // the reload applies at the end of the frame
  EXPECT_FALSE(race().isGameStarted);
  // Level 2 and bike 2 are index 1 in their lists, so a reload that fell back to the first entries
  // would fail here.
  EXPECT_EQ(race().currentPlayerBike, bikes[1].root);
  EXPECT_EQ(race().myLevel, levelRoots[1]);
}

}  // namespace
}  // namespace racetest
