#pragma once

// Spreads its own object with the screen's ratio, once, when it starts: world x times
// UIResolutionSet's multiplier (1 before any has measured, so the object stays in place), and
// optionally the width (ShouldScale) or width and height (scalexy) of its local scale.

#include "platform/core/Component.h"

namespace game {

class adjustToScreen : public platform::Component {  // NOLINT(readability-identifier-naming): the design's name
 public:
  bool ShouldScale = false;  // NOLINT(readability-identifier-naming)
  bool scalexy = false;      // ignored when ShouldScale is set

 protected:
  void Start() override;
};

}  // namespace game
