/*
 * Draws a panel or picture in layers, back to front: the shadow, then the sprite or the filled
 * shape, then the outline. The layers share one triangle list, which is handed to the context and
 * cleared wherever the next layer needs another texture or must not be mixed with it. The alpha
 * from DrawColor also scales the shadow and the outline, so the whole element fades together.
 */
#include "platform/ui/Image.h"

#include <vector>

#include "platform/render/RenderContext.h"
#include "platform/render/ShapeTessellator.h"

namespace platform {

void Image::SetNativeSize() {
  if (sprite) {
    size = {static_cast<float>(sprite->width()), static_cast<float>(sprite->height())};
  }
}

void Image::DrawUI(RenderContext& context) {
  glm::vec2 lo = rectMin();
  glm::vec2 rect = rectSize();
  if (rect.x <= 0.0f || rect.y <= 0.0f) {
    return;
  }
  glm::vec2 centre = lo + rect * 0.5f;
  Color top = DrawColor();
  float alpha = top.a;
  std::vector<ShapeVertex> tris;

  if (shadowColor.a > 0.0f) {
    // Three widening layers read as a soft edge without a blur pass. Under an opaque panel only
    // the band around it can show, so only the band is drawn.
    bool isOpaque = !sprite && alpha >= 0.999f && (!bottomColor || bottomColor->a >= 0.999f);
    // One step count, taken from the largest radius in use, serves all the outlines here, so that
    // Band can pair their points.
    int steps = ShapeTessellator::CornerSteps(cornerRadius + shadowSoftness);
    std::vector<glm::vec2> own = ShapeTessellator::RoundedRectOutline(centre, rect, cornerRadius, steps);
    for (int layer = 0; layer < 3; ++layer) {
      // With a softness of 8 the layers grow by 0, 4 and 8 on each side. Each has a third of the
      // shadow's alpha, so they add up to the darkest part where all three overlap.
      float grow = shadowSoftness * static_cast<float>(layer) / 2.0f;
      Color c = shadowColor;
      c.a *= alpha / 3.0f;
      std::vector<glm::vec2> outline = ShapeTessellator::RoundedRectOutline(
          centre + shadowOffset, rect + glm::vec2(grow * 2.0f), cornerRadius + grow, steps);
      if (isOpaque) {
        ShapeTessellator::Band(outline, own, c, tris);
      } else {
        ShapeTessellator::Polygon(outline, {}, c, tris);
      }
    }
    context.AddTriangles(tris);
    tris.clear();
  }

  if (sprite) {
    glm::vec2 drawSize = rect;
    if (preserveAspect && sprite->width() > 0 && sprite->height() > 0) {
      float aspect = static_cast<float>(sprite->width()) / static_cast<float>(sprite->height());
      // A rectangle wider in proportion than the picture limits it by height, otherwise by width:
      // a square picture in 200 by 100 is drawn 100 by 100, centred.
      drawSize = rect.x / rect.y > aspect ? glm::vec2(rect.y * aspect, rect.y) : glm::vec2(rect.x, rect.x / aspect);
    }
    glm::vec2 a = centre - drawSize * 0.5f;
    glm::vec2 b = centre + drawSize * 0.5f;
    Color c = top;
    if (cornerRadius > 0.0f) {
      // Clipped to its rounded corners, so no square corner shows past a rounded frame.
      std::vector<glm::vec2> outline = ShapeTessellator::RoundedRectOutline(centre, drawSize, cornerRadius);
      ShapeTessellator::Polygon(outline, {}, c, tris);
      for (ShapeVertex& v : tris) {
        // Polygon is given no texture coordinates, so they come from each point's place in the
        // drawn box. v is flipped to match the quad below: 1 at the bottom edge, 0 at the top.
        v.uv = {(v.position.x - a.x) / drawSize.x, 1.0f - (v.position.y - a.y) / drawSize.y};
      }
      context.AddTriangles(tris, sprite.get());
      tris.clear();
    } else {
      ShapeVertex quad[6] = {
          {{a.x, a.y, 0}, c, {0, 1}}, {{b.x, a.y, 0}, c, {1, 1}}, {{b.x, b.y, 0}, c, {1, 0}},
          {{a.x, a.y, 0}, c, {0, 1}}, {{b.x, b.y, 0}, c, {1, 0}}, {{a.x, b.y, 0}, c, {0, 0}},
      };
      context.AddTriangles(quad, sprite.get());
    }
  } else {
    std::vector<glm::vec2> outline = ShapeTessellator::RoundedRectOutline(centre, rect, cornerRadius);
    std::vector<Color> colors;
    if (bottomColor) {
      // alpha already holds color's own alpha, so that is divided out and only the fades act on
      // the bottom colour. The floor of 1e-6 avoids a division by zero.
      Color bottom{bottomColor->r * tint.r, bottomColor->g * tint.g, bottomColor->b * tint.b,
                   bottomColor->a * alpha / std::max(color.a, 1e-6f)};
      for (const glm::vec2& p : outline) {
        // 0 at the bottom edge and 1 at the top, where the colour reaches top.
        float t = (p.y - lo.y) / rect.y;
        colors.push_back({bottom.r + (top.r - bottom.r) * t, bottom.g + (top.g - bottom.g) * t,
                          bottom.b + (top.b - bottom.b) * t, bottom.a + (top.a - bottom.a) * t});
      }
    }
    ShapeTessellator::Polygon(outline, colors, top, tris);
  }
  if (outlineWidth > 0.0f) {
    Color c = outlineColor;
    c.a *= alpha;
    float inset = outlineWidth * 0.5f;
    // The line's path runs half its width inside the edge, so the stroke stays within the
    // rectangle: 100 by 40 with width 4 gives a path of 96 by 36.
    std::vector<glm::vec2> ring = ShapeTessellator::RoundedRectOutline(
        centre, glm::max(rect - glm::vec2(outlineWidth), glm::vec2(0.0f)), std::max(cornerRadius - inset, 0.0f));
    ShapeTessellator::Line(ring, outlineWidth, c, true, tris);
  }
  context.AddTriangles(tris);
}

}  // namespace platform
