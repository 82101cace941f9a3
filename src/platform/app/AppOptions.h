#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/input/ControlBinding.h"

namespace platform {

// The parsed command line of zarnic-bike. The application installs it once at start-up; game code
// reads it through Current() (tests may install their own).
class AppOptions {
 public:
  int frames = -1;           // quit after this many frames; -1: run until asked to quit
  double frameTime = 0;      // fixed frame time in seconds; 0: measured
  bool headless = false;     // no window, no sound
  std::string screenshot;    // PNG written from the last frame before quitting; "" for none
  int level = 0;             // 1-based level to start in; 0: not given
  int bike = 0;              // 1-based bike to start with; 0: not given
  bool autoplay = false;     // the game drives itself (demos, smoke runs)
  int races = 0;             // --autoplay sessions end after this many races; 0: no limit
  bool verbose = false;      // the console also shows the log's info lines
  bool ghost = true;         // --ghost off: races record no ghost and show none
  double riderPace = 1.0;    // the built-in rider's speed on the ground, as a share of the level's pace
  std::string riderMode;     // how the --autoplay rider rides (auto, up, tap, pattern:N); "" when not given
  std::string dataDir;       // replaces the user's data folder; "" for the default
  std::string settingsFile;  // read after assets/settings.ini; "" for none
  std::vector<std::pair<std::string, std::string>> overrides;  // --set key=value, in order
  std::string scene;                                           // start scene by name; "" for build index 0
  std::string inputScript;   // an input script (InputScript.h) played from the first frame; "" for none
  bool printConfig = false;  // fetch and read the configuration document, print it, exit (headless)
  bool help = false;
  bool version = false;

  static const AppOptions& Current();
  static void SetCurrent(const AppOptions& options);
};

// How many levels and bikes the game has, for --level and --bike; 0 leaves that one unbounded.
struct ContentCounts {
  int levels = 0;
  int bikes = 0;
};

// Parses argv[1..argc-1] into options. Returns false with a one-line message in error for an
// unknown option, a missing, malformed or out-of-range value or a stray argument; options is then
// unspecified. Values are accepted as "--frames 10" or "--frames=10"; a later option overrides an
// earlier one.
bool ParseCommandLine(int argc, const char* const* argv, AppOptions& options, std::string& error,
                      ContentCounts counts = {});

// The usage text printed by --help and after a bad option.
std::string CommandLineUsage(ContentCounts counts = {});

// The controls part of --help: the race controls as bound (see ControlBinding), then the fixed
// keys and buttons (boost, back, fullscreen).
std::string ControlsUsage(const std::vector<ControlBinding>& bindings);

// Whether a windowed start would show its window, from DISPLAY, WAYLAND_DISPLAY and
// SDL_VIDEODRIVER (null or "" when unset). With none of them SDL falls back to its offscreen
// driver and the game would run unseen; a driver named in SDL_VIDEODRIVER is the user's choice.
enum class DisplayCheck { Window, NoDisplay };
DisplayCheck CheckDisplay(const char* display, const char* waylandDisplay, const char* videoDriver);

}  // namespace platform
