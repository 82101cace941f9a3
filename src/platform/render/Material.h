#pragma once

#include <glm/glm.hpp>

#include "platform/render/Texture.h"
#include "platform/tween/Graphic.h"

namespace platform {

// How a renderer covers its shapes: a tint and an optional texture that repeats across the
// renderer's local plane. Each renderer owns its own material, so scrolling one ramp's texture
// leaves every other ramp alone.
struct Material {
  Color color;  // multiplies every vertex colour
  TexturePtr mainTexture;
  // Texture repeats per local unit; the texture wraps, so the offset may grow without bound.
  glm::vec2 mainTextureScale{1.0f, 1.0f};
  // Added to the texture coordinates: a growing x offset scrolls the picture toward -x.
  glm::vec2 mainTextureOffset{0.0f, 0.0f};
};

}  // namespace platform
