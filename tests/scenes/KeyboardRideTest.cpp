// Levels ridden with the keyboard as a player would: the throttle held, lean keys tapped at
// human timings (tenths of a second, never tuned to a frame), fed through the input script.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/input/InputSystem.h"
#include "platform/physics/Rigidbody2D.h"
#include "race/BikeController.h"
#include "race/GameManager.h"
#include "race/RaceMonitor.h"
#include "scenes/RaceSceneFixture.h"

namespace {

using game::RaceMonitor;

// A ride: one press per line, "<start s> <key> <hold s>", times from the scene's load.
// Converted to the input script's frames at 60 frames a second.
std::string ToScript(const std::string& ride, std::uint64_t firstFrame) {
  std::istringstream lines(ride);
  std::ostringstream script;
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    double startS = 0.0;
    std::string key;
    double holdS = 0.0;
    if (!(words >> startS >> key >> holdS)) continue;
    auto frame = [&](double s) { return firstFrame + static_cast<std::uint64_t>(std::lround(s * 60.0)); };
    script << frame(startS) << " key-down " << key << "\n" << frame(startS + holdS) << " key-up " << key << "\n";
  }
  return script.str();
}

struct Ride {
  int level;
  const char* keys;
};

// Space skips the flight at 1 s; the throttle goes down during the countdown and stays. Holding Up
// alone flies the Scout off a crest into the blade hung over it: a short brake before the crest
// (Up let go, Down held), learnt over a few tries as a player learns a level, keeps it low.
const Ride kRides[] = {
    {7,
     "1.0 Space 0.2\n"
     "3.0 Up 30.0\n"
     "33.0 Down 0.8\n"  // before the second bladed crest
     "33.8 Up 200\n"},
    {10,
     "1.0 Space 0.2\n"
     "3.0 Up 42.8\n"
     "45.8 Down 0.8\n"  // before the second bladed crest, after two wrecks on the way
     "46.6 Up 200\n"},
};

class KeyboardRide : public ::testing::TestWithParam<Ride> {};

TEST_P(KeyboardRide, ThrottleAndATimedBrakeFinishTheLevel) {
  const Ride& ride = GetParam();
  std::string keys = ride.keys;
  // ZB_RIDE=file tries another ride and prints where the bike went (for learning a level).
  const char* trial = std::getenv("ZB_RIDE");
  const bool isTrial = trial != nullptr;
  if (isTrial) {
    std::ifstream in(trial);
    std::stringstream text;
    text << in.rdbuf();
    keys = text.str();
  }
  scenetest::RaceSceneFixture race;
  platform::AppOptions options;
  options.level = ride.level;
  race.Load(options);
  std::string error;
  ASSERT_TRUE(platform::InputSystem::Of(race.engine).LoadScript(ToScript(keys, 1), error)) << error;
  int frame = 0;
  for (; frame < 60 * 180; ++frame) {
    race.engine.Step(1.0 / 60.0);
    const RaceMonitor* monitor = RaceMonitor::_instance.Get();
    if (isTrial && frame % 15 == 0 && game::BikeController::instance) {
      auto& bike = *game::BikeController::instance.Get();
      auto body = bike.GetComponent<platform::Rigidbody2D>();
      std::printf("t %5.2f x %7.1f y %6.1f a %7.1f v %5.1f %c%c thr %4.1f lean %4.1f%s\n", frame / 60.0,
                  body->position().x, body->position().y, std::fmod(body->rotation(), 360.0f), body->velocity().x,
                  bike.isBackGrounded() ? 'B' : '-', bike.isFrontGrounded() ? 'F' : '-', bike.vertical(),
                  bike._horizontal, bike.isBlasting() ? " WRECK" : "");
    }
    if (monitor != nullptr && monitor->outcome() != RaceMonitor::Outcome::pending) break;
  }
  ASSERT_TRUE(RaceMonitor::_instance);
  if (isTrial) std::printf("%s\n", RaceMonitor::_instance->resultLine().c_str());
  EXPECT_EQ(RaceMonitor::_instance->outcome(), RaceMonitor::Outcome::complete) << "level " << ride.level;
}

INSTANTIATE_TEST_SUITE_P(Levels, KeyboardRide, ::testing::ValuesIn(kRides),
                         [](const ::testing::TestParamInfo<Ride>& info) {
                           return "level" + std::to_string(info.param.level);
                         });

}  // namespace
