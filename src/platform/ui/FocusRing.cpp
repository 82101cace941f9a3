/*
 * Draws a rounded frame as one band of triangles between two outlines, the outer along the
 * rectangle's edge and the inner moved in by the band's width. HashDrawState adds the two fields
 * that shape the band to those of the base.
 */
#include "platform/ui/FocusRing.h"

#include <algorithm>
#include <vector>

#include "platform/render/DrawStateHash.h"
#include "platform/render/RenderContext.h"
#include "platform/render/ShapeTessellator.h"

namespace platform {

void FocusRing::DrawUI(RenderContext& context) {
  glm::vec2 rect = rectSize();
  // At half the shorter side the hole closes, so the inner size can't go negative: ringWidth 6 on
  // an 8 by 40 rectangle gives 4.
  float width = std::min({ringWidth, rect.x * 0.5f, rect.y * 0.5f});
  if (width <= 0.0f) {
    return;
  }
  glm::vec2 centre = rectMin() + rect * 0.5f;
  float outerRadius = std::clamp(cornerRadius, 0.0f, std::min(rect.x, rect.y) * 0.5f);
  // Equal corner steps on both outlines, so the band's points pair up.
  int steps = ShapeTessellator::CornerSteps(outerRadius);
  std::vector<glm::vec2> outer = ShapeTessellator::RoundedRectOutline(centre, rect, outerRadius, steps);
  // Taking the width off the radius too keeps the band even round the corners: 14 outside and 6
  // wide leaves 8 inside.
  std::vector<glm::vec2> inner = ShapeTessellator::RoundedRectOutline(centre, rect - glm::vec2(width * 2.0f),
                                                                      std::max(outerRadius - width, 0.0f), steps);
  std::vector<ShapeVertex> tris;
  ShapeTessellator::Band(outer, inner, DrawColor(), tris);
  context.AddTriangles(tris);
}

void FocusRing::HashDrawState(DrawStateHash& hash) const {
  UIElement::HashDrawState(hash);
  hash.Add(ringWidth);
  hash.Add(cornerRadius);
}

}  // namespace platform
