#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "RaceSetup.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/RenderContext.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/SoftwareRasterizer.h"
#include "scenes/RenderDemo.h"

namespace {

// The render demo scene (sky, parallax hills, track, bike, sprite, world text, particles, UI with
// labels and buttons) plus a long terrain and a snowfall, drawn at 1280x720 with SDL's software
// renderer: the cost of one busy frame of the game.
void BM_BusyFrameSoftware(benchmark::State& state) {
  platform::Log::SetEchoToStderr(false);
  platform::Engine engine;
  platform::RenderSystem::Of(engine).OpenHeadless(1280, 720);
  engine.RegisterScene("Busy", 0, [](platform::Engine& e) {
    game::BuildRenderDemo(e);
    // 2 km of track ahead and behind: culled pieces must cost next to nothing.
    for (int piece = -20; piece < 20; ++piece) {
      auto ground = e.CreateGameObject("Piece");
      ground->transform().SetPosition({static_cast<float>(piece) * 50.0f, -6.0f, 2.0f});
      auto shapes = ground->AddComponent<platform::ShapeRenderer>();
      std::vector<glm::vec2> outline;
      for (int i = 0; i <= 100; ++i) {
        outline.push_back({static_cast<float>(i) * 0.5f, 0.4f * static_cast<float>((i * 7919) % 5)});
      }
      outline.push_back({50.0f, -6.0f});
      outline.push_back({0.0f, -6.0f});
      shapes->AddPolygon(outline, platform::Color::FromRgb(0x4A3426));
      shapes->sortingOrder = -1;
    }
    if (platform::GameObject* camera = e.Find("MainCamera")) {
      auto snow = e.CreateGameObject("Snow", camera);
      snow->transform().SetLocalPosition({0.0f, 10.0f, 16.0f});
      snow->AddComponent<platform::ParticleEffect>(platform::ParticleKind::Snow);
    }
  });
  engine.LoadScene(0);
  engine.ApplyPendingSceneLoad();
  engine.StepFrames(30);  // glyphs rendered, particles flowing
  for (auto _ : state) {
    engine.Step(1.0 / 60.0);
  }
  state.counters["triangles"] = static_cast<double>(platform::RenderSystem::Of(engine).lastTriangleCount());
  state.counters["batches"] = static_cast<double>(platform::RenderSystem::Of(engine).lastBatchCount());
}
BENCHMARK(BM_BusyFrameSoftware)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The rasterizer alone: one frame of the race on level 1, ten seconds in, drawn again and again
// from its triangles at 1280x720 (no scene update, no tessellation), so that a change to the
// span kernels shows without the noise of the rest of the frame. Argument: the rasterizer's
// threads (0: as many as it picks for this machine, 1: the calling thread alone).
void BM_RaceFrameRasterOnly(benchmark::State& state) {
  platform::Log::SetEchoToStderr(false);
  platform::Engine engine;
  platform::RenderSystem::Of(engine).OpenHeadless(1280, 720);
  bench::LoadRace(engine);
  engine.StepFrames(60 * 10);
  const platform::RenderContext& frame = platform::RenderSystem::Of(engine).lastFrame();
  platform::SoftwareRasterizer rasterizer(static_cast<int>(state.range(0)));
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_RGB888);
  for (auto _ : state) {
    rasterizer.Draw(frame, surface);
  }
  SDL_FreeSurface(surface);
  state.counters["triangles"] = static_cast<double>(frame.triangleCount());
  state.counters["threads"] = rasterizer.threadCount();
}
BENCHMARK(BM_RaceFrameRasterOnly)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(500)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
