/*
 * Holds the base element's position access, hit test, draw colour and state hash. The hit test
 * relies on the size and matrix that the canvas's layout pass stored, so it answers for the last
 * layout, not for fields changed since.
 */
#include "platform/ui/UIElement.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/DrawStateHash.h"

namespace platform {

glm::vec2 UIElement::anchoredPosition() const { return glm::vec2(transform().localPosition()); }

void UIElement::SetAnchoredPosition(glm::vec2 position) {
  // z is read back and kept, as only x and y are the anchored position.
  glm::vec3 p = transform().localPosition();
  transform().SetLocalPosition({position.x, position.y, p.z});
}

bool UIElement::ContainsCanvasPoint(glm::vec2 point) const {
  // Into the element's own space; a rectangle squashed to nothing contains nothing.
  glm::vec2 ax{layoutMatrix[0].x, layoutMatrix[0].y};
  glm::vec2 ay{layoutMatrix[1].x, layoutMatrix[1].y};
  glm::vec2 origin{layoutMatrix[3].x, layoutMatrix[3].y};
  float det = ax.x * ay.y - ax.y * ay.x;
  if (std::abs(det) < 1e-9f) {
    return false;
  }
  glm::vec2 d = point - origin;
  // Solves d = local.x * ax + local.y * ay. With ax (2, 0), ay (0, 2) and d (10, 4), det is 4 and
  // local is (5, 2).
  glm::vec2 local{(d.x * ay.y - d.y * ay.x) / det, (ax.x * d.y - ax.y * d.x) / det};
  glm::vec2 lo = rectMin();
  glm::vec2 hi = lo + layoutSize;
  return local.x >= lo.x && local.x <= hi.x && local.y >= lo.y && local.y <= hi.y;
}

Color UIElement::DrawColor() const { return {color.r * tint.r, color.g * tint.g, color.b * tint.b, EffectiveAlpha()}; }

void UIElement::HashDrawState(DrawStateHash& hash) const {
  // The address tells apart two elements whose fields are equal.
  hash.Add(this);
  hash.Add(enabled());
  hash.Add(anchorMin);
  hash.Add(anchorMax);
  hash.Add(pivot);
  hash.Add(size);
  hash.Add(tint);
  hash.Add(color);
  hash.Add(crossFadeAlpha());
}

}  // namespace platform
