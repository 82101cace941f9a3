#include "platform/app/Application.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/app/AppOptions.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/Settings.h"
#include "platform/ui/EventSystem.h"

namespace platform {
namespace {

constexpr double kDefaultFrameS = 1.0 / 60.0;
// A measured frame longer than this (a stall, a debugger stop) is stepped as this much.
constexpr double kMaxMeasuredFrameS = 0.25;

// Where a desktop key puts its virtual touch: the control object seen through the camera that
// draws it (the highest camera whose layers include the control's).
std::optional<glm::vec2> ProjectControl(Engine& engine, const GameObject& control) {
  std::vector<Camera*> cameras;
  for (auto& camera : engine.FindObjectsOfType<Camera>()) {
    if (camera->enabled() && (camera->cullingMask & LayerBit(control.layer())) != 0) {
      cameras.push_back(camera.Get());
    }
  }
  std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth > b->depth; });
  for (Camera* camera : cameras) {
    glm::vec3 p = camera->WorldToScreenPoint(control.transform().position());
    glm::vec4 r = camera->pixelRect();
    if (p.z > 0.0f && p.x >= r.x && p.y >= r.y && p.x <= r.x + r.z && p.y <= r.y + r.w) {
      return glm::vec2(p);
    }
  }
  return std::nullopt;
}

bool IsFullscreenToggle(const SDL_Event& event) {
  if (event.type != SDL_KEYDOWN || event.key.repeat != 0) {
    return false;
  }
  SDL_Keycode key = event.key.keysym.sym;
  bool isAltEnter = (key == SDLK_RETURN || key == SDLK_KP_ENTER) && (event.key.keysym.mod & KMOD_ALT) != 0;
  return key == SDLK_F11 || isAltEnter;
}

// Keeps the input system's idea of the screen in step with the window (resizes, high-DPI).
void SyncScreenSize(Engine& engine, SDL_Window* window) {
  RenderSystem& render = RenderSystem::Of(engine);
  glm::ivec2 pixels = render.screenSize();
  InputSystem& input = InputSystem::Of(engine);
  input.SetScreenSize(pixels.x, pixels.y);
  if (window != nullptr) {
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window, &w, &h);
    if (w > 0 && h > 0) {
      input.SetPointerScale({static_cast<float>(pixels.x) / static_cast<float>(w),
                             static_cast<float>(pixels.y) / static_cast<float>(h)});
    }
  }
}

// Runs the game in an opened engine; returns the exit status.
// window.renderer, with the older window.software = 1 still forcing software.
WindowRenderer WindowRendererOf(const Settings& settings) {
  if (settings.GetInt("window.software", 0) != 0) {
    return WindowRenderer::Software;
  }
  const std::string text = settings.Get("window.renderer", "auto");
  std::optional<WindowRenderer> renderer = WindowRendererChoice::Parse(text);
  if (!renderer) {
    Log::Warning("settings: window.renderer '" + text + "' is not auto, gl or software; using auto");
    return WindowRenderer::Auto;
  }
  return *renderer;
}

int RunFrames(Engine& engine, const AppOptions& options, bool isWindowed) {
  RenderSystem& render = RenderSystem::Of(engine);
  SDL_Window* window = isWindowed ? SDL_GetWindowFromID(render.windowId()) : nullptr;
  InputSystem& input = InputSystem::Of(engine);
  input.SetControlProjector([&engine](const GameObject& control) { return ProjectControl(engine, control); });
  EventSystem::Of(engine);
  SyncScreenSize(engine, window);

  // Headless runs without a fixed frame time still step 1/60 s: a measured time would make the
  // game clock crawl at the speed of an empty loop.
  const bool isMeasured = options.frameTime <= 0 && !options.headless;
  const double fixedFrameS = options.frameTime > 0 ? options.frameTime : kDefaultFrameS;
  using SteadyClock = std::chrono::steady_clock;
  auto last = SteadyClock::now();
  bool isPaused = false;
  for (int n = 0; (options.frames < 0 || n < options.frames) && !engine.IsQuitRequested(); ++n) {
    if (isWindowed) {
      SDL_Event event;
      while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_QUIT) {
          engine.Quit();
        } else if (event.type == SDL_WINDOWEVENT) {
          // Losing focus is the desktop's version of a phone sending the game to the background.
          if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && !isPaused) {
            isPaused = true;
            engine.SetApplicationPaused(true);
          } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && isPaused) {
            isPaused = false;
            engine.SetApplicationPaused(false);
          } else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            SyncScreenSize(engine, window);
          }
        } else if (IsFullscreenToggle(event)) {
          render.ToggleFullscreen();
          continue;  // the toggle is the window's, not the game's
        }
        input.HandleEvent(event);
      }
      SyncScreenSize(engine, window);
    }
    double frameS = fixedFrameS;
    if (isMeasured) {
      // Paced to about 60 frames a second when the display does not pace the presents.
      std::this_thread::sleep_until(last + std::chrono::duration<double>(kDefaultFrameS));
      const auto now = SteadyClock::now();
      frameS = std::min(std::chrono::duration<double>(now - last).count(), kMaxMeasuredFrameS);
      last = now;
    }
    engine.Step(frameS);
  }
  int status = engine.ExitCode();
  if (!options.screenshot.empty()) {
    if (render.Screenshot(options.screenshot)) {
      Log::Info("screenshot written to " + options.screenshot);
    } else if (status == 0) {
      status = 1;
    }
  }
  return status;
}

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
  } else {
    // The software renderer on X11 draws twice as fast without the framebuffer's GL path.
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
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
  const int width = std::clamp(settings.GetInt("window.width", RenderSystem::kDefaultWidth), 160, 8192);
  const int height = std::clamp(settings.GetInt("window.height", RenderSystem::kDefaultHeight), 90, 8192);

  if (!options.headless && SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
    std::fprintf(stderr, "zarnic-bike: no display (%s); run with --headless to play without a window\n",
                 SDL_GetError());
    return 1;
  }
  if (const std::string prefs = DataFolder::FilePath("preferences.db"); !prefs.empty()) {
    PreferenceStore::OpenFile(prefs);
  } else {
    Log::Error("preferences: no data folder; progress of this run will not be kept");
    PreferenceStore::OpenInMemory();
  }

  int status = 0;
  {
    Engine engine;
    RenderSystem& render = RenderSystem::Of(engine);
    bool isOpen = false;
    if (options.headless) {
      isOpen = render.OpenHeadless(width, height);
    } else {
      isOpen = render.OpenWindow("Zarnic Bike", width, height, settings.GetInt("window.vsync", 1) != 0,
                                 WindowRendererOf(settings));
      render.SetKeepLastFrame(!options.screenshot.empty());
      // Headless runs stay on the silent backend; a window without a sound card plays silently.
      AudioSystem::Of(engine).OpenDevice();
    }
    if (!isOpen) {
      std::fprintf(stderr, "zarnic-bike: the game's screen could not be opened (see the log above)\n");
      status = 1;
    } else {
      registerContent(engine);
      if (!options.scene.empty()) {
        if (!engine.HasScene(options.scene)) {
          std::fprintf(stderr, "zarnic-bike: no scene named '%s'\n%s", options.scene.c_str(), CommandLineUsage().c_str());
          status = 2;
        } else {
          engine.LoadScene(options.scene);
        }
      } else {
        engine.LoadScene(0);
      }
      if (status == 0) {
        engine.ApplyPendingSceneLoad();
        status = RunFrames(engine, options, !options.headless);
      }
    }
  }
  PreferenceStore::CloseCurrent();
  if (!options.headless) {
    SDL_Quit();
  }
  return status;
}

}  // namespace platform
