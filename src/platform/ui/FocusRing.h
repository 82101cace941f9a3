#pragma once

#include "platform/ui/UIElement.h"

namespace platform {

// The ring drawn around the button that has keyboard focus: a rounded band along the edge of its
// rectangle, in color, ringWidth wide. Takes no pointer presses.
class FocusRing : public UIElement {
 public:
  float ringWidth = 6.0f;
  float cornerRadius = 14.0f;

  FocusRing() { raycastTarget = false; }
  void DrawUI(RenderContext& context) override;
  void HashDrawState(DrawStateHash& hash) const override;
};

}  // namespace platform
