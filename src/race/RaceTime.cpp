/*
 * Turns race clocks into whole milliseconds and milliseconds into display text. The texts are
 * worked out in 64-bit integers, so adding 5 for rounding cannot overflow even at the largest int.
 */
#include "race/RaceTime.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace game {

int RaceTime::Milliseconds(double seconds) {
  constexpr double kMaxMs = 2'000'000'000.0;  // an int holds it; no race comes near
  return static_cast<int>(std::lround(std::clamp(seconds * 1000.0, -kMaxMs, kMaxMs)));
}

std::string RaceTime::Text(int timeMs) {
  // 34396 ms gives (34396 + 5) / 10 = 3440 hundredths, shown as "0:34.40".
  const long long centis = (std::max(timeMs, 0) + 5LL) / 10;
  char text[40];
  std::snprintf(text, sizeof text, "%lld:%02lld.%02lld", centis / 6000, centis / 100 % 60, centis % 100);
  return text;
}

std::string RaceTime::DifferenceText(int deltaMs) {
  const char sign = deltaMs < 0 ? '-' : '+';
  // Widened first, because the magnitude of the smallest int does not fit an int.
  const long long magnitudeMs = std::llabs(static_cast<long long>(deltaMs));
  const long long centis = (magnitudeMs + 5) / 10;
  char text[48];
  if (centis == 0) {
    std::snprintf(text, sizeof text, "%c0.%03lld", sign, magnitudeMs);
  } else if (centis < 6000) {
    std::snprintf(text, sizeof text, "%c%lld.%02lld", sign, centis / 100, centis % 100);
  } else {
    std::snprintf(text, sizeof text, "%c%lld:%02lld.%02lld", sign, centis / 6000, centis / 100 % 60, centis % 100);
  }
  return text;
}

}  // namespace game
