/*
 * Runs frames in a loop on the calling thread until the frame callback returns false, then returns
 * the result of finish.
 */
#include "platform/app/FrameDriver.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace platform {

int DriveFrames(const FramePacing& pacing, const std::function<bool(const FrameTick&)>& frame,
                const std::function<int()>& finish) {
  using SteadyClock = std::chrono::steady_clock;
  auto last = SteadyClock::now();
  FrameTick tick;
  for (;;) {
    tick.frameS = pacing.fixedS;
    if (pacing.isMeasured) {
      // Paced to about 60 frames a second when the display does not pace the presents.
      const auto due =
          last + std::chrono::duration_cast<SteadyClock::duration>(std::chrono::duration<double>(1.0 / 60.0));
      if (pacing.waitUntil) {
        pacing.waitUntil(due);
      } else {
        std::this_thread::sleep_until(due);
      }
      // Read after the wait, so the measured time includes it.
      const auto now = SteadyClock::now();
      // With maxS at 0.25, a 2 s stall steps 0.25 s; the rest is dropped because last moves to
      // now.
      tick.frameS = std::min(std::chrono::duration<double>(now - last).count(), pacing.maxS);
      last = now;
    }
    if (!frame(tick)) break;
  }
  return finish();
}

}  // namespace platform
