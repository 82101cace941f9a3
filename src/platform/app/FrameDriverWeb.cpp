#include <SDL.h>
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdint>

#include "platform/app/FrameDriver.h"
#include "platform/web/WebPage.h"

namespace {

// Frames run so far: the browser suite reads the frame rate from it.
std::uint32_t framesRun = 0;

struct Driver {
  platform::FramePacing pacing;
  std::function<bool(const platform::FrameTick&)> frame;
  std::function<int()> finish;
  double lastMs = 0.0;
  bool isBackDown = false;  // a back press is held for one frame, then let go
};

void PushBackKey(bool isDown) {
  SDL_Event event{};
  event.type = isDown ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.state = isDown ? SDL_PRESSED : SDL_RELEASED;
  event.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
  event.key.keysym.sym = SDLK_AC_BACK;
  SDL_PushEvent(&event);
}

void RunOneFrame(void* arg) {
  auto* driver = static_cast<Driver*>(arg);
  // The browser's back button is the phone's back key: down this frame, up the next.
  if (driver->isBackDown) {
    PushBackKey(false);
    driver->isBackDown = false;
  } else if (platform::WebPage::TakeBackPresses() > 0) {
    PushBackKey(true);
    driver->isBackDown = true;
  }
  platform::FrameTick tick;
  tick.frameS = driver->pacing.fixedS;
  const double nowMs = emscripten_get_now();
  if (driver->pacing.isMeasured) {
    tick.frameS = std::clamp((nowMs - driver->lastMs) / 1000.0, 0.0, driver->pacing.maxS);
  }
  driver->lastMs = nowMs;
  tick.isPageAway = platform::WebPage::IsAway();
  if (driver->frame(tick)) {
    ++framesRun;
    return;
  }
  emscripten_cancel_main_loop();
  const int status = driver->finish();
  delete driver;
  platform::WebPage::GameEnded(status);
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE std::uint32_t zb_frame_count() { return framesRun; }

namespace platform {

int DriveFrames(const FramePacing& pacing, const std::function<bool(const FrameTick&)>& frame,
                const std::function<int()>& finish) {
  // Lives until the last frame: this call returns before the first one runs.
  auto* driver = new Driver{pacing, frame, finish, emscripten_get_now(), false};
  // 0: at the page's animation frames, paced by the display.
  emscripten_set_main_loop_arg(RunOneFrame, driver, 0, 0);
  return 0;
}

}  // namespace platform
