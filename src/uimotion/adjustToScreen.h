#pragma once

// Spreads its own object with the screen's ratio when it starts: world x times UIResolutionSet's
// multiplier (1 before any has measured, so the object stays in place), and optionally the width
// (ShouldScale) or width and height (scalexy) of its local scale. When the multiplier changes later
// (a window resized while the game runs) it spreads again from where the object was laid out.

#include "platform/core/Component.h"

namespace game {

class adjustToScreen : public platform::Component {  // NOLINT(readability-identifier-naming): the design's name
 public:
  bool ShouldScale = false;  // NOLINT(readability-identifier-naming)
  bool scalexy = false;      // ignored when ShouldScale is set

 protected:
  void Start() override;
  void LateUpdate() override;  // after UIResolutionSet's re-fit in Update

 private:
  void Spread();
  float laidOutX = 0.0f;
  glm::vec3 laidOutScale{1.0f};
  float spreadWith = 1.0f;  // the multiplier last applied
};

}  // namespace game
