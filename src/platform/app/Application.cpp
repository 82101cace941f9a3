#include "platform/app/Application.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/app/AppOptions.h"
#include "platform/app/FrameDriver.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/FileChecks.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/Settings.h"
#include "platform/storage/StorageSync.h"
#include "platform/ui/EventSystem.h"

namespace platform {
namespace {

constexpr double kDefaultFrameS = 1.0 / 60.0;
// A measured frame longer than this (a stall, a debugger stop) is stepped as this much.
constexpr double kMaxMeasuredFrameS = 0.25;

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
      input.SetPointerScale(
          {static_cast<float>(pixels.x) / static_cast<float>(w), static_cast<float>(pixels.y) / static_cast<float>(h)});
    }
  }
}

// The window's renderer from window.renderer, with the older window.software = 1 still forcing software.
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

// The race controls as this run would bind them (--help): the defaults, or the settings' input.*
// lines when the settings can be read.
std::vector<ControlBinding> BindingsFor(const AppOptions& options) {
  std::vector<ControlBinding> bindings = ControlBinding::Defaults();
  for (ControlBinding& action : ControlBinding::ActionDefaults()) bindings.push_back(std::move(action));
  Settings settings;
  if (Settings::LoadForApplication(options.settingsFile, options.overrides, settings)) {
    for (ControlBinding& binding : bindings) {
      std::vector<std::string> unknownNames;
      binding = ControlBinding::Parse(
          binding.control, settings.Get(ControlBinding::SettingKey(binding.control), binding.ToText()), unknownNames);
    }
  }
  return bindings;
}

// The game's frames in an opened engine: events, pauses, the --frames budget and the screenshot.
class FrameLoop {
 public:
  FrameLoop(Engine& engine, const AppOptions& options, bool isWindowed)
      : engine(engine),
        options(options),
        isWindowed(isWindowed),
        render(RenderSystem::Of(engine)),
        input(InputSystem::Of(engine)),
        window(isWindowed ? SDL_GetWindowFromID(render.windowId()) : nullptr) {
    EventSystem::Of(engine);
    SyncScreenSize(engine, window);
    // Nobody sees a headless frame: draw only the one that is saved, the frame the game quits on
    // or the last of the --frames budget.
    if (options.headless) {
      render.SetFrameDrawing(isSavingLastFrame() ? RenderSystem::FrameDrawing::QuitFrame
                                                 : RenderSystem::FrameDrawing::None);
    }
  }

  // Headless runs without a fixed frame time still step 1/60 s: a measured time would make the
  // game clock crawl at the speed of an empty loop.
  FramePacing pacing() const {
    FramePacing pacing;
    pacing.isMeasured = options.frameTime <= 0 && !options.headless;
    pacing.fixedS = options.frameTime > 0 ? options.frameTime : kDefaultFrameS;
    pacing.maxS = kMaxMeasuredFrameS;
    return pacing;
  }

  // Runs one frame; false (and no frame) once the game has quit or the --frames budget is spent.
  bool Step(const FrameTick& tick) {
    if ((options.frames >= 0 && framesDone >= options.frames) || engine.isQuitRequested()) return false;
    if (isWindowed) PollEvents();
    SetPageAway(tick.isPageAway);
    if (options.headless && isSavingLastFrame() && framesDone + 1 == options.frames) {
      render.SetFrameDrawing(RenderSystem::FrameDrawing::EveryFrame);
    }
    const auto stepStart = SteadyClock::now();
    engine.Step(tick.frameS);
    const double stepS = std::chrono::duration<double>(SteadyClock::now() - stepStart).count();
    if (stepS > longestFrameS) {
      longestFrameS = stepS;
      longestFrame = framesDone;
    }
    ++framesDone;
    return true;
  }

  // The exit status, once the last frame has run; writes the --screenshot.
  int Finish() {
    Log::Info("frames: " + std::to_string(framesDone) + " run; the longest took " +
              std::to_string(static_cast<int>(longestFrameS * 1000.0 + 0.5)) + " ms (frame " +
              std::to_string(longestFrame) + ")");
    int status = engine.exitCode();
    if (isSavingLastFrame()) {
      if (render.drawnFrameCount() == 0) {
        render.DrawFrame();  // --frames 0: the scene as it was built
      }
      if (render.Screenshot(options.screenshot)) {
        Log::Info("screenshot written to " + options.screenshot);
      } else if (status == 0) {
        status = 1;
      }
    }
    return status;
  }

 private:
  using SteadyClock = std::chrono::steady_clock;

  bool isSavingLastFrame() const { return !options.screenshot.empty(); }

  void PollEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
      if (event.type == SDL_QUIT) {
        engine.Quit();
      } else if (event.type == SDL_WINDOWEVENT) {
        // Losing focus is the desktop's version of a phone sending the game to the background.
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          hasLostFocus = true;
        } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
          hasLostFocus = false;
        } else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          SyncScreenSize(engine, window);
        }
        UpdatePause();
      } else if (IsFullscreenToggle(event)) {
        render.ToggleFullscreen();
        continue;  // the toggle is the window's, not the game's
      }
      input.HandleEvent(event);
    }
    SyncScreenSize(engine, window);
  }

  // A page out of view pauses the game like a lost focus, and lets go of every finger on it.
  void SetPageAway(bool isAway) {
    if (isAway == isPageAway) return;
    isPageAway = isAway;
    if (isAway) {
      SDL_Event lost{};
      lost.type = SDL_WINDOWEVENT;
      lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
      input.HandleEvent(lost);
    }
    UpdatePause();
  }

  void UpdatePause() {
    const bool shouldPause = hasLostFocus || isPageAway;
    if (shouldPause == isPaused) return;
    isPaused = shouldPause;
    engine.SetApplicationPaused(isPaused);
  }

  Engine& engine;
  const AppOptions& options;
  const bool isWindowed;
  RenderSystem& render;
  InputSystem& input;
  SDL_Window* window;
  int framesDone = 0;
  // The longest frame's real time, the stall a player would feel; --verbose shows it at the end.
  double longestFrameS = 0.0;
  int longestFrame = 0;
  bool hasLostFocus = false;
  bool isPageAway = false;
  bool isPaused = false;
};

}  // namespace

int RunApplication(int argc, char** argv, ContentRegistration registerContent, ContentCounts counts) {
  AppOptions options;
  std::string error;
  if (!ParseCommandLine(argc, argv, options, error, counts)) {
    std::fprintf(stderr, "zarnic-bike: %s\n%s", error.c_str(), CommandLineUsage(counts).c_str());
    return 2;
  }
  Log::SetConsoleLevel(options.verbose ? LogLevel::Info : LogLevel::Warning);
  if (options.help) {
    std::fputs((CommandLineUsage(counts) + "\n" + ControlsUsage(BindingsFor(options))).c_str(), stdout);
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
#ifdef __EMSCRIPTEN__
    setenv("SDL_VIDEODRIVER", "emscripten", 0);  // the page's canvas is the display
#endif
    if (CheckDisplay(std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"), std::getenv("SDL_VIDEODRIVER")) ==
        DisplayCheck::NoDisplay) {
      std::fprintf(stderr,
                   "zarnic-bike: no display (DISPLAY and WAYLAND_DISPLAY are unset); run with --headless, "
                   "or under a display: xvfb-run zarnic-bike ...\n");
      return 2;
    }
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
  // With no data folder the path is empty: the store keeps this run's progress in memory and says
  // it cannot save, as when its file cannot be written.
  PreferenceStore::OpenFile(DataFolder::FilePath("preferences.db"));

  if (!StorageSync::isPersistent()) {
    Log::Warning("storage: the browser keeps no data for this page; progress of this visit will not be kept");
  }

  // What the frames need outlives this call in the browser, where the page runs the frames later.
  struct Session {
    AppOptions options;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<FrameLoop> loop;
  };
  auto session = std::make_shared<Session>();
  session->options = options;
  session->engine = std::make_unique<Engine>();
  Engine& engine = *session->engine;
  const auto close = [headless = options.headless](std::unique_ptr<Engine>& ended) {
    ended.reset();
    PreferenceStore::CloseCurrent();
    if (!headless) {
      SDL_Quit();
    }
  };

  int status = 0;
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
    if (status == 0 && !options.inputScript.empty()) {
      FileRead script = ReadRegularFile(options.inputScript, kMaxTextFileBytes);
      std::string error;
      if (!script.ok()) {
        std::fprintf(stderr, "zarnic-bike: input script '%s' %s\n", options.inputScript.c_str(),
                     script.problem.c_str());
        status = 2;
      } else if (!InputSystem::Of(engine).LoadScript(script.text, error)) {
        std::fprintf(stderr, "zarnic-bike: %s (%s)\n", error.c_str(), options.inputScript.c_str());
        status = 2;
      }
    }
  }
  if (status != 0) {
    close(session->engine);
    return status;
  }
  engine.ApplyPendingSceneLoad();
  session->loop = std::make_unique<FrameLoop>(engine, session->options, !options.headless);
  // The desktop's frames have all run when this returns; the browser's run from the page's event loop.
  return DriveFrames(
      session->loop->pacing(), [session](const FrameTick& tick) { return session->loop->Step(tick); },
      [session, close] {
        const int ended = session->loop->Finish();
        session->loop.reset();
        close(session->engine);
        return ended;
      });
}

}  // namespace platform
