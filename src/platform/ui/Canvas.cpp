/*
 * Turns a tree of objects into a flat draw list, then draws it forwards and hit-tests it
 * backwards. UpdateLayout rebuilds the list from the canvas object down, and LayOut recurses
 * through the children, passing on the matrix, rectangle, alpha and group flags. Draw lays out
 * first, but Raycast reads the list as it stands. The list holds plain element pointers, so call
 * UpdateLayout before Raycast if objects may have changed or gone.
 */
#include "platform/ui/Canvas.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderContext.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasSystem.h"
#include "platform/ui/UIElement.h"

namespace platform {

// Making the system also registers it as the render system's screen layer, which is how canvases
// get drawn.
void Canvas::Awake() { CanvasSystem::Of(engine()); }

glm::vec4 Canvas::screenRect() const {
  if (renderMode == CanvasRenderMode::ScreenSpaceCamera && worldCamera) {
    return worldCamera->pixelRect();
  }
  glm::vec2 screen = RenderSystem::ScreenSizeOf(engine());
  return {0.0f, 0.0f, screen.x, screen.y};
}

float Canvas::scaleFactor() const {
  glm::vec4 r = screenRect();
  glm::vec2 ref = glm::max(referenceResolution, glm::vec2(1.0f));
  // An empty rectangle would send log2 to minus infinity and could leave a scale of 0, by which
  // canvasSize and ScreenToCanvas divide.
  if (r.z <= 0.0f || r.w <= 0.0f) {
    return 1.0f;
  }
  float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  float logWidth = std::log2(r.z / ref.x);
  float logHeight = std::log2(r.w / ref.y);
  // Blending logarithms gives a weighted geometric mean. For 2560x1080 against 1280x720 the ratios
  // are 2 and 1.5: match 1 gives 1.5, match 0 gives 2, and match 0.5 gives about 1.73, the root of
  // 2 * 1.5.
  return std::exp2(logWidth + (logHeight - logWidth) * match);
}

glm::vec2 Canvas::canvasSize() const {
  glm::vec4 r = screenRect();
  return glm::vec2(r.z, r.w) / scaleFactor();
}

glm::vec2 Canvas::ScreenToCanvas(glm::vec2 p) const {
  glm::vec4 r = screenRect();
  // With a full-screen 1920x1080 rectangle and scale 1.5, pixel (1920, 1080) becomes (960, 540) /
  // 1.5 = (640, 360), the top right corner.
  return (p - glm::vec2(r.x, r.y) - glm::vec2(r.z, r.w) * 0.5f) / scaleFactor();
}

glm::vec2 Canvas::CanvasToScreen(glm::vec2 c) const {
  glm::vec4 r = screenRect();
  return c * scaleFactor() + glm::vec2(r.x, r.y) + glm::vec2(r.z, r.w) * 0.5f;
}

bool Canvas::IsShown() const {
  if (!isActiveAndEnabled()) {
    return false;
  }
  if (renderMode == CanvasRenderMode::ScreenSpaceCamera) {
    return worldCamera && worldCamera->isActiveAndEnabled();
  }
  return true;
}

void Canvas::UpdateLayout() {
  drawList.clear();
  glm::vec2 size = canvasSize();
  GameObject& root = gameObject();
  // The canvas object itself spans the whole canvas, centred on it.
  float alpha = 1.0f;
  bool interactable = true;
  bool blocks = true;
  for (auto& group : root.GetComponents<CanvasGroup>()) {
    if (group->enabled()) {
      alpha *= group->alpha;
      interactable = interactable && group->interactable;
      blocks = blocks && group->blocksRaycasts;
    }
  }
  // Elements on the canvas object ignore their anchors, size and transform. They come first in the
  // list, so everything else is drawn over them.
  for (auto& element : root.GetComponents<UIElement>()) {
    element->layoutSize = size;
    element->layoutMatrix = glm::mat4(1.0f);
    element->groupAlpha = alpha;
    if (element->enabled()) {
      drawList.push_back({element.Get(), interactable, blocks});
    }
  }
  for (GameObject* child : root.children()) {
    LayOut(*child, glm::mat4(1.0f), -size * 0.5f, size, alpha, interactable, blocks);
  }
}

void Canvas::LayOut(GameObject& object, const glm::mat4& parentMatrix, glm::vec2 parentMin, glm::vec2 parentSize,
                    float alpha, bool isInteractable, bool blocksRaycasts) {
  // activeSelf is enough because the walk never goes below an inactive object.
  if (!object.activeSelf()) {
    return;
  }
  // One walk over the components, without the vectors of Refs GetComponents builds: this runs for
  // every object of the canvas on each layout (every pointer press lays the canvases out).
  UIElement* element = nullptr;
  for (const auto& component : object.components()) {
    // Even a disabled Canvas stops the walk, so its subtree never enters this list.
    if (dynamic_cast<Canvas*>(component.get()) != nullptr) {
      return;  // the root of a canvas of its own
    }
  }
  for (const auto& component : object.components()) {
    if (auto* group = dynamic_cast<CanvasGroup*>(component.get()); group != nullptr && group->enabled()) {
      alpha *= group->alpha;
      isInteractable = isInteractable && group->interactable;
      blocksRaycasts = blocksRaycasts && group->blocksRaycasts;
    }
    if (element == nullptr) {
      element = dynamic_cast<UIElement*>(component.get());
    }
  }
  const Transform& t = object.transform();
  glm::vec3 local = t.localPosition();
  glm::mat4 turnScale = glm::mat4_cast(t.localRotation()) * glm::scale(glm::mat4(1.0f), t.localScale());

  glm::mat4 matrix;
  glm::vec2 ownMin = parentMin;
  glm::vec2 ownSize = parentSize;
  if (element) {
    // Example: in a 1280x720 parent with parentMin (-640, -360), anchors (0, 0) to (1, 0), size
    // (-40, 100) and pivot (0.5, 0) give span (1, 0), ownSize (1240, 100), anchorPoint (0, -360)
    // and ownMin (-620, 0).
    glm::vec2 span = element->anchorMax - element->anchorMin;
    ownSize = parentSize * span + element->size;
    glm::vec2 anchorPoint = parentMin + parentSize * (element->anchorMin + span * element->pivot);
    matrix =
        parentMatrix * glm::translate(glm::mat4(1.0f), glm::vec3(anchorPoint + glm::vec2(local), 0.0f)) * turnScale;
    // The matrix puts the origin at the pivot, so the children need the lower left corner measured
    // from there.
    ownMin = -element->pivot * ownSize;
    // A second pass, because a CanvasGroup listed after the element must already be in alpha and
    // the flags. All elements of the object share the first one's rectangle.
    for (const auto& component : object.components()) {
      auto* each = dynamic_cast<UIElement*>(component.get());
      if (each == nullptr) {
        continue;
      }
      each->layoutSize = ownSize;
      each->layoutMatrix = matrix;
      each->groupAlpha = alpha;
      if (each->enabled()) {
        drawList.push_back({each, isInteractable, blocksRaycasts});
      }
    }
  } else {
    // An object without an element moves its children but hands them its parent's rectangle, so
    // their anchors still resolve against that size.
    matrix = parentMatrix * glm::translate(glm::mat4(1.0f), glm::vec3(glm::vec2(local), 0.0f)) * turnScale;
  }
  for (GameObject* child : object.children()) {
    LayOut(*child, matrix, ownMin, ownSize, alpha, isInteractable, blocksRaycasts);
  }
}

void Canvas::Draw(RenderContext& context) {
  UpdateLayout();
  glm::vec4 r = screenRect();
  glm::vec2 screen = glm::vec2(context.screenSize());
  float s = scaleFactor();
  // Canvas units (centre origin, y up) to pixels (top-left origin, y down).
  glm::vec2 centre{r.x + r.z * 0.5f, screen.y - (r.y + r.w * 0.5f)};
  glm::mat4 toPixels =
      glm::translate(glm::mat4(1.0f), glm::vec3(centre, 0.0f)) * glm::scale(glm::mat4(1.0f), {s, -s, 1.0f});
  // The y of the rectangle is flipped to its top edge: on a screen 1080 high, a viewport with y
  // 100 and height 400 starts at 1080 - 100 - 400 = 580.
  context.BeginScreen({r.x, screen.y - r.y - r.w, r.z, r.w});
  for (const Entry& entry : drawList) {
    if (entry.element->EffectiveAlpha() <= 0.0f) {
      continue;
    }
    context.SetTransform(toPixels * entry.element->canvasMatrix());
    context.SetTint(Color{});
    context.SetUvTransform({1.0f, 1.0f}, {0.0f, 0.0f});
    entry.element->DrawUI(context);
  }
}

UIElement* Canvas::Raycast(glm::vec2 screenPixel, bool* isInteractable) {
  glm::vec4 r = screenRect();
  if (screenPixel.x < r.x || screenPixel.y < r.y || screenPixel.x > r.x + r.z || screenPixel.y > r.y + r.w) {
    return nullptr;
  }
  glm::vec2 point = ScreenToCanvas(screenPixel);
  // Parents precede their children in the list and earlier siblings precede later ones, so the
  // first match from the back is the one drawn on top.
  for (auto it = drawList.rbegin(); it != drawList.rend(); ++it) {
    UIElement* element = it->element;
    if (!element->raycastTarget || !it->blocksRaycasts) {
      continue;
    }
    if (element->ContainsCanvasPoint(point)) {
      if (isInteractable != nullptr) {
        *isInteractable = it->isInteractable;
      }
      return element;
    }
  }
  return nullptr;
}

}  // namespace platform
