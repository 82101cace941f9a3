#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

#include <cmath>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "RaceSetup.h"
#include "content/levels/LevelFile.h"
#include "ghosts/RaceRecords.h"
#include "lobby/OnlinePlayerDetails.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Texture.h"
#include "platform/storage/Resources.h"
#include "race/BikeController.h"
#include "race/GameManager.h"
#include "race/RaceMonitor.h"

namespace {

// One race of level 1, undrawn, from the scene's load to the finish; false when it did not finish.
bool RaceOnce(bench::Ghosts ghosts, double& cpuS, double& simulatedS, benchmark::State& state) {
  bench::ScratchData data;
  const std::clock_t start = std::clock();
  platform::Engine engine;
  bench::LoadRace(engine, ghosts);
  if (ghosts != bench::Ghosts::none && !game::RaceRecords::_instance->playerGhost()) {
    state.SkipWithError("no ghost on the track");
  }
  int frames = 0;
  while (frames < 60 * 240 && game::RaceMonitor::_instance->outcome() == game::RaceMonitor::Outcome::pending) {
    engine.Step(1.0 / 60.0);
    ++frames;
  }
  cpuS += static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
  simulatedS += platform::Clock::ToSeconds(engine.clock().gameUs);
  return game::RaceMonitor::_instance->outcome() == game::RaceMonitor::Outcome::complete;
}

// The first race of a run also synthesises the game's sounds, and the first lobby to connect
// decodes its pictures, once per process: not part of what a race costs. Whether a lobby connects
// before the countdown hides it depends on a random delay, so the warm-up steps past the
// countdown and then makes sure of the decode itself.
void WarmUpRaces() {
  bench::ScratchData data;
  platform::Engine warmUp;
  bench::LoadRace(warmUp);
  warmUp.StepFrames(60 * game::OnlinePlayerDetails::kMaxDelayS);
  platform::Texture::LoadPictures(game::OnlinePlayerDetails::kPictureSet);
}

// A whole race of level 1 with nothing drawn: simulated seconds per CPU second, the scene's
// build included (after one warm-up race that makes the sounds and decodes the lobby's pictures).
// Argument 1: with the player's ghost and a rival (both recorded runs).
void BM_WholeRaceLevel1(benchmark::State& state) {
  const auto ghosts = state.range(0) != 0 ? bench::Ghosts::ghostAndRival : bench::Ghosts::none;
  platform::Log::SetEchoToStderr(false);
  double simulatedS = 0.0;
  double cpuS = 0.0;
  WarmUpRaces();
  // The same draws (lobby delays, rider poses) in every run, so that two builds race the same races.
  platform::Random::Seed(1);
  for (auto _ : state) {
    if (!RaceOnce(ghosts, cpuS, simulatedS, state)) {
      state.SkipWithError("the race did not finish");
    }
  }
  state.counters["simulated_s_per_cpu_s"] = simulatedS / cpuS;
  state.counters["simulated_s"] = simulatedS / static_cast<double>(state.iterations());
}
BENCHMARK(BM_WholeRaceLevel1)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

// Level 1 with its track pieces ten times over (ten crates along 5 km), written into a copy of
// the assets; without crates, the same track with the crates left out.
std::string LongLevel1(bool withCrates) {
  std::ifstream in(platform::Resources::AssetPath("levels/01.xml"));
  std::stringstream original;
  original << in.rdbuf();
  std::string head, pieces, tail, line;
  bool inTrack = false;
  while (std::getline(original, line)) {
    if (line.find("</track>") != std::string::npos) inTrack = false;
    if (!inTrack) {
      (pieces.empty() ? head : tail) += line + "\n";
    } else if (line.find("<finish") != std::string::npos) {
      tail = line + "\n    <flat length=\"60\"/>\n" + tail;  // once, at the end
    } else if (withCrates || line.find("<crate") == std::string::npos) {
      pieces += line + "\n";
    }
    if (line.find("<track") != std::string::npos) inTrack = true;
  }
  std::string track;
  for (int i = 0; i < 10; ++i) track += pieces;
  return head + track + tail;
}

// A race of the long level 1, undrawn, in CPU milliseconds per simulated second, with its ten
// crates and without: knocked crates that come to rest must not keep costing. Counters:
// ms_per_sim_s for each and their ratio.
void BM_LongLevelCrates(benchmark::State& state) {
  platform::Log::SetEchoToStderr(false);
  const std::filesystem::path assets = std::filesystem::temp_directory_path() / "zb-bench-long-level";
  std::error_code ec;
  std::filesystem::remove_all(assets, ec);
  std::filesystem::copy(platform::Resources::Root(), assets, std::filesystem::copy_options::recursive, ec);
  if (ec) {
    state.SkipWithError("the assets could not be copied");
    return;
  }
  double msPerSimS[2] = {0.0, 0.0};  // without, with
  int finished = 0;
  for (auto _ : state) {
    for (int withCrates = 0; withCrates < 2; ++withCrates) {
      const std::string level = LongLevel1(withCrates != 0);
      std::string error;
      if (!game::LevelFile::Parse(level, "long level 1", error)) {
        state.SkipWithError(error.c_str());
        return;
      }
      std::ofstream(assets / "levels" / "01.xml") << level;
      platform::Resources::SetRootOverride(assets.string() + "/");
      platform::Random::Seed(1);
      bench::ScratchData data;
      const std::clock_t start = std::clock();
      {
        platform::Engine engine;
        bench::LoadRace(engine);
        int frames = 0;
        while (frames < 60 * 1200 && game::RaceMonitor::_instance->outcome() == game::RaceMonitor::Outcome::pending) {
          engine.Step(1.0 / 60.0);
          ++frames;
        }
        finished += game::RaceMonitor::_instance->outcome() == game::RaceMonitor::Outcome::complete ? 1 : 0;
        const double cpuMs = 1000.0 * static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
        msPerSimS[withCrates] += cpuMs / platform::Clock::ToSeconds(engine.clock().gameUs);
      }
      platform::Resources::SetRootOverride("");
    }
  }
  std::filesystem::remove_all(assets, ec);
  if (finished != 2 * static_cast<int>(state.iterations())) {
    state.SkipWithError("a race of the long level did not finish");
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["ms_per_sim_s_crates"] = msPerSimS[1] / n;
  state.counters["ms_per_sim_s_no_crates"] = msPerSimS[0] / n;
  state.counters["crates_over_none"] = msPerSimS[1] / msPerSimS[0];
}
BENCHMARK(BM_LongLevelCrates)->Unit(benchmark::kMillisecond)->Iterations(3);

// The yardstick of BM_WholeRaceLevel1: the Box2D world of the same race (level 1's ground, bike
// 1 and its rider), made by the race scene and stepped to the moment the bike is let go, then
// stepped by Box2D alone, with nothing of ours around it, for as long as the race takes (27.4
// simulated seconds), the chassis pushed along its axis up to the bike's top speed as the
// throttle does. The race's simulated seconds per CPU second over this one's is the share of a
// race that is physics: what the engine and the game add is the rest. Each iteration races the
// whole race too (as BM_WholeRaceLevel1/0 does), so race_over_bare is that ratio in one run.
void BM_BareBox2dBike(benchmark::State& state) {
  platform::Log::SetEchoToStderr(false);
  constexpr float kStepS = 0.02f;
  constexpr int kSteps = 1372;  // 27.44 s, the race's length
  double cpuS = 0.0;
  double raceCpuS = 0.0;
  double raceSimulatedS = 0.0;
  WarmUpRaces();
  platform::Random::Seed(1);
  for (auto _ : state) {
    if (!RaceOnce(bench::Ghosts::none, raceCpuS, raceSimulatedS, state)) {
      state.SkipWithError("the race did not finish");
    }
    bench::ScratchData data;
    platform::Engine engine;
    bench::LoadRace(engine);
    for (int frames = 0; frames < 60 * 20; ++frames) {
      platform::Ref<game::BikeController> bike = engine.FindObjectOfType<game::BikeController>();
      if (bike && bike->enableControlls) break;
      engine.Step(1.0 / 60.0);
    }
    platform::PhysicsSystem& physics = platform::PhysicsSystem::Of(engine);
    b2World& world = physics.box2dWorldForBench();
    b2Body* chassis = nullptr;
    for (b2Body* body = world.GetBodyList(); body != nullptr; body = body->GetNext()) {
      if (body->GetType() == b2_dynamicBody && (chassis == nullptr || body->GetMass() > chassis->GetMass())) {
        chassis = body;
      }
    }
    if (chassis == nullptr) {
      state.SkipWithError("no bike in the world");
      break;
    }
    const int velocityIterations = physics.velocityIterationCount();
    const int positionIterations = physics.positionIterationCount();
    const std::clock_t start = std::clock();
    for (int i = 0; i < kSteps; ++i) {
      const float angle = chassis->GetAngle();
      if (chassis->GetLinearVelocity().x < game::BikeController::kMaxForwardSpeed) {
        chassis->ApplyForceToCenter(chassis->GetMass() * 8.0f * b2Vec2(std::cos(angle), std::sin(angle)), true);
      }
      world.Step(kStepS, velocityIterations, positionIterations);
    }
    cpuS += static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
    benchmark::DoNotOptimize(chassis->GetPosition());
  }
  const double bare = static_cast<double>(state.iterations()) * kSteps * static_cast<double>(kStepS) / cpuS;
  state.counters["simulated_s_per_cpu_s"] = bare;
  state.counters["race_simulated_s_per_cpu_s"] = raceSimulatedS / raceCpuS;
  state.counters["race_over_bare"] = raceSimulatedS / raceCpuS / bare;
}
BENCHMARK(BM_BareBox2dBike)->Unit(benchmark::kMillisecond)->Iterations(5);

// One frame of the race at 1280x720 drawn by the software renderer, mid-race on level 1.
// Argument 1: with the player's ghost and a rival on the screen.
void BM_RenderedRaceFrame(benchmark::State& state) {
  platform::Log::SetEchoToStderr(false);
  bench::ScratchData data;
  platform::Engine engine;
  platform::RenderSystem::Of(engine).OpenHeadless(1280, 720);
  bench::LoadRace(engine, state.range(0) != 0 ? bench::Ghosts::ghostAndRival : bench::Ghosts::none);
  // Past the intro and the countdown; the measured frames (3 x 300) all fall before the finish,
  // which comes after about 27 s.
  engine.StepFrames(60 * 10);
  for (auto _ : state) {
    engine.Step(1.0 / 60.0);
  }
  state.counters["triangles"] = static_cast<double>(platform::RenderSystem::Of(engine).lastTriangleCount());
}
BENCHMARK(BM_RenderedRaceFrame)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace
