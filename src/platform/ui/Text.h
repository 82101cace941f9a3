#pragma once

#include <string>

#include <glm/glm.hpp>

#include "platform/render/TextLayout.h"
#include "platform/ui/UIElement.h"

namespace platform {

// A UI text label: the text laid out inside the element's rectangle. Glyphs are rendered at the
// label's size on the screen, so text stays sharp at every window size.
class Text : public UIElement {
 public:
  Text() {
    raycastTarget = false;  // a label never hides the button under it
    color = Color::FromRgb(0x1E2233);
  }

  std::string text;
  float fontSize = 32.0f;  // canvas units, about the height of a capital letter and a half
  FontStyle fontStyle = FontStyle::Bold;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  // Wraps between words at the rectangle's width; off, a line runs past the rectangle.
  bool wrap = true;
  float lineSpacing = 1.0f;
  // Shrinks the font (down to minFontSize) until the text fits the rectangle.
  bool bestFit = false;
  float minFontSize = 10.0f;
  // A drop shadow behind the glyphs (alpha 0: none), in canvas units.
  Color shadowColor{0.0f, 0.0f, 0.0f, 0.0f};
  glm::vec2 shadowOffset{2.0f, -2.0f};

  void SetText(std::string value) { text = std::move(value); }

  void DrawUI(RenderContext& context) override;
  void HashDrawState(DrawStateHash& hash) const override;
};

}  // namespace platform
