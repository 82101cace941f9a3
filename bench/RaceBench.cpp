#include <benchmark/benchmark.h>

#include <ctime>

#include "RaceSetup.h"
#include "ghosts/RaceRecords.h"
#include "lobby/OnlinePlayerDetails.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Texture.h"
#include "race/GameManager.h"
#include "race/RaceMonitor.h"

namespace {

// A whole race of level 1 with nothing drawn: simulated seconds per CPU second, the scene's
// build included (after one warm-up race that makes the sounds and decodes the lobby's pictures).
// Argument 1: with the player's ghost and a rival (both recorded runs).
void BM_WholeRaceLevel1(benchmark::State& state) {
  const auto ghosts = state.range(0) != 0 ? bench::Ghosts::ghostAndRival : bench::Ghosts::none;
  platform::Log::SetEchoToStderr(false);
  double simulatedS = 0.0;
  double cpuS = 0.0;
  {
    // The first race of a run also synthesises the game's sounds, and the first lobby to connect
    // decodes its pictures, once per process: not part of what a race costs. Whether a lobby
    // connects before the countdown hides it depends on a random delay, so the warm-up steps past
    // the countdown and then makes sure of the decode itself.
    bench::ScratchData data;
    platform::Engine warmUp;
    bench::LoadRace(warmUp);
    warmUp.StepFrames(60 * game::OnlinePlayerDetails::kMaxDelayS);
    platform::Texture::LoadPictures(game::OnlinePlayerDetails::kPictureSet);
  }
  // The same draws (lobby delays, rider poses) in every run, so that two builds race the same races.
  platform::Random::Seed(1);
  for (auto _ : state) {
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
    if (game::RaceMonitor::_instance->outcome() != game::RaceMonitor::Outcome::complete) {
      state.SkipWithError("the race did not finish");
    }
  }
  state.counters["simulated_s_per_cpu_s"] = simulatedS / cpuS;
  state.counters["simulated_s"] = simulatedS / static_cast<double>(state.iterations());
}
BENCHMARK(BM_WholeRaceLevel1)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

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
