#pragma once

#include <glm/glm.hpp>

#include "platform/render/SkyMaterial.h"
#include "platform/tween/Graphic.h"

namespace platform {

class RenderContext;

// Paints a sky look over a viewport: a vertical gradient with, by look, a sun or moon with its
// glow, stars, or a haze band over the horizon. Pure function of the look and the viewport, so
// every frame (and every run) paints the same pixels.
class SkyPainter {
 public:
  struct Palette {
    Color top, middle, horizon, ground;
    Color sun;               // alpha 0: no sun
    glm::vec2 sunAt{0.0f};   // fraction of the viewport, from the top-left
    float sunRadius = 0.0f;  // fraction of the viewport height
    int stars = 0;
    Color haze;  // alpha 0: no haze
  };
  static Palette PaletteOf(SkyLook look);
  // viewport: x, y from the top-left, width, height, in pixels.
  static void Paint(RenderContext& context, SkyLook look, glm::vec4 viewport);
};

}  // namespace platform
