#pragma once

#include <chrono>
#include <functional>

namespace platform {

// What the driver tells one frame.
struct FrameTick {
  double frameS = 0.0;  // the time to step the frame by
  // The page is not in view (a browser tab hidden, a phone held upright): the game treats it as
  // the application going to the background. Always false on the desktop.
  bool isPageAway = false;
};

// How a frame's time is found: measured (clamped to maxS), or fixedS every frame.
struct FramePacing {
  bool isMeasured = false;
  double fixedS = 1.0 / 60.0;
  double maxS = 0.25;
  // A measured loop on the desktop waits with this until the next frame is due (a sleep when
  // unset); the browser's frames come when the page draws.
  std::function<void(std::chrono::steady_clock::time_point due)> waitUntil;
};

// Runs frames: frame(tick) once per frame until it returns false, then finish(), which gives the
// exit status. On the desktop the loop runs here (a measured loop paced to about 60 frames a second)
// and the call returns finish's status. In the browser each frame is one animation frame of the
// page: the call returns 0 at once, the page's event loop runs the frames, and once the last frame
// has returned false finish runs and the page is told the status.
int DriveFrames(const FramePacing& pacing, const std::function<bool(const FrameTick&)>& frame,
                const std::function<int()>& finish);

}  // namespace platform
