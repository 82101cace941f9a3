#pragma once

#include <cstdint>

#include "platform/core/Component.h"

namespace platform {

struct Color {
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;

  static constexpr Color FromRgb(std::uint32_t rgb, float alpha = 1.0f) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
  }
  friend bool operator==(const Color&, const Color&) = default;
};

// Something drawn with a colour and an alpha that can be cross-faded: UI images and text labels,
// and world sprites. The cross-fade multiplies on top of color.a, so a fade never loses the
// colour a scene gave the graphic.
class Graphic : public Component {
 public:
  Color color;

  // Fades the cross-fade alpha toward targetAlpha over durationS seconds (0: at once), on game
  // time or, with ignoreTimeScale, on real time. A newer fade replaces a running one.
  void CrossFadeAlpha(float targetAlpha, double durationS, bool ignoreTimeScale);
  float crossFadeAlpha() const { return fadeAlpha; }
  // The alpha to draw with: color.a times the cross-fade alpha.
  float DrawAlpha() const { return color.a * fadeAlpha; }

 private:
  friend class TweenSystem;
  float fadeAlpha = 1.0f;
  float fadeFrom = 1.0f;
  float fadeTo = 1.0f;
  double fadeDurationS = 0.0;
  double fadeElapsedS = 0.0;
  bool isFading = false;
  bool isFadeOnRealTime = false;
};

}  // namespace platform
