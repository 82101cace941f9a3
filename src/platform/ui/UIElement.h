#pragma once

#include <glm/glm.hpp>

#include "platform/tween/Graphic.h"

namespace platform {

class DrawStateHash;
class RenderContext;

// A rectangle of the UI, laid out inside its parent's rectangle (the canvas's at the top).
//
// Layout: the anchors are fractions of the parent's rectangle. With anchorMin == anchorMax the
// element has the given size and its pivot sits at the anchor point plus the object's local
// position (canvas units, y up). Along an axis where the anchors differ, the element stretches
// between them and size is added to that span (0: exactly the span). The object's local rotation
// and scale turn and scale the rectangle about its pivot, so tweens of the transform move UI.
// Objects with no UIElement pass their parent's rectangle on to their children.
//
// Drawn back to front in hierarchy order: a parent below its children, earlier siblings below
// later ones. The base class draws nothing; Image and Text draw.
class UIElement : public Graphic {
 public:
  glm::vec2 anchorMin{0.5f, 0.5f};
  glm::vec2 anchorMax{0.5f, 0.5f};
  glm::vec2 pivot{0.5f, 0.5f};
  glm::vec2 size{100.0f, 100.0f};
  // Takes pointer presses (a label over a button usually does not).
  bool raycastTarget = true;
  // Multiplies color when drawn; a Button sets it for its pressed and disabled looks.
  Color tint;

  void SetAnchor(glm::vec2 anchor) { anchorMin = anchorMax = anchor; }
  // Anchors at the parent's corners: the element covers its parent, inset by -size / 2 per side.
  void Stretch() {
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    size = {0.0f, 0.0f};
  }
  glm::vec2 anchoredPosition() const;
  void SetAnchoredPosition(glm::vec2 position);

  // --- resolved by the canvas's layout pass (Canvas::UpdateLayout) ---
  // The rectangle's size in its own units, and the matrix from its pivot-centred space to
  // canvas units (origin at the canvas centre, y up).
  glm::vec2 rectSize() const { return layoutSize; }
  const glm::mat4& canvasMatrix() const { return layoutMatrix; }
  // Lower-left corner of the rectangle in its own space.
  glm::vec2 rectMin() const { return -pivot * layoutSize; }
  // Alpha of the CanvasGroups above, times the element's own draw alpha.
  float EffectiveAlpha() const { return groupAlpha * DrawAlpha() * tint.a; }
  bool ContainsCanvasPoint(glm::vec2 canvasPoint) const;

  // Emits the element's geometry in its own space (the context maps it to pixels).
  virtual void DrawUI(RenderContext& /*context*/) {}
  // Adds what DrawUI reads besides the layout's transforms, so an unchanged screen is not drawn
  // again (see DrawStateHash); overrides add their own fields after the base's.
  virtual void HashDrawState(DrawStateHash& hash) const;

 protected:
  Color DrawColor() const;  // color times tint, alpha times the groups and the cross-fade

 private:
  friend class Canvas;
  glm::vec2 layoutSize{0.0f};
  glm::mat4 layoutMatrix{1.0f};
  float groupAlpha = 1.0f;
};

}  // namespace platform
