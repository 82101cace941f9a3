#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {

class Camera;
class RenderContext;
class UIElement;

enum class CanvasRenderMode {
  ScreenSpaceOverlay,  // drawn over every camera
  ScreenSpaceCamera,   // drawn right after worldCamera, over its viewport, only while it is enabled
};

// The root of a UI: lays its subtree out for a design resolution (1280x720) and scales it to the
// screen. By default the design height always fills the screen height, so a wider screen shows
// more at the sides and a button keeps its size relative to the screen height.
//
// Canvas units: origin at the canvas centre, y up; the canvas is referenceResolution.y high and
// as wide as the screen's aspect makes it.
class Canvas : public Component {
 public:
  CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
  Ref<Camera> worldCamera;
  int sortingOrder = 0;
  glm::vec2 referenceResolution{1280.0f, 720.0f};
  // 0: the design width fills the screen width; 1: the design height fills the height.
  float matchWidthOrHeight = 1.0f;

  // Screen pixels per canvas unit.
  float scaleFactor() const;
  glm::vec2 canvasSize() const;
  // The part of the screen the canvas covers: x, y (bottom-left), width, height in pixels.
  glm::vec4 screenRect() const;
  glm::vec2 ScreenToCanvas(glm::vec2 screenPixel) const;
  glm::vec2 CanvasToScreen(glm::vec2 canvasPoint) const;
  // Drawn and taking presses this frame.
  bool IsShown() const;

  // Lays out the subtree and lists its elements in draw order.
  void UpdateLayout();
  struct Entry {
    UIElement* element;
    bool isInteractable;  // no CanvasGroup above says otherwise
    bool blocksRaycasts;
  };
  const std::vector<Entry>& elements() const { return drawList; }
  void Draw(RenderContext& context);
  // The top-most raycast target under a screen pixel, or nullptr.
  UIElement* Raycast(glm::vec2 screenPixel, bool* isInteractable = nullptr);

 protected:
  void Awake() override;

 private:
  void LayOut(class GameObject& object, const glm::mat4& parentMatrix, glm::vec2 parentMin, glm::vec2 parentSize,
              float alpha, bool isInteractable, bool blocksRaycasts);
  std::vector<Entry> drawList;
};

}  // namespace platform
