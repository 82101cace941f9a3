#pragma once

#include <string>
#include <utility>
#include <vector>

namespace platform {

// The parsed command line of zarnic-bike. The application installs it once at start-up; game code
// reads it through Current() (tests may install their own).
class AppOptions {
 public:
  int frames = -1;          // quit after this many frames; -1: run until asked to quit
  double frameTime = 0;     // fixed frame time in seconds; 0: measured
  bool headless = false;    // no window, no sound
  std::string screenshot;   // PNG written from the last frame before quitting; "" for none
  int level = 0;            // 1-based level to start in; 0: not given
  int bike = 0;             // 1-based bike to start with; 0: not given
  bool autoplay = false;    // the game drives itself (demos, smoke runs)
  std::string dataDir;      // replaces the user's data folder; "" for the default
  std::string settingsFile; // read after assets/settings.ini; "" for none
  std::vector<std::pair<std::string, std::string>> overrides;  // --set key=value, in order
  std::string scene;        // start scene by name; "" for build index 0
  bool help = false;
  bool version = false;

  static const AppOptions& Current();
  static void SetCurrent(const AppOptions& options);
};

// Parses argv[1..argc-1] into options. Returns false with a one-line message in error for an
// unknown option, a missing or malformed value or a stray argument; options is then unspecified.
// Values are accepted as "--frames 10" or "--frames=10"; a later option overrides an earlier one.
bool ParseCommandLine(int argc, const char* const* argv, AppOptions& options, std::string& error);

// The usage text printed by --help and after a bad option.
std::string CommandLineUsage();

}  // namespace platform
