/*
 * Rides whole autoplayed races in the real race scene, at 60 fixed steps a second, and checks what
 * is recorded, saved and shown as ghosts. A test points the data folder at a temporary one, loads
 * a level, runs it to its end and then reads the outcome from RaceMonitor and the run, result and
 * ghosts from RaceRecords. What reached the disk is read back through GhostFile. Options and saved
 * times have to be in place before the scene is loaded. The singletons are read only after a scene
 * has loaded, and a result only after the race has ended.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "ghosts/GhostRun.h"
#include "ghosts/RaceRecords.h"
#include "ghosts/RivalRuns.h"
#include "lobby/OnlinePlayerDetails.h"
#include "platform/app/AppOptions.h"
#include "platform/core/Random.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/TempFolder.h"
#include "progress/LevelComplete.h"
#include "race/GameManager.h"
#include "race/RaceMonitor.h"
#include "race/RaceTime.h"
#include "scenes/RaceSceneFixture.h"

namespace {

using game::GhostFile;
using game::GhostRun;
using game::RaceMonitor;
using game::RaceRecords;
using testing_support::TempFolder;

// 9000 frames, or 150 s of game time at 60 steps a second. It is a ceiling: a ride that gets stuck
// stops there with its outcome still pending, and the check for complete then fails.
constexpr int kRaceFrames = 60 * 150;

platform::AppOptions AutoplayRace(int level, int bike) {
  platform::AppOptions options;
  options.autoplay = true;
  options.level = level;
  options.bike = bike;
  return options;
}

// The data folder of one test, given back at the end.
struct DataFolderOverride {
  // As a member, the folder exists before the constructor body reads its path and is destroyed
  // after the destructor body has run, so the override is cleared while the folder is still there.
  TempFolder folder;
  DataFolderOverride() { platform::DataFolder::SetOverride(folder.path); }
  ~DataFolderOverride() { platform::DataFolder::SetOverride(""); }
};

TEST(GhostRace, AFinishedRaceRidesAgainAsAGhostOnItsPosesAndTouchesNothing) {
  DataFolderOverride data;
  GhostRun first;
  int firstTimeMs = 0;
  {
    // The first race has a scope of its own, so its engine and scene are gone before the second
    // race is built. Only the copies in first and firstTimeMs and the file in the data folder
    // outlast it.
    scenetest::RaceSceneFixture race;
    race.Load(AutoplayRace(2, 2));
    race.engine.Step(1.0 / 60.0);
    ASSERT_FALSE(RaceRecords::_instance->playerGhost()) << "no run saved yet";
    race.RunRace(kRaceFrames);
    ASSERT_EQ(RaceMonitor::_instance->outcome(), RaceMonitor::Outcome::complete);
    ASSERT_TRUE(RaceRecords::_instance->result());
    EXPECT_TRUE(RaceRecords::_instance->result()->isNewBest);
    first = RaceRecords::_instance->recording();
    firstTimeMs = RaceRecords::_instance->result()->timeMs;
  }
  const std::optional<GhostRun> saved = GhostFile::Load(2);
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->bike, 2);
  EXPECT_EQ(saved->timeMs, firstTimeMs);
  // Equal sizes are asserted, not just expected, because the loops further down index both runs
  // with one counter.
  ASSERT_EQ(saved->poses.size(), first.poses.size());
  ASSERT_GT(saved->poses.size(), 100u);

  scenetest::RaceSceneFixture race;
  race.Load(AutoplayRace(2, 2));
  race.engine.Step(1.0 / 60.0);  // the records start with the scene's first frame
  const platform::Ref<game::GhostRider> ghost = RaceRecords::_instance->playerGhost();
  ASSERT_TRUE(ghost);
  // Without colliders or bodies in its art, the ghost has nothing the physics could push the
  // player's bike with.
  EXPECT_TRUE(ghost->art->GetComponentsInChildren<platform::Collider2D>(true).empty());
  EXPECT_TRUE(ghost->art->GetComponentsInChildren<platform::Rigidbody2D>(true).empty());

  // Frame by frame, the ghost sits at the run's pose for the race's time.
  while (RaceMonitor::_instance->outcome() == RaceMonitor::Outcome::pending &&
         race.engine.clock().frameCount < kRaceFrames) {
    race.engine.Step(1.0 / 60.0);
    // Frames before the start are skipped: there is no race time yet to look a pose up by.
    if (!RaceMonitor::_instance->hasStarted()) continue;
    // PoseAt takes microseconds. Rounding to the nearest keeps a time such as 0.02 s at 20000 even
    // if the floating-point product falls a hair below it.
    const auto sinceUs = static_cast<std::int64_t>(std::llround(RaceMonitor::_instance->raceSeconds() * 1e6));
    const glm::vec3 at = ghost->art->transform().position();
    const game::GhostPose expected = saved->PoseAt(sinceUs);
    ASSERT_NEAR(at.x, expected.x, 1e-3f) << sinceUs;
    ASSERT_NEAR(at.y, expected.y, 1e-3f) << sinceUs;
  }
  ASSERT_EQ(RaceMonitor::_instance->outcome(), RaceMonitor::Outcome::complete);
  // The ghost changed nothing in the race: the same ride, step for step, and the same time.
  const GhostRun& second = RaceRecords::_instance->recording();
  ASSERT_EQ(second.poses.size(), first.poses.size());
  for (std::size_t i = 0; i < first.poses.size(); ++i) {
    ASSERT_FLOAT_EQ(second.poses[i].x, first.poses[i].x) << i;
    ASSERT_FLOAT_EQ(second.poses[i].y, first.poses[i].y) << i;
  }
  // The loop stops on the very frame the outcome changes, so one more step is run before the
  // result is read.
  race.engine.Step(1.0 / 60.0);
  ASSERT_TRUE(RaceRecords::_instance->result());
  EXPECT_EQ(RaceRecords::_instance->result()->timeMs, firstTimeMs);
  EXPECT_EQ(GhostFile::Load(2)->poses.size(), saved->poses.size()) << "an equal time leaves the saved ghost";

  // At every recorded step the ghost stands exactly on the recorded pose.
  for (std::size_t k = 0; k < saved->poses.size(); ++k) {
    // The index is widened to 64 bits before the product. With steps of 20000 microseconds, pose
    // 50 is shown at 1000000, one second into the run.
    ghost->ShowAt(static_cast<std::int64_t>(k) * saved->stepUs);
    const glm::vec3 at = ghost->art->transform().position();
    ASSERT_FLOAT_EQ(at.x, saved->poses[k].x) << k;
    ASSERT_FLOAT_EQ(at.y, saved->poses[k].y) << k;
    // Angles that differ by whole turns look the same, so the difference is reduced to between
    // -180 and 180 first: 359.995 against 0 counts as -0.005, and 720 against 0 as 0.
    const float turn = ghost->art->transform().localEulerAngles().z - saved->poses[k].angleDeg;
    ASSERT_NEAR(std::remainder(turn, 360.0f), 0.0f, 0.01f) << k;
  }
}

TEST(GhostRace, TheSettingHidesTheGhostButTheRaceIsStillRecorded) {
  DataFolderOverride data;
  GhostRun saved;
  saved.level = 1;
  saved.timeMs = 90'000;  // slow: this race will beat it
  saved.poses = {{0.0f, 1.0f, 0.0f}, {0.1f, 1.0f, 0.0f}};
  ASSERT_TRUE(GhostFile::Save(saved));
  scenetest::RaceSceneFixture race;
  RaceRecords::SetGhostShown(false);
  // The best time lives in the preference store, apart from the ghost file, so the 90 s to beat is
  // entered in both.
  platform::PreferenceStore::Current().SetInt(game::BestTimes::KeyOf(1, 1), 90'000);
  race.Load(AutoplayRace(1, 1));
  race.RunRace(kRaceFrames);
  ASSERT_EQ(RaceMonitor::_instance->outcome(), RaceMonitor::Outcome::complete);
  // Hiding works on the display alone: no ghost is made, yet the run is recorded and saved below.
  EXPECT_FALSE(RaceRecords::_instance->playerGhost());
  // The level-complete page opens a moment later with the new best and the difference.
  for (int frame = 0; frame < 120 && !game::LevelComplete::_instance; ++frame) race.engine.Step(1.0 / 60.0);
  ASSERT_TRUE(game::LevelComplete::_instance && game::LevelComplete::_instance->bestTimeText);
  const int timeMs = RaceRecords::_instance->result()->timeMs;
  // The difference is new minus old, so a faster ride gives a negative number: 60'000 against
  // 90'000 is -30'000.
  EXPECT_EQ(game::LevelComplete::_instance->bestTimeText->text,
            "NEW BEST!  " + game::RaceTime::DifferenceText(timeMs - 90'000));
  EXPECT_EQ(game::BestTimes::Get(1, 1), timeMs);
  const std::optional<GhostRun> now = GhostFile::Load(1);
  ASSERT_TRUE(now);
  EXPECT_LT(now->timeMs, saved.timeMs) << "the faster run replaced the saved ghost";
  EXPECT_GT(now->poses.size(), 100u);
}

TEST(GhostRace, GhostOffRecordsAndShowsNothing) {
  DataFolderOverride data;
  platform::AppOptions options = AutoplayRace(1, 1);
  // Unlike the setting in the test above, this option also turns off recording, so no file is
  // written for the level either.
  options.ghost = false;
  scenetest::RaceSceneFixture race;
  race.Load(options);
  race.RunRace(kRaceFrames);
  ASSERT_EQ(RaceMonitor::_instance->outcome(), RaceMonitor::Outcome::complete);
  EXPECT_TRUE(RaceRecords::_instance->recording().poses.empty());
  EXPECT_FALSE(GhostFile::Load(1));
  EXPECT_FALSE(RaceRecords::_instance->rival()) << "nor is the lobby's opponent put on the track";
}

TEST(GhostRace, TheLobbysOpponentRidesABundledRunUnderItsNameAndTheResultSaysWhoWasFirst) {
  DataFolderOverride data;
  scenetest::RaceSceneFixture race;
  race.Load(AutoplayRace(1, 1));
  // The shortest connection, so the opponent is drawn during the countdown; the lobby ends
  // unconnected when the countdown ends first.
  for (std::uint64_t seed = 1;; ++seed) {
    // Tries seeds in turn until one makes the delay draw come out at its minimum.
    platform::Random::Seed(seed);
    if (game::OnlinePlayerDetails::DrawConnectDelay() != game::OnlinePlayerDetails::kMinDelayS) continue;
    // The trial draw used up the first number of the sequence. Seeding again rewinds it, so the
    // next draw of a delay gives the minimum once more.
    platform::Random::Seed(seed);
    break;
  }
  platform::Ref<game::OnlinePlayerDetails> lobby;
  // Waits up to 600 frames, ten seconds, for the lobby to appear and stops at the first one found.
  // The reference is kept because the name and opponent are compared after the race.
  for (int frame = 0; frame < 600 && !lobby; ++frame) {
    race.engine.Step(1.0 / 60.0);
    lobby = race.engine.FindObjectOfType<game::OnlinePlayerDetails>();
  }
  ASSERT_TRUE(lobby) << "the lobby shows with the intro";
  race.RunRace(kRaceFrames);
  ASSERT_EQ(RaceMonitor::_instance->outcome(), RaceMonitor::Outcome::complete);
  ASSERT_TRUE(lobby->isConnected);
  const std::optional<RaceRecords::Rival>& rival = RaceRecords::_instance->rival();
  ASSERT_TRUE(rival);
  EXPECT_EQ(rival->name, lobby->name);
  ASSERT_TRUE(lobby->rivalTxt);
  EXPECT_EQ(lobby->rivalTxt->text, "rival run");
  EXPECT_TRUE(lobby->rivalTxt->gameObject().activeSelf());
  const platform::Ref<game::GhostRider> ghost = RaceRecords::_instance->rivalGhost();
  ASSERT_TRUE(ghost && ghost->label);
  EXPECT_EQ(ghost->label->text, lobby->name);
  // The expected run is loaded here on its own, from the level and the skill of the lobby's
  // opponent, so the rival's time is checked against the resource and not against itself.
  const std::optional<GhostRun> bundled =
      GhostFile::LoadResource(game::RivalRuns::ResourcePathOf(1, game::RivalRuns::SkillOf(lobby->opponentIndex())), 1);
  ASSERT_TRUE(bundled);
  EXPECT_EQ(rival->timeMs, bundled->timeMs) << "the run of the opponent's skill";
  race.engine.Step(1.0 / 60.0);
  const std::string first = RaceRecords::_instance->FirstPlaceText();
  // A tie goes to the player, since the comparison includes equal times. Otherwise the line names
  // the opponent and adds its time.
  EXPECT_EQ(first, RaceRecords::_instance->result()->timeMs <= rival->timeMs
                       ? "YOU FINISHED FIRST"
                       : lobby->name + " FINISHED FIRST (" + game::RaceTime::Text(rival->timeMs) + ")");
}

}  // namespace
