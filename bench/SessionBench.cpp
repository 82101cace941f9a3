#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "RaceSetup.h"
#include "content/bikes/BikeDesigns.h"
#include "game/Game.h"
#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "scenes/InGameScene.h"

namespace {

constexpr int kRaces = 300;
constexpr int kWindow = 100;  // races compared at the start and at the end of the session
constexpr int kSampleEveryFrames = 30;

double ResidentMb() {
  long pages = 0;
  long resident = 0;
  if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(statm);
  }
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// What the session records: per race, its processor time (from its scene load to the next race's,
// the trip through the menu included; steadier than the wall clock on a busy machine) and the
// highest resident memory seen meanwhile.
struct SessionRecord {
  std::vector<double> raceS;
  std::vector<double> peakMb;
  std::clock_t raceStart = 0;
  std::size_t destroyedKept = 0;  // destroyed objects still in memory at the last race's load

  void Sample() {
    if (!peakMb.empty()) peakMb.back() = std::max(peakMb.back(), ResidentMb());
  }
  void RaceLoaded(std::size_t destroyedObjects) {
    const std::clock_t now = std::clock();
    EndRace(now);
    raceStart = now;
    peakMb.push_back(ResidentMb());
    destroyedKept = destroyedObjects;
  }
  void EndRace(std::clock_t now) {
    if (raceS.size() < peakMb.size()) raceS.push_back(static_cast<double>(now - raceStart) / CLOCKS_PER_SEC);
  }
};
SessionRecord* record = nullptr;

class SessionSampler : public platform::EngineSystem {
 public:
  void EndFrame() override {
    if (++frames % kSampleEveryFrames == 0) record->Sample();
  }

 private:
  long frames = 0;
};

void RegisterSampledContent(platform::Engine& engine) {
  game::RegisterContent(engine);
  engine.AddSystem(std::make_unique<SessionSampler>());
  engine.AddSceneLoadedHandler([&engine](const std::string& name, int) {
    if (name == game::InGameScene::kName) record->RaceLoaded(engine.destroyedObjectCount());
  });
}

// The median: the first race of a process also makes the game's sounds, which says nothing about
// the races after it.
double Median(const std::vector<double>& values, std::size_t from, std::size_t to) {
  std::vector<double> window(values.begin() + static_cast<std::ptrdiff_t>(from),
                             values.begin() + static_cast<std::ptrdiff_t>(to));
  std::nth_element(window.begin(), window.begin() + static_cast<std::ptrdiff_t>(window.size() / 2), window.end());
  return window[window.size() / 2];
}

double Peak(const std::vector<double>& values, std::size_t from, std::size_t to) {
  return *std::max_element(values.begin() + static_cast<std::ptrdiff_t>(from),
                           values.begin() + static_cast<std::ptrdiff_t>(to));
}

// A whole --headless --autoplay session of 300 races from the menu, in one process and one
// engine, as a player who keeps playing would run it: memory and time per race must not grow.
// Targets: the last 100 races peak within 10 MB of the first 100, and run as fast.
void BM_AutoplaySession300Races(benchmark::State& state) {
  platform::Log::SetEchoToStderr(false);
  for (auto _ : state) {
    bench::ScratchData data;
    SessionRecord session;
    record = &session;
    game::ResetStatics();
    platform::Random::Seed(1);
    const std::string races = std::to_string(kRaces);
    std::vector<std::string> args{"zarnic-bike", "--headless", "--autoplay", "--races", races, "--data-dir", data.path};
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    // Each race prints its result line: kept off the benchmark's report.
    std::fflush(stdout);
    const int savedStdout = dup(STDOUT_FILENO);
    const int devNull = open("/dev/null", O_WRONLY);
    dup2(devNull, STDOUT_FILENO);
    const platform::ContentCounts counts{game::InGameScene::kLevelCount, game::BikeDesigns::kCount};
    const int status =
        platform::RunApplication(static_cast<int>(argv.size()), argv.data(), RegisterSampledContent, counts);
    std::fflush(stdout);
    dup2(savedStdout, STDOUT_FILENO);
    close(devNull);
    close(savedStdout);
    session.EndRace(std::clock());
    record = nullptr;
    game::ResetStatics();
    platform::AppOptions::SetCurrent(platform::AppOptions{});
    if (status != 0 || session.raceS.size() != static_cast<std::size_t>(kRaces)) {
      state.SkipWithError("the session did not finish its races");
      break;
    }
    const std::size_t lastFrom = kRaces - kWindow;
    const double firstPeak = Peak(session.peakMb, 0, kWindow);
    const double lastPeak = Peak(session.peakMb, lastFrom, kRaces);
    const double firstMs = 1000.0 * Median(session.raceS, 0, kWindow);
    const double lastMs = 1000.0 * Median(session.raceS, lastFrom, kRaces);
    state.counters["first100_peak_rss_mb"] = firstPeak;
    state.counters["last100_peak_rss_mb"] = lastPeak;
    state.counters["first100_median_cpu_ms_per_race"] = firstMs;
    state.counters["last100_median_cpu_ms_per_race"] = lastMs;
    state.counters["destroyed_objects_kept"] = static_cast<double>(session.destroyedKept);
    const bool holds = lastPeak - firstPeak <= 10.0 && lastMs <= firstMs * 1.1;
    state.SetLabel(holds ? "holds its targets" : "OVER TARGET: memory or time grows with the races");
  }
}
BENCHMARK(BM_AutoplaySession300Races)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
