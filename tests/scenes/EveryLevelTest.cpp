/*
 * Rides one full race per pair of level and bike, then reads the outcome and result line from the
 * race monitor. The pair goes in through the app options and must come back in the text of that
 * line.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "race/RaceMonitor.h"
#include "scenes/InGameScene.h"
#include "scenes/RaceSceneFixture.h"

namespace {

using game::RaceMonitor;

// Every level on every bike, ridden by the built-in rider: a tuning change that makes a level
// impossible for a bike fails here.
class EveryLevel : public ::testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(EveryLevel, TheAutopilotFinishes) {
  const auto [level, bike] = GetParam();
  scenetest::RaceSceneFixture race;
  platform::AppOptions options;
  options.level = level;
  options.bike = bike;
  options.autoplay = true;
  race.Load(options);
  // At 60 steps a second this is 14400 frames, the 240 s named in the failure message.
  race.RunRace(60 * 240);
  ASSERT_TRUE(RaceMonitor::_instance);
  const RaceMonitor& monitor = *RaceMonitor::_instance;
  EXPECT_EQ(monitor.outcome(), RaceMonitor::Outcome::complete)
      << "level " << level << " bike " << bike << ": "
      << (monitor.resultLine().empty() ? "no finish in 240 s" : monitor.resultLine());
  const std::string expected =
      "race: level " + std::to_string(level) + " bike " + std::to_string(bike) + " complete in";
  // Searching backwards from position 0 can match only at the start, so this is a prefix test that
  // leaves the time open.
  EXPECT_EQ(monitor.resultLine().rfind(expected, 0), 0u) << monitor.resultLine();
}

// Range leaves out its end value, so the bikes run from 1 to 5 and the + 1 keeps the last level
// in.
INSTANTIATE_TEST_SUITE_P(AllBikes, EveryLevel,
                         ::testing::Combine(::testing::Range(1, game::InGameScene::kLevelCount + 1),
                                            ::testing::Range(1, 6)),
                         [](const auto& info) {
                           return "Level" + std::to_string(std::get<0>(info.param)) + "Bike" +
                                  std::to_string(std::get<1>(info.param));
                         });

}  // namespace
