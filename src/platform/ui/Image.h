#pragma once

#include <optional>

#include <glm/glm.hpp>

#include "platform/render/Texture.h"
#include "platform/ui/UIElement.h"

namespace platform {

// A UI picture, or without one a filled (optionally rounded, shaded and outlined) panel.
class Image : public UIElement {
 public:
  TexturePtr sprite;
  // Keeps the picture's proportions inside the rectangle instead of stretching it.
  bool preserveAspect = false;
  // Rounded corners (a picture is clipped to them too), a top-to-bottom shade (panels without a
  // picture), an outline.
  float cornerRadius = 0.0f;
  std::optional<Color> bottomColor;  // the colour at the bottom edge; color is the top
  float outlineWidth = 0.0f;
  Color outlineColor = Color::FromRgb(0x1E2233);
  // A soft drop shadow under the panel or picture (alpha 0: none).
  Color shadowColor{0.0f, 0.0f, 0.0f, 0.0f};
  glm::vec2 shadowOffset{0.0f, -6.0f};
  float shadowSoftness = 8.0f;

  void SetSprite(TexturePtr picture) { sprite = std::move(picture); }
  bool hasSprite() const { return sprite != nullptr; }
  // Sets size to the picture's size in pixels.
  void SetNativeSize();

  void DrawUI(RenderContext& context) override;
};

}  // namespace platform
