#pragma once

// Small colour helpers shared by the scene art.

#include <algorithm>

#include "platform/tween/Graphic.h"

namespace game {

inline platform::Color Mix(platform::Color a, platform::Color b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Darker (amount > 0) or lighter (amount < 0) by a fraction, alpha kept.
inline platform::Color Shade(platform::Color c, float amount) {
  const platform::Color toward = amount > 0 ? platform::Color{0, 0, 0, c.a} : platform::Color{1, 1, 1, c.a};
  return Mix(c, toward, amount > 0 ? amount : -amount);
}

inline platform::Color WithAlpha(platform::Color c, float alpha) {
  c.a = alpha;
  return c;
}

inline platform::Color Rgb(unsigned rgb, float alpha = 1.0f) { return platform::Color::FromRgb(rgb, alpha); }

}  // namespace game
