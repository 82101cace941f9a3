#include <benchmark/benchmark.h>

#include "game/Game.h"
#include "platform/app/AppOptions.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/EventSystem.h"
#include "scenes/InGameScene.h"
#include "scenes/LoadingScene.h"
#include "scenes/MainMenuScene.h"

namespace {

// The main menu at rest at 1280x720: once its pages have landed, 600 frames go by with nothing
// touched. "drawn" counts the frames that were drawn of those 600: a screen that does not change
// should cost next to nothing.
void BM_MenuAtRest(benchmark::State& state) {
  platform::Log::SetEchoToStderr(false);
  game::ResetStatics();
  platform::PreferenceStore::OpenInMemory();
  platform::AppOptions::SetCurrent(platform::AppOptions());
  std::uint64_t drawn = 0;
  int frames = 0;
  {
    platform::Engine engine;
    platform::RenderSystem& render = platform::RenderSystem::Of(engine);
    render.OpenHeadless(1280, 720);
    platform::InputSystem::Of(engine);
    platform::EventSystem::Of(engine);
    game::MainMenuScene::Register(engine, 1);
    engine.RegisterScene("InGame", 2, [](platform::Engine&) {});
    game::LoadingScene::BuildSurvivor(engine);
    engine.LoadScene(game::MainMenuScene::kName);
    engine.ApplyPendingSceneLoad();
    engine.StepFrames(60 * 5);  // every page's entrance over
    for (auto _ : state) {
      const std::uint64_t before = render.drawnFrameCount();
      engine.StepFrames(600);
      drawn += render.drawnFrameCount() - before;
      frames += 600;
    }
  }
  game::ResetStatics();
  platform::PreferenceStore::CloseCurrent();
  state.counters["drawn"] = static_cast<double>(drawn) / static_cast<double>(state.iterations());
  state.counters["us_per_frame"] =
      benchmark::Counter(static_cast<double>(frames) * 1e-6, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MenuAtRest)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
