/*
 * Times Engine::Step on a scene of 100 or 1000 objects, each carrying a component whose only work
 * is one addition per update.
 */
#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace {

class Spinner : public platform::Component {
 public:
  float angleDeg = 0.0f;

 protected:
  void Update() override { angleDeg += 1.0f; }
};

// Frame-loop overhead of a scene of plain objects with one updating component each.
void BM_EngineFrame(benchmark::State& state) {
  platform::Log::SetEchoToStderr(false);
  platform::Engine engine;
  engine.RegisterScene("Objects", 0, [&](platform::Engine& e) {
    for (int i = 0; i < state.range(0); ++i) {
      e.CreateGameObject("o")->AddComponent<Spinner>();
    }
  });
  engine.LoadScene(0);
  // The scene is built here, ahead of the timed loop, so its construction does not count towards
  // the frame time.
  engine.ApplyPendingSceneLoad();
  for (auto _ : state) {
    engine.Step(1.0 / 60.0);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EngineFrame)->Arg(100)->Arg(1000);

}  // namespace
