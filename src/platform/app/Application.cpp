#include "platform/app/Application.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/core/Engine.h"

namespace platform {

int RunApplication(int argc, char** argv, ContentRegistration registerContent) {
  int frames = -1;
  double frameTime = 1.0 / 60.0;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
      frames = std::atoi(argv[++i]);
    } else if (std::strcmp(argv[i], "--frame-time") == 0 && i + 1 < argc) {
      frameTime = std::atof(argv[++i]);
    }
  }
  Engine engine;
  registerContent(engine);
  engine.LoadScene(0);
  engine.ApplyPendingSceneLoad();
  for (int n = 0; (frames < 0 || n < frames) && !engine.IsQuitRequested(); ++n) {
    engine.Step(frameTime);
  }
  return engine.ExitCode();
}

}  // namespace platform
