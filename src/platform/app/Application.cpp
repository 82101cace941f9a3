#include "platform/app/Application.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/app/AppOptions.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/Settings.h"

namespace platform {
namespace {

constexpr double kDefaultFrameS = 1.0 / 60.0;
// A measured frame longer than this (a stall, a debugger stop) is stepped as this much.
constexpr double kMaxMeasuredFrameS = 0.25;

}  // namespace

int RunApplication(int argc, char** argv, ContentRegistration registerContent) {
  AppOptions options;
  std::string error;
  if (!ParseCommandLine(argc, argv, options, error)) {
    std::fprintf(stderr, "zarnic-bike: %s\n%s", error.c_str(), CommandLineUsage().c_str());
    return 2;
  }
  if (options.help) {
    std::fputs(CommandLineUsage().c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::printf("zarnic-bike %s\n", ZB_VERSION);
    return 0;
  }
  if (options.headless) {
    // Set before any SDL subsystem starts; an explicit choice in the environment wins.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
  }
  AppOptions::SetCurrent(options);
  DataFolder::SetOverride(options.dataDir);
  Settings settings;
  if (!Settings::LoadForApplication(options.settingsFile, options.overrides, settings)) {
    std::fprintf(stderr, "zarnic-bike: cannot read --settings '%s'\n%s", options.settingsFile.c_str(),
                 CommandLineUsage().c_str());
    return 2;
  }
  Settings::SetCurrent(settings);
  if (const std::string prefs = DataFolder::FilePath("preferences.db"); !prefs.empty()) {
    PreferenceStore::OpenFile(prefs);
  } else {
    Log::Error("preferences: no data folder; progress of this run will not be kept");
    PreferenceStore::OpenInMemory();
  }

  Engine engine;
  registerContent(engine);
  if (!options.scene.empty()) {
    if (!engine.HasScene(options.scene)) {
      std::fprintf(stderr, "zarnic-bike: no scene named '%s'\n%s", options.scene.c_str(),
                   CommandLineUsage().c_str());
      return 2;
    }
    engine.LoadScene(options.scene);
  } else {
    engine.LoadScene(0);
  }
  engine.ApplyPendingSceneLoad();

  // Headless runs without a fixed frame time still step 1/60 s: a measured time would make the
  // game clock crawl at the speed of an empty loop.
  const bool isMeasured = options.frameTime <= 0 && !options.headless;
  const double fixedFrameS = options.frameTime > 0 ? options.frameTime : kDefaultFrameS;
  using SteadyClock = std::chrono::steady_clock;
  auto last = SteadyClock::now();
  for (int n = 0; (options.frames < 0 || n < options.frames) && !engine.IsQuitRequested(); ++n) {
    double frameS = fixedFrameS;
    if (isMeasured) {
      // Paced to about 60 frames a second until the window's presentation paces us.
      std::this_thread::sleep_until(last + std::chrono::duration<double>(kDefaultFrameS));
      const auto now = SteadyClock::now();
      frameS = std::min(std::chrono::duration<double>(now - last).count(), kMaxMeasuredFrameS);
      last = now;
    }
    engine.Step(frameS);
  }
  PreferenceStore::CloseCurrent();
  return engine.ExitCode();
}

}  // namespace platform
