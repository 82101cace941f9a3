#pragma once

// Which camera shows what. The renderer draws in InDrawOrder, pointer presses walk it backwards,
// and the desktop controls put their virtual touch where TopmostShowing says: one rule, so a key
// lands on a control exactly where a finger on the drawn picture would.
//
// A camera shows a world point on a layer when it is enabled on an object active in the
// hierarchy, its culling mask has the layer, the point's distance along its forward axis lies in
// its clip range and the point falls inside its pixel rectangle (edges included). Of the cameras
// that show a point, the one drawn last is on top: the highest depth, and of equal depths the
// one created later, as the renderer draws equal depths in creation order.

#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Ref.h"

namespace platform {

class Camera;
class Engine;
class GameObject;

// A camera and the screen pixel (origin bottom-left) where it shows a point.
struct CameraPoint {
  Ref<Camera> camera;
  glm::vec2 screenPixel{0.0f};
};

class CameraPick {
 public:
  // The cameras that draw, first drawn first. The pointers are for this frame's pass only.
  static std::vector<Camera*> InDrawOrder(const Engine& engine);
  // Where camera shows the world point on layer; nothing when it does not show it.
  static std::optional<glm::vec2> ScreenPointIn(const Camera& camera, glm::vec3 world, int layer);
  // The top-most camera showing the point, or nothing when no camera shows it.
  static std::optional<CameraPoint> TopmostShowing(const Engine& engine, glm::vec3 world, int layer);
  // The same for an object: its world position on its layer.
  static std::optional<CameraPoint> TopmostShowing(const GameObject& object);
};

}  // namespace platform
