/*
 * Starts, replaces or instantly applies a cross-fade: the fade's start, goal and choice of clock
 * go into the graphic's own fields, and TweenSystem then moves fadeAlpha from frame to frame.
 */
#include "platform/tween/Graphic.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/tween/TweenSystem.h"

namespace platform {

void Graphic::CrossFadeAlpha(float targetAlpha, double durationS, bool ignoreTimeScale) {
  if (!isAlive()) {
    return;  // its object is gone: nothing left to fade
  }
  if (!std::isfinite(targetAlpha)) {
    Log::Warning("cross-fade on \"" + name() + "\" to an alpha that is not a number; ignored");
    return;
  }
  // Starts from the alpha shown now, so replacing a fade half way causes no jump.
  fadeFrom = fadeAlpha;
  fadeTo = std::clamp(targetAlpha, 0.0f, 1.0f);
  fadeDurationS = durationS;
  fadeElapsedS = 0.0;
  isFadeOnRealTime = ignoreTimeScale;
  TweenSystem& tweens = TweenSystem::Of(engine());
  // Zero, negative and NaN durations end here; an infinite one goes on to StartFade, where
  // CheckedMicros turns it into 0.
  if (!(durationS > 0.0)) {
    if (durationS < 0.0 || std::isnan(durationS)) {
      Log::Warning("cross-fade on \"" + name() + "\" with duration " + std::to_string(durationS) + "; applied at once");
    }
    fadeAlpha = fadeTo;
    isFading = false;
    tweens.ForgetFade(*this);
    return;
  }
  isFading = true;
  tweens.StartFade(*this);
}

}  // namespace platform
