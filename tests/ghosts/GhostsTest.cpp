/*
 * Checks best times, ghost files, pose playback and the ghost command-line options without loading
 * a scene. MakeRun supplies artificial rides that are encoded, decoded, saved or deliberately
 * damaged. Best times go through the current preference store, which is closed and reopened on the
 * same file to imitate a restart. Decoding hands back either a run or nothing along with a problem
 * text, and the tests for damaged data lean on that.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "ghosts/BestTimes.h"
#include "ghosts/GhostRun.h"
#include "platform/app/AppOptions.h"
#include "platform/core/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/TempFolder.h"

namespace {

using game::BestTimes;
using game::GhostFile;
using game::GhostPose;
using game::GhostRun;
using platform::PreferenceStore;
using testing_support::TempFolder;

// A run shaped like a real one: accelerating forward over bumps, a flip in the middle.
GhostRun MakeRun(int level, std::size_t steps) {
  // One pose per 0.02 s, hence 20 ms a step: 3000 steps make 60'000 ms. The flip turns a full 360
  // degrees between t = 4 and t = 5, passing 180 at 4.5, so a run of 200 steps or fewer ends
  // before it.
  GhostRun run;
  run.level = level;
  run.bike = 3;
  run.timeMs = static_cast<int>(steps) * 20;
  for (std::size_t i = 0; i < steps; ++i) {
    const float t = static_cast<float>(i) * 0.02f;
    run.poses.push_back({1.5f * t * t + 3.0f * t, 1.2f + std::sin(t * 2.0f) * 0.8f,
                         t > 4.0f && t < 5.0f ? (t - 4.0f) * 360.0f : std::sin(t) * 12.0f});
  }
  return run;
}

TEST(BestTimes, KeptAcrossARestartAndReplacedOnlyByAFasterFinish) {
  struct Case {
    const char* what;
    // Empty means that nothing was stored before, and the same value is expected back as
    // previousMs.
    std::optional<int> kept;  // before the finish
    int finishMs;
    bool isNewBest;
    int keptAfter;
  };
  // Only a strictly shorter time replaces the stored one; the equal row fixes that a tie is no new
  // best.
  const Case cases[] = {
      {"first", std::nullopt, 52'340, true, 52'340},
      {"slower", 50'000, 50'010, false, 50'000},
      {"equal", 50'000, 50'000, false, 50'000},
      {"faster", 50'000, 48'750, true, 48'750},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    const std::string db = folder.File("preferences.db");
    if (c.kept) {
      // The earlier time is written straight under its key, so the case does not depend on Submit
      // to set itself up. Closing the store then makes the reopened file the source of the value.
      PreferenceStore::OpenFile(db).SetInt(BestTimes::KeyOf(4, 2), *c.kept);
      PreferenceStore::CloseCurrent();
    }
    PreferenceStore::OpenFile(db);
    const BestTimes::Result result = BestTimes::Submit(4, 2, c.finishMs);
    EXPECT_EQ(result.isNewBest, c.isNewBest) << c.what;
    EXPECT_EQ(result.previousMs, c.kept) << c.what;
    PreferenceStore::CloseCurrent();  // the restart

    PreferenceStore::OpenFile(db);
    EXPECT_EQ(BestTimes::Get(4, 2), c.keptAfter) << c.what;
    EXPECT_EQ(BestTimes::Get(4, 1), std::nullopt) << c.what << ": each bike has its own";
    EXPECT_EQ(BestTimes::Get(5, 2), std::nullopt) << c.what << ": each level has its own";
    PreferenceStore::CloseCurrent();
  }
}

TEST(BestTimes, ALevelCardShowsTheBestOverEveryBikeAndIgnoresDamage) {
  auto& store = PreferenceStore::OpenInMemory();
  EXPECT_EQ(BestTimes::BestOfLevel(2, 5), std::nullopt);
  store.SetInt(BestTimes::KeyOf(2, 1), 61'000);
  store.SetInt(BestTimes::KeyOf(2, 4), 58'500);
  store.SetInt(BestTimes::KeyOf(2, 5), -3);         // no time
  store.SetString(BestTimes::KeyOf(2, 3), "fast");  // another type: none
  // Two usable times remain, 61'000 and 58'500, and the smaller wins. Had -3 been taken as a time,
  // it would have been the smallest.
  EXPECT_EQ(BestTimes::BestOfLevel(2, 5), 58'500);
  // 70'000 is slower than the level's 58'500 but still a new best, because Submit compares within
  // one bike and this bike holds only the damaged value.
  EXPECT_TRUE(BestTimes::Submit(2, 5, 70'000).isNewBest) << "a damaged value is no best to beat";
  PreferenceStore::CloseCurrent();
}

TEST(GhostFile, ARunComesBackAsRecordedWithinItsQuantisationAndIsCompact) {
  const GhostRun run = MakeRun(7, 3000);  // a minute at 50 steps a second
  const std::string bytes = GhostFile::Encode(run);
  // The limit comes to 4 bytes a pose for 3000 poses, against 12 for three plain floats.
  EXPECT_LT(bytes.size(), 12'000u) << "a few KB per minute";
  std::string problem;
  const std::optional<GhostRun> back = GhostFile::Decode(bytes, 7, problem);
  ASSERT_TRUE(back) << problem;
  EXPECT_EQ(back->level, 7);
  EXPECT_EQ(back->bike, 3);
  EXPECT_EQ(back->timeMs, run.timeMs);
  EXPECT_EQ(back->stepUs, run.stepUs);
  ASSERT_EQ(back->poses.size(), run.poses.size());
  for (std::size_t i = 0; i < run.poses.size(); ++i) {
    // The tolerance is the same for the last pose as for the first, so rounding errors must not
    // add up along the run.
    ASSERT_NEAR(back->poses[i].x, run.poses[i].x, 0.0006f) << i;
    ASSERT_NEAR(back->poses[i].y, run.poses[i].y, 0.0006f) << i;
    ASSERT_NEAR(back->poses[i].angleDeg, run.poses[i].angleDeg, 0.006f) << i;
  }
  // A run that is loaded and saved again therefore does not drift any further from the recording.
  EXPECT_EQ(GhostFile::Encode(*back), bytes) << "quantised values encode to the same bytes";
}

TEST(GhostRun, PlaysTheRecordedPosesAtTheRecordedStepsAndInterpolatesBetween) {
  GhostRun run;
  // Angles run on past 360 instead of wrapping. Halfway from 350 to 370 is 360; with 370 stored as
  // 10, the same blend would give 180 and spin the bike the wrong way.
  run.poses = {{0.0f, 1.0f, 350.0f}, {0.4f, 1.2f, 370.0f}, {0.9f, 1.0f, 380.0f}};
  for (std::size_t i = 0; i < run.poses.size(); ++i) {
    const GhostPose at = run.PoseAt(static_cast<std::int64_t>(i) * run.stepUs);
    EXPECT_FLOAT_EQ(at.x, run.poses[i].x) << i;
    EXPECT_FLOAT_EQ(at.y, run.poses[i].y) << i;
    EXPECT_FLOAT_EQ(at.angleDeg, run.poses[i].angleDeg) << i;
  }
  const GhostPose half = run.PoseAt(run.stepUs / 2);
  EXPECT_FLOAT_EQ(half.x, 0.2f);
  EXPECT_FLOAT_EQ(half.y, 1.1f);
  EXPECT_FLOAT_EQ(half.angleDeg, 360.0f);
  EXPECT_FLOAT_EQ(run.PoseAt(-5).x, 0.0f) << "waits at the start";
  EXPECT_FLOAT_EQ(run.PoseAt(run.stepUs * 50).x, 0.9f) << "stays at the end";
  // A run without poses still answers, with x at zero, so there is no first pose to rely on.
  EXPECT_FLOAT_EQ(GhostRun().PoseAt(1000).x, 0.0f);
}

TEST(GhostFile, RefusesARunOfAnotherLevelOrFormatVersion) {
  const std::string bytes = GhostFile::Encode(MakeRun(3, 100));
  std::string problem;
  EXPECT_FALSE(GhostFile::Decode(bytes, 4, problem));
  // The problem names the level found in the file, not the one asked for.
  EXPECT_NE(problem.find("level 3"), std::string::npos) << problem;
  std::string newer = bytes;
  // Byte 4 of the header holds the format version. The checksum no longer fits after this change,
  // yet the problem must speak of the version, so the version has to be judged before the
  // checksum.
  newer[4] = 2;
  EXPECT_FALSE(GhostFile::Decode(newer, 3, problem));
  EXPECT_NE(problem.find("version 2"), std::string::npos) << problem;
  EXPECT_TRUE(GhostFile::Decode(bytes, 0, problem)) << "level 0 takes any level";
}

TEST(GhostFile, TruncatedBitFlippedOversizedAndRandomFilesAreNeverTrusted) {
  const std::string bytes = GhostFile::Encode(MakeRun(2, 150));
  std::string problem;
  // Every shorter length is tried, from the empty file to one byte missing.
  for (std::size_t length = 0; length < bytes.size(); ++length) {
    ASSERT_FALSE(GhostFile::Decode(std::string_view(bytes).substr(0, length), 2, problem)) << length;
  }
  for (std::size_t bit = 0; bit < bytes.size() * 8; ++bit) {
    std::string flipped = bytes;
    // Bit 11, for example, is in byte 1 under the mask 1 << 3. The loop covers header, checksum
    // and payload alike.
    flipped[bit / 8] = static_cast<char>(flipped[bit / 8] ^ (1 << (bit % 8)));
    ASSERT_FALSE(GhostFile::Decode(flipped, 2, problem)) << "bit " << bit;
  }
  EXPECT_FALSE(GhostFile::Decode(bytes + std::string(1, '\0'), 2, problem)) << "a byte past the end";
  EXPECT_FALSE(GhostFile::Decode(std::string(GhostFile::kMaxBytes + 1, 'Z'), 2, problem));

  // Random bodies under a valid header and checksum: the checksum cannot save a payload that
  // lies about its poses, so the decoder itself must hold.
  std::mt19937 random(14);
  for (int round = 0; round < 2000; ++round) {
    GhostRun run = MakeRun(2, 1 + static_cast<std::size_t>(random() % 40));
    std::string good = GhostFile::Encode(run);
    // The body is as long as the real payload or up to 8 bytes longer, so its length alone does
    // not always give it away.
    std::string payload(good.size() - GhostFile::kHeaderSize + random() % 9, '\0');
    for (char& c : payload) c = static_cast<char>(random());
    // Rewrite the payload size and checksum for the random body, as a hostile writer would.
    std::string header = good.substr(0, GhostFile::kHeaderSize);
    const auto size = static_cast<std::uint32_t>(payload.size());
    // The size goes into bytes 24 to 27, lowest byte first: 300 becomes 44, 1, 0, 0.
    for (int k = 0; k < 4; ++k) header[24 + k] = static_cast<char>(size >> (8 * k));
    // This is 32-bit FNV-1a, and the overflow of the unsigned product is part of it. It covers the
    // first 28 header bytes and then the payload, leaving out bytes 28 to 31, where the hash
    // itself is stored.
    std::uint32_t hash = 2166136261u;
    for (std::string_view part : {std::string_view(header).substr(0, 28), std::string_view(payload)}) {
      // The cast to unsigned char matters where char is signed: a byte of 0x80 or more would
      // otherwise be sign-extended and flip the upper bits of the hash as well.
      for (char c : part) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    for (int k = 0; k < 4; ++k) header[28 + k] = static_cast<char>(hash >> (8 * k));
    const std::optional<GhostRun> decoded = GhostFile::Decode(header + payload, 2, problem);
    // Random bytes may happen to decode, so neither answer is a failure.
    if (decoded) {
      // Whatever survives is bounded: the promised poses, nothing out of range.
      ASSERT_EQ(decoded->poses.size(), run.poses.size());
      // A NaN fails this check too, since it compares false with any limit.
      for (const GhostPose& pose : decoded->poses) ASSERT_LE(std::abs(pose.x), 1.0e6f);
    }
  }
}

TEST(GhostFile, ADamagedFileInTheDataFolderIsIgnoredWithAWarning) {
  TempFolder folder;
  platform::DataFolder::SetOverride(folder.path);
  platform::LogCapture log;
  ASSERT_TRUE(GhostFile::Save(MakeRun(5, 60)));
  // The intact file has to load first; otherwise the refusal below would not show that the damage
  // caused it.
  ASSERT_TRUE(GhostFile::Load(5));
  TempFolder::Write(folder.File(GhostFile::FileNameOf(5)), "ZBGH not really a run");
  EXPECT_FALSE(GhostFile::Load(5));
  EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "ghost_level_05.zbg"));
  EXPECT_FALSE(GhostFile::Load(6)) << "none saved";
  platform::DataFolder::SetOverride("");
}

TEST(GhostOptions, GhostAndRiderPaceParseOrNameTheProblem) {
  struct Case {
    std::vector<const char*> args;
    bool ok;
    bool ghost;
    double pace;
  };
  // Both spellings are covered, a separate value and one after an equals sign. In the refused
  // rows, ghost and pace are placeholders, because the loop moves on before comparing them.
  const Case cases[] = {
      {{"zb"}, true, true, 1.0},
      {{"zb", "--ghost", "off"}, true, false, 1.0},
      {{"zb", "--ghost=on"}, true, true, 1.0},
      {{"zb", "--ghost", "maybe"}, false, true, 1.0},
      {{"zb", "--rider-pace", "0.8"}, true, true, 0.8},
      {{"zb", "--rider-pace", "0.4"}, false, true, 1.0},
      {{"zb", "--rider-pace", "1.2"}, false, true, 1.0},
  };
  for (const Case& c : cases) {
    // Fresh options for each case, so a value parsed in one row cannot pass for the default in the
    // next.
    platform::AppOptions options;
    std::string error;
    const bool ok = platform::ParseCommandLine(static_cast<int>(c.args.size()), c.args.data(), options, error);
    EXPECT_EQ(ok, c.ok) << c.args.back() << ": " << error;
    if (!ok) {
      EXPECT_FALSE(error.empty());
      continue;
    }
    EXPECT_EQ(options.ghost, c.ghost) << c.args.back();
    EXPECT_DOUBLE_EQ(options.riderPace, c.pace) << c.args.back();
  }
}

}  // namespace
