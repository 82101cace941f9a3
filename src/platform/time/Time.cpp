/*
 * Converts seconds to integer ticks and gives game code the current engine's clock values as float
 * seconds. The engine's clock is fetched anew on each read, so nothing is cached here. Inside a
 * physics step, deltaTime and time switch to the fixed step and the last step's time.
 */
#include "platform/time/Time.h"

#include <cmath>

#include "platform/core/Engine.h"

namespace platform {

std::int64_t Clock::ToMicros(double seconds) {
  // Written as a negation so that NaN, too, gives 0.
  if (!(seconds > 0.0)) {
    return 0;
  }
  // Far beyond any run (about 30,000 years): "never", without overflowing the tick count.
  constexpr double kMaxSeconds = 1e12;
  if (seconds >= kMaxSeconds) {
    // This is 1e18 ticks, below the 64-bit limit of about 9.2e18, which leaves room to add a clock
    // reading.
    return static_cast<std::int64_t>(kMaxSeconds) * kMicrosPerSecond;
  }
  // Round up, with a small allowance for binary fractions (0.1 must stay 100000, not 100001).
  double micros = seconds * static_cast<double>(kMicrosPerSecond);
  double rounded = std::round(micros);
  if (std::abs(micros - rounded) < 1e-3) {
    return static_cast<std::int64_t>(rounded);
  }
  // 1/60 s is 16666.67 ticks and becomes 16667, so 30 such frames make 500010 and pass a 0.5 s
  // wait.
  return static_cast<std::int64_t>(std::ceil(micros));
}

namespace {
const Clock& C() { return Engine::Current().clock(); }
}  // namespace

float Time::deltaTime() {
  const Clock& c = C();
  return static_cast<float>(Clock::ToSeconds(c.isInFixedStep ? c.fixedStepUs : c.frameUs));
}
float Time::unscaledDeltaTime() { return static_cast<float>(Clock::ToSeconds(C().unscaledFrameUs)); }
float Time::fixedDeltaTime() { return static_cast<float>(Clock::ToSeconds(C().fixedStepUs)); }
float Time::time() {
  const Clock& c = C();
  return static_cast<float>(Clock::ToSeconds(c.isInFixedStep ? c.fixedUs : c.gameUs));
}
float Time::realtimeSinceStartup() { return static_cast<float>(Clock::ToSeconds(C().realUs)); }
std::uint64_t Time::frameCount() { return C().frameCount; }
float Time::timeScale() { return static_cast<float>(C().timeScale); }
void Time::SetTimeScale(float scale) { Engine::Current().clock().timeScale = scale < 0.0f ? 0.0f : scale; }

}  // namespace platform
