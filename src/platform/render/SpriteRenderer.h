#pragma once

#include <glm/glm.hpp>

#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"

namespace platform {

// A picture on a rectangle in the object's local xy plane, centred on pivot.
class SpriteRenderer : public Renderer {
 public:
  static constexpr float kPixelsPerUnit = 100.0f;

  TexturePtr sprite;
  // World-unit size; zero means the picture's own size at kPixelsPerUnit.
  glm::vec2 size{0.0f};
  Color color;
  // Fraction of the rectangle at the object's origin: (0.5, 0.5) is the centre.
  glm::vec2 pivot{0.5f, 0.5f};
  bool flipX = false;
  bool flipY = false;

  glm::vec2 DrawSize() const;
  void Draw(RenderContext& context) override;
  bool LocalBounds(glm::vec3& min, glm::vec3& max) const override;
  void HashDrawState(DrawStateHash& hash) const override;
};

}  // namespace platform
