#pragma once

#include <cstdint>

namespace platform {

// Engine clocks, kept in integer microseconds so that every timing lands on its exact frame
// (a float clock adding 1/60 per frame resumes a 0.5 s wait one frame late).
//
// The game clock advances by the frame time times the time scale; the real clock by the
// unscaled frame time. Inside physics-step callbacks deltaTime() reads the fixed step.
class Clock {
 public:
  static constexpr std::int64_t kMicrosPerSecond = 1'000'000;
  // Seconds to ticks, rounded up: n frames of 1/60 s always add up to at least n/60 s.
  static std::int64_t ToMicros(double seconds);
  static double ToSeconds(std::int64_t micros) { return static_cast<double>(micros) / kMicrosPerSecond; }

  std::int64_t gameUs = 0;
  std::int64_t realUs = 0;
  std::int64_t fixedUs = 0;  // game time of the last physics step
  std::int64_t frameUs = 0;  // this frame's scaled frame time
  std::int64_t unscaledFrameUs = 0;
  std::int64_t fixedStepUs = 20'000;
  std::uint64_t frameCount = 0;
  double timeScale = 1.0;
  bool isInFixedStep = false;
};

// Read access to the current engine's clocks, in seconds, the way game code asks for them.
class Time {
 public:
  static float deltaTime();          // frame time × time scale (the fixed step inside physics steps)
  static float unscaledDeltaTime();  // the real frame time
  static float fixedDeltaTime();
  static float time();  // game clock, seconds
  static float realtimeSinceStartup();
  static std::uint64_t frameCount();
  static float timeScale();
  static void SetTimeScale(float scale);
};

}  // namespace platform
