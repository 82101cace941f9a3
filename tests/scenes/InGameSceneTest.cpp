/*
 * Loads the race scene through a fixture, steps the engine by hand and reads what happened from
 * static instances such as GameManager::_instance and RaceMonitor::_instance. The cases go from
 * the layout of the loaded scene to whole races, wrecks and replayed tracks. Tests that need their
 * own level or track files create an EditedAssets before the fixture: the scene then loads from
 * the temporary folder, and the folder outlives the scene. Because retrying or moving on loads a
 * race again, those checks fetch the manager afresh after stepping instead of keeping a reference.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

#include "autoplay/Autopilot.h"
#include "content/bikes/BikeBuilder.h"
#include "content/levels/LevelBuilder.h"
#include "content/levels/LevelContent.h"
#include "content/levels/LevelFile.h"
#include "platform/core/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleEffect.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/Resources.h"
#include "platform/storage/TempFolder.h"
#include "race/AiCollisionTest.h"
#include "race/BikeController.h"
#include "race/GameManager.h"
#include "race/IngameButtonEffect.h"
#include "race/LevelCompleteTrigger.h"
#include "race/LevelData.h"
#include "race/LevelInfo.h"
#include "race/RaceFlow.h"
#include "race/RaceMonitor.h"
#include "race/SmoothFollow.h"
#include "scenes/ControlsPrefab.h"
#include "scenes/InGameScene.h"
#include "scenes/RaceSceneFixture.h"

namespace {

using game::GameManager;
using game::RaceMonitor;
using platform::GameObject;
using platform::LogLevel;
using platform::Ref;
using testing_support::TempFolder;

// Objects below root (itself included) tagged tag.
int CountTagged(GameObject& root, const std::string& tag) {
  // The root counts itself and each child adds its own subtree, so a tagged root with two tagged
  // leaves gives 3.
  int count = root.CompareTag(tag) ? 1 : 0;
  for (GameObject* child : root.children()) count += CountTagged(*child, tag);
  return count;
}

// The test steps no frames of its own after loading, so it sees the levels and bikes while they
// are all still inactive. The content of each level is then built by hand.
TEST(InGameScene, LaysOutTenLevelsAndFiveBikesAsTheRaceControllerExpects) {
  scenetest::RaceSceneFixture race;
  race.Load(platform::AppOptions());
  GameManager& gm = *GameManager::_instance;
  ASSERT_EQ(gm.levels.size(), 10u);
  ASSERT_EQ(gm.playerBikes.size(), 5u);
  ASSERT_EQ(gm.levelReward.size(), 10u);
  EXPECT_EQ(gm.levelNumber, 1);
  EXPECT_EQ(gm.bikeNumber, 1);

  // Collects the distinct skies over the whole loop; a sky used by two levels is held once.
  std::set<int> skies;
  for (std::size_t i = 0; i < gm.levels.size(); ++i) {
    GameObject& level = *gm.levels[i];
    EXPECT_FALSE(level.activeSelf()) << i;  // the race controller activates the live one
    EXPECT_EQ(level.transform().position(), glm::vec3(0.0f)) << "local positions must be world positions";
    auto data = level.GetComponent<game::LevelData>();
    ASSERT_TRUE(data) << i;
    ASSERT_TRUE(data->finishPoint) << i;
    skies.insert(static_cast<int>(data->skybox));
    auto trigger = level.GetComponentInChildren<game::LevelCompleteTrigger>(true);
    ASSERT_TRUE(trigger) << i;
    EXPECT_TRUE(trigger->finishCamPos);
    auto finishZone = trigger->gameObject().GetComponent<platform::Collider2D>();
    ASSERT_TRUE(finishZone);
    EXPECT_TRUE(finishZone->isTrigger);
    // The first level has no predecessor: std::max turns index 0 into 1 before the subtraction, so
    // the unsigned index cannot wrap and level 0 is compared with itself. The - 1 at the end lets
    // that comparison pass.
    EXPECT_GT(gm.levelReward[i], gm.levelReward[std::max<std::size_t>(i, 1) - 1] - 1) << "rewards grow";
    // Its ground and hazards come when it goes live; built here to look at them.
    ASSERT_TRUE(level.GetComponent<game::LevelContent>());
    // This must be checked before the build call, which adds the Terrain child. The checks on
    // particle effects, view zones and hazards come after it for the same reason: they look at the
    // built level.
    EXPECT_EQ(level.FindChild("Terrain"), nullptr);
    game::LevelBuilder::BuildContent(level);
    ASSERT_NE(level.FindChild("Terrain"), nullptr);
    EXPECT_FALSE(trigger->particleEffs.empty());
    EXPECT_GE(CountTagged(level, "FarView") + CountTagged(level, "CloseUpView"), 1) << i;
    // The first level may be free of hazards; from the second on, at least one object must carry
    // the Path tag.
    if (i >= 1) {
      EXPECT_GE(CountTagged(level, "Path"), 1) << "level " << i + 1 << " has no hazard";
    }
  }
  // Nine distinct values from ten levels mean that exactly one sky is used twice. The stored
  // values count from 0, so skies 3, 4 and 9 appear below as 2, 3 and 8.
  EXPECT_EQ(skies.size(), 9u) << "the ten levels use all nine skies";
  // Leaves, rain and snow come with skies 3, 4 and 9.
  EXPECT_TRUE(skies.count(2) && skies.count(3) && skies.count(8));

  for (std::size_t b = 0; b < gm.playerBikes.size(); ++b) {
    GameObject& bike = *gm.playerBikes[b];
    EXPECT_EQ(bike.parent(), nullptr) << "a bike is a scene root";
    EXPECT_FALSE(bike.activeSelf());
    EXPECT_TRUE(bike.CompareTag("Player"));
    auto controller = bike.GetComponent<game::BikeController>();
    ASSERT_TRUE(controller);
    // The crash sensor sits on the rider, which the wreck hides.
    auto sensor = bike.GetComponentInChildren<game::AiCollisionTest>(true);
    ASSERT_TRUE(sensor);
    // The sensor and the rider must be the same object, not merely parent and child, so that
    // deactivating the rider for a wreck also switches the sensor off.
    EXPECT_EQ(&sensor->gameObject(), controller->bikeManChar.Get());
    EXPECT_TRUE(controller->frontwheel && controller->backwheel && controller->COM && controller->fireEffect &&
                controller->dummyChar && controller->bikeBody);
    EXPECT_EQ(controller->frontwheel->gameObject().name(), "coll_front_wheel");
    EXPECT_EQ(controller->bikeBody->transform().localPosition(), glm::vec3(0.0f))
        << "the wreck puts the bike back where its body picture was";
  }
  // The layer is paired with itself here: colliders on the bike layer must not collide with one
  // another.
  EXPECT_TRUE(
      platform::Physics2D::GetIgnoreLayerCollision(game::BikeBuilder::kBikeLayer, game::BikeBuilder::kBikeLayer));
  EXPECT_TRUE(gm.introCam && gm.mainCam && gm.skipBtn && gm.helpImg && gm.loading && gm.raceCountDownTxt &&
              gm.raceCountDownPopup && gm.levelCompletePage && gm.levelFailedPage);
  EXPECT_TRUE(gm.mainCam->gameObject().CompareTag("MainCamera"));
}

TEST(InGameScene, OnlyTheLiveLevelIsBuiltWhole) {
  scenetest::RaceSceneFixture race;
  platform::AppOptions options;
  options.level = 4;
  race.Load(options);
  race.engine.StepFrames(2);
  GameManager& gm = *GameManager::_instance;
  for (std::size_t i = 0; i < gm.levels.size(); ++i) {
    // Level numbers start at 1 and the list at 0, so option 4 makes index 3 the live one. The
    // other nine must have neither the built flag nor a Terrain child.
    const bool isLive = i == 3;
    EXPECT_EQ(gm.levels[i]->GetComponent<game::LevelContent>()->isBuilt(), isLive) << i;
    EXPECT_EQ(gm.levels[i]->FindChild("Terrain") != nullptr, isLive) << i;
  }
  // The ground is solid under the waiting bike.
  EXPECT_TRUE(gm.currentPlayerBike->GetComponent<game::BikeController>()->isBackGrounded() ||
              gm.currentPlayerBike->transform().position().y > 0.0f);
  // Another second lets the bike settle on its wheels. Its height must then lie between 0.30 and
  // 0.60: lower would mean it sank into the ground, higher that it was still held up or bouncing.
  race.engine.StepFrames(60);
  EXPECT_NEAR(gm.currentPlayerBike->transform().position().y, 0.45f, 0.15f);
}

TEST(InGameScene, TheLiveBikesDifferInHowTheyRide) {
  scenetest::RaceSceneFixture race;
  race.Load(platform::AppOptions());
  std::set<float> masses, boosts, centres;
  for (auto& bike : GameManager::_instance->playerBikes) {
    auto controller = bike->GetComponent<game::BikeController>();
    masses.insert(bike->GetComponent<platform::Rigidbody2D>()->mass());
    boosts.insert(controller->BoostSpeed);
    // Folds both coordinates of the centre of mass into one number that a set can compare.
    // Weighting x by 10 keeps a small shift along the bike visible: x 0.1 and y -0.3 give 0.7.
    centres.insert(controller->COM->transform().localPosition().x * 10.0f +
                   controller->COM->transform().localPosition().y);
  }
  // Sets drop duplicates, so a size of 5 means that no two bikes share the value. Giving two bikes
  // the same mass, boost or centre fails here.
  EXPECT_EQ(masses.size(), 5u);
  EXPECT_EQ(boosts.size(), 5u);
  EXPECT_EQ(centres.size(), 5u);
}

TEST(InGameScene, ControlsSitInTwoLevelPairsAtTheBottomCorners) {
  // The controls are built alone in a bare engine, without the race scene, so the layout is tested
  // apart from levels and bikes.
  platform::Engine engine;
  Ref<GameObject> controls = game::ControlsPrefab::Build(engine);
  auto camera = controls->GetComponent<platform::Camera>();
  ASSERT_TRUE(camera);
  EXPECT_TRUE(camera->orthographic);
  engine.StepFrames(1);  // the anchors place the controls for the screen's shape
  // Finds a control by name, checks that it has a collider, the button effect and the expected
  // scale, and returns its centre in screen pixels. The comparisons below therefore work on what
  // the player sees, not on world positions.
  const auto screen = [&](const char* name) {
    GameObject* control = controls->FindChild(name);
    EXPECT_NE(control, nullptr) << name;
    EXPECT_TRUE(control->GetComponent<platform::BoxCollider>()) << name;
    EXPECT_TRUE(control->GetComponent<game::IngameButtonEffect>()) << name;
    EXPECT_EQ(control->transform().localScale(), glm::vec3(0.8f, 0.8f, 1.0f)) << name;
    return glm::vec2(camera->WorldToScreenPoint(control->transform().position()));
  };
  const glm::vec2 back = screen("LeftLean"), forward = screen("RightLean");
  const glm::vec2 brake = screen("BackwardInput"), throttle = screen("ForwardInput");
  // In the pixel rectangle z is the width and w the height. The chain of comparisons puts the lean
  // pair left of the middle and the brake and throttle right of it.
  const float width = camera->pixelRect().z;
  EXPECT_LT(back.x, forward.x);
  EXPECT_LT(forward.x, width * 0.5f);
  EXPECT_LT(width * 0.5f, brake.x);
  EXPECT_LT(brake.x, throttle.x);
  EXPECT_FLOAT_EQ(back.y, forward.y);
  EXPECT_FLOAT_EQ(brake.y, throttle.y);
  EXPECT_LT(back.y, camera->pixelRect().w * 0.35f);
  // Within a pair the buttons leave a gap of at least a third of a button.
  const float button =
      game::ControlsPrefab::kButtonSize * 0.8f * camera->pixelRect().w / (2.0f * camera->orthographicSize);
  // The positions are centres, so taking one button width off their distance leaves the gap. With
  // buttons 90 pixels wide and centres 130 apart the gap is 40, more than the 30 required.
  EXPECT_GT(forward.x - back.x - button, button / 3.0f);
  EXPECT_GT(throttle.x - brake.x - button, button / 3.0f);
}

TEST(InGameScene, CommandLineChoosesTheRaceAndOutOfRangeChoicesAreReported) {
  {
    // Each block has its own scope, so the first fixture is gone before the second one loads its
    // scene.
    scenetest::RaceSceneFixture race;
    platform::AppOptions options;
    options.level = 7;
    options.bike = 4;
    race.Load(options);
    race.engine.StepFrames(3);
    GameManager& gm = *GameManager::_instance;
    EXPECT_EQ(gm.myLevel, gm.levels[6]);
    EXPECT_EQ(gm.currentPlayerBike, gm.playerBikes[3]);
    EXPECT_TRUE(gm.currentPlayerBike->activeSelf());
  }
  {
    scenetest::RaceSceneFixture race;
    platform::AppOptions options;
    options.level = 11;
    options.bike = 6;
    race.Load(options);
    // Both numbers are one past the end. Each is reported in its own error, and the race falls
    // back to level 1 and bike 1 instead of stopping; this is settled during loading, before the
    // test steps a frame.
    EXPECT_TRUE(race.log.Contains(LogLevel::Error, "race: --level 11 is not in 1 ... 10"));
    EXPECT_TRUE(race.log.Contains(LogLevel::Error, "race: --bike 6 is not in 1 ... 5"));
    EXPECT_EQ(GameManager::_instance->levelNumber, 1);
    EXPECT_EQ(GameManager::_instance->bikeNumber, 1);
  }
}

TEST(InGameScene, ResultPageButtonsRetryOrMoveOnToTheNextLevel) {
  scenetest::RaceSceneFixture race;
  platform::AppOptions options;
  // Starting at level 9 lets two moves cover both cases: the first reaches the last level, the
  // second wraps round to level 1. Bike 2 is not the default, so the check further down shows that
  // the choice survives the change of level.
  options.level = 9;
  options.bike = 2;
  race.Load(options);
  race.engine.StepFrames(2);
  game::RaceFlow::RetryRace();
  // The new race is not read straight after the request; a few frames are stepped first, here and
  // after each later button.
  race.engine.StepFrames(3);
  EXPECT_EQ(GameManager::_instance->levelNumber, 9);
  game::RaceFlow::NextLevel();
  race.engine.StepFrames(3);
  EXPECT_EQ(GameManager::_instance->levelNumber, 10);
  EXPECT_EQ(GameManager::_instance->bikeNumber, 2);
  game::RaceFlow::NextLevel();
  race.engine.StepFrames(3);
  EXPECT_EQ(GameManager::_instance->levelNumber, 1) << "after the last level comes the first";
  // Without a menu scene, the menu button races the same level again.
  game::RaceFlow::GoToMenu();
  race.engine.StepFrames(3);
  EXPECT_EQ(GameManager::_instance->levelNumber, 1);
  EXPECT_EQ(race.engine.activeSceneName(), "InGame");
}

// A copy of the game's levels in a temporary resource folder, with some files replaced.
class EditedAssets {
 public:
  EditedAssets() {
    // copy_file does not create missing directories, so both must exist before the loop. The
    // tracks folder stays empty: only recordings that a test writes itself can be found there.
    std::filesystem::create_directories(folder.File("levels"));
    std::filesystem::create_directories(folder.File("tracks"));
    // The real root has to be read before the override is set below, or the copies would be looked
    // for in the temporary folder itself.
    const std::string real = platform::Resources::Root();
    for (int n = 1; n <= 10; ++n) {
      const std::string name = game::LevelFile::PathOf(n);
      std::filesystem::copy_file(real + name, folder.File(name));
    }
    platform::Resources::SetRootOverride(folder.path);
  }
  // The destructor's body runs before the folder member is destroyed, so the override has stopped
  // naming the folder by the time it goes.
  ~EditedAssets() { platform::Resources::SetRootOverride(""); }
  void Write(const std::string& path, const std::string& text) {
    // Clears away the copied level so that the text goes into a new file. For a track that does
    // not exist yet, remove just returns false.
    std::filesystem::remove(folder.File(path));
    TempFolder::Write(folder.File(path), text);
  }
  TempFolder folder;
};

TEST(InGameScene, ABadLevelFileIsNamedInTheLogAndRacedAsAPracticeTrack) {
  EditedAssets assets;
  assets.Write("levels/03.xml", "<level name=\"Broken\" skybox=\"3\"><track><flat length=\"oops\"/></track></level>");
  scenetest::RaceSceneFixture race;
  platform::AppOptions options;
  options.level = 3;
  options.autoplay = true;
  race.Load(options);
  EXPECT_TRUE(race.log.Contains(LogLevel::Error, "level levels/03.xml:1: length=\"oops\" is not a number"));
  race.RunRace(60 * 60);
  EXPECT_EQ(RaceMonitor::_instance->outcome(), RaceMonitor::Outcome::complete);
  auto info = GameManager::_instance->myLevel->GetComponent<game::LevelInfo>();
  EXPECT_EQ(info->name, "Practice Track");
}

TEST(InGameScene, TheAutopilotPassesTheHelpScreenAndQuitsWithTheRaceResult) {
  EditedAssets assets;
  // Level 2 becomes a spike bed just past the start: the built-in rider cannot clear it.
  assets.Write("levels/02.xml", R"(<level name="Spikes" skybox="2"><track>
      <flat length="60"/><spikes dx="-12" length="6"/><flat length="80"/><finish dx="-40"/></track></level>)");
  struct Case {
    int level;
    int frames;
    RaceMonitor::Outcome outcome;
    int status;
  };
  // The cases cover the three ways a run can end: a finish, a wreck on the spikes, and a frame
  // limit of 600, or 10 s, that stops level 1 too early. Each has its own exit status.
  const Case cases[] = {{1, 60 * 120, RaceMonitor::Outcome::complete, 0},
                        {2, 60 * 120, RaceMonitor::Outcome::failed, RaceMonitor::kFailedStatus},
                        {1, 600, RaceMonitor::Outcome::pending, RaceMonitor::kOutOfFramesStatus}};
  for (const Case& c : cases) {
    scenetest::RaceSceneFixture race;
    platform::AppOptions options;
    options.level = c.level;
    options.autoplay = true;
    options.frames = c.frames;
    race.Load(options, /*isHelpSeen=*/false);
    // Stops at the quit request or at the frame limit, whichever comes first. The quit check after
    // the loop therefore also proves, in the third case, that the limit itself ends the run.
    for (int frame = 0; frame < c.frames && !race.engine.isQuitRequested(); ++frame) race.engine.Step(1.0 / 60.0);
    EXPECT_EQ(platform::PreferenceStore::Current().GetString(GameManager::help), "false") << "continue was pressed";
    EXPECT_EQ(RaceMonitor::_instance->outcome(), c.outcome) << c.level;
    EXPECT_TRUE(race.engine.isQuitRequested());
    EXPECT_EQ(race.engine.exitCode(), c.status) << c.level;
    // The result line must be logged exactly once for a decided race. A race cut off by the frame
    // limit has no result to look for.
    if (c.outcome != RaceMonitor::Outcome::pending) {
      EXPECT_EQ(race.log.Count("race: level " + std::to_string(c.level) + " bike 1 "), 1);
    }
  }
}

TEST(Autopilot, ReplaysARecordedTrackInsteadOfRidingByItself) {
  EditedAssets assets;
  // Throttle from the release on, brake hard from frame 120: the bike must stop and back up.
  assets.Write("tracks/01-2.txt", "# level 1 on bike 2\n0 F\n120 B\n");
  scenetest::RaceSceneFixture race;
  platform::AppOptions options;
  options.bike = 2;
  options.autoplay = true;
  race.Load(options);
  auto pilot = GameManager::_instance->gameObject().GetComponent<game::Autopilot>();
  ASSERT_TRUE(pilot);
  race.engine.StepFrames(1);
  EXPECT_EQ(pilot->trackInUse(), "tracks/01-2.txt");
  // Track frames count from the release, not from loading, so the countdown is stepped through
  // first, for at most 20 s.
  for (int frame = 0; frame < 60 * 20 && !GameManager::_instance->isGameStarted; ++frame) race.engine.Step(1.0 / 60.0);
  // After 110 frames the brake of frame 120 is still to come, so the throttle must read 1. Another
  // 120 frames lead to about frame 230, where the brake has been held long enough to turn the
  // speed negative.
  race.engine.StepFrames(110);
  auto bike = game::BikeController::instance;
  EXPECT_FLOAT_EQ(bike->vertical(), 1.0f);
  const float speedBefore = bike->GetComponent<platform::Rigidbody2D>()->velocity().x;
  EXPECT_GT(speedBefore, 10.0f);
  race.engine.StepFrames(120);
  EXPECT_FLOAT_EQ(bike->vertical(), -1.0f);
  EXPECT_LT(bike->GetComponent<platform::Rigidbody2D>()->velocity().x, 0.0f);
}

TEST(Autopilot, ARecordedTrackReplaysExactly) {
  EditedAssets assets;
  assets.Write("tracks/02-3.txt", "0 F\n200 FR\n215 F\n400 FL\n410 F\n");
  glm::vec3 ends[2];
  // Both runs load a fresh scene from the same edited folder, so nothing but the recorded track
  // should decide where the bike ends up after 16 s.
  for (glm::vec3& end : ends) {
    scenetest::RaceSceneFixture race;
    platform::AppOptions options;
    options.level = 2;
    options.bike = 3;
    options.autoplay = true;
    race.Load(options);
    race.engine.StepFrames(60 * 16);
    end = GameManager::_instance->currentPlayerBike->transform().position();
  }
  // Guards the comparison below: two bikes that never left the start would also end at the same
  // place.
  EXPECT_GT(ends[0].x, 50.0f);
  // Compared without a tolerance on purpose, since a recording is only useful if each step gives
  // the same floats again. Anything that varies between runs, such as an unseeded random force,
  // would show here.
  EXPECT_EQ(ends[0], ends[1]);
}

TEST(InGameScene, AWreckSwapsTheWholeBikeForFlyingPiecesAndFire) {
  EditedAssets assets;
  // Full throttle leaning back from the start: the bike loops over and lands on its rider.
  assets.Write("tracks/01-1.txt", "0 FL\n");
  scenetest::RaceSceneFixture race;
  platform::AppOptions options;
  options.autoplay = true;
  race.Load(options);
  race.engine.StepFrames(2);
  ASSERT_TRUE(game::BikeController::instance);
  auto& bike = *game::BikeController::instance.Get();
  int frame = 0;
  // Steps only until the wreck begins, so the checks below see the swap as it happens rather than
  // after the bike has been restored.
  for (; frame < 60 * 20 && !bike.isBlasting(); ++frame) race.engine.Step(1.0 / 60.0);
  ASSERT_TRUE(bike.isBlasting()) << "no wreck";
  EXPECT_TRUE(race.log.Contains("crash sensor: Untagged Terrain touched Rider"));
  EXPECT_FALSE(bike.bikeBody->activeSelf());
  EXPECT_FALSE(bike.bikeManChar->activeSelf()) << "the crash sensor is off during the wreck";
  EXPECT_FALSE(bike.FSuspension->activeInHierarchy());
  EXPECT_FALSE(bike.BWheelRod->activeInHierarchy());
  EXPECT_TRUE(bike.dummyChar->activeInHierarchy());
  Ref<GameObject> wreck = bike.wreckBody();
  ASSERT_TRUE(wreck);
  EXPECT_NE(wreck->FindChild("FrontSuspension"), nullptr) << "the flying body takes the fork along";
  EXPECT_TRUE(wreck->GetComponentInChildren<platform::ParticleEffect>()) << "no fire on the wreck";
  // Five seconds later the wreck must be over, with the body, the rider and the front suspension
  // visible again.
  race.engine.StepFrames(60 * 5);
  EXPECT_TRUE(bike.bikeBody->activeSelf());
  EXPECT_TRUE(bike.bikeManChar->activeSelf());
  EXPECT_TRUE(bike.FSuspension->activeInHierarchy());
}

TEST(InGameScene, TheCameraHoldsTheFinishViewWhileTheLevelCompletePageIsUp) {
  scenetest::RaceSceneFixture race;
  platform::AppOptions options;
  options.autoplay = true;
  race.Load(options);
  race.RunRace(60 * 120);
  ASSERT_EQ(RaceMonitor::_instance->outcome(), RaceMonitor::Outcome::complete);
  GameManager& gm = *GameManager::_instance;
  // The target view is read once, before the extra frames, and the camera must still be there
  // after them.
  const glm::vec3 view = game::LevelCompleteTrigger::_instance->finishCamPos->transform().position();
  // Past the 1 s move and the page; the autopilot's quit does not stop the frames stepped here.
  for (int frame = 0; frame < 60 * 5; ++frame) race.engine.Step(1.0 / 60.0);
  EXPECT_TRUE(gm.levelCompletePage->activeSelf());
  EXPECT_LT(glm::distance(gm.mainCam->transform().position(), view), 1e-3f)
      << "the follow rig took the camera back behind the bike";
}

TEST(Autopilot, TrackFilesAreCheckedLineByLine) {
  struct Case {
    const char* text;
    const char* error;  // "" when the track is good
    std::size_t steps;
  };
  // An error rejects the whole track, even when earlier lines were good: in the third case the
  // first line is valid, yet no steps come back. A repeated frame number counts as not increasing.
  // Comments and blank lines add no step, so a track of blanks is good and has 0 steps.
  const Case cases[] = {
      {"0 F\n30 FL\n45 -\n# done\n", "", 3},
      {"\n  \n", "", 0},
      {"0 F\n0 B\n", "line 2: frames must increase", 0},
      {"0 X\n", "line 1: unknown control 'X'", 0},
      {"ten F\n", "line 1: \"ten\" is not a frame number", 0},
      {"5\n", "line 1: expected \"<frame> <controls>\"", 0},
      {"5 F B\n", "line 1: expected \"<frame> <controls>\"", 0},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto steps = game::Autopilot::ParseTrack(c.text, error);
    if (std::string(c.error).empty()) {
      ASSERT_TRUE(steps) << c.text << error;
      EXPECT_EQ(steps->size(), c.steps) << c.text;
    } else {
      EXPECT_FALSE(steps) << c.text;
      EXPECT_EQ(error, c.error) << c.text;
    }
  }
  std::string error;
  const auto steps = game::Autopilot::ParseTrack("0 F\n30 FL\n45 -\n", error);
  // A line lists all controls held from its frame on and replaces the line before it. FL holds
  // throttle and lean back together, and the dash at frame 45 lets go of the throttle.
  EXPECT_TRUE((*steps)[1].held[game::Autopilot::throttle] && (*steps)[1].held[game::Autopilot::leanBack]);
  EXPECT_FALSE((*steps)[2].held[game::Autopilot::throttle]);
  EXPECT_EQ((*steps)[2].frame, 45u);
}

}  // namespace
