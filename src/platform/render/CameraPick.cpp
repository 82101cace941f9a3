/*
 * Finds the camera that shows a world point by filtering the cameras, sorting them by depth and
 * testing the point from the last drawn to the first. The object overload passes its position and
 * layer to the point overload, which calls InDrawOrder once and then ScreenPointIn per camera
 * until one gives a pixel.
 */
#include "platform/render/CameraPick.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"

namespace platform {

std::vector<Camera*> CameraPick::InDrawOrder(const Engine& engine) {
  // FindObjectsOfType gives creation order and only objects active in the hierarchy.
  std::vector<Camera*> cameras;
  for (const Ref<Camera>& camera : engine.FindObjectsOfType<Camera>()) {
    if (camera->enabled()) {
      cameras.push_back(camera.Get());
    }
  }
  // Stability keeps creation order among equal depths: cameras A, B, C with depths 0, 1, 0 come
  // out as A, C, B.
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return cameras;
}

std::optional<glm::vec2> CameraPick::ScreenPointIn(const Camera& camera, glm::vec3 world, int layer) {
  if (!camera.isActiveAndEnabled() || (camera.cullingMask & LayerBit(layer)) == 0) {
    return std::nullopt;
  }
  const glm::vec3 screen = camera.WorldToScreenPoint(world);
  const glm::vec2 clip = camera.clipRange();
  const glm::vec4 r = camera.pixelRect();
  // Written so that a NaN anywhere reads as not shown.
  const bool isInClipRange = screen.z >= clip.x && screen.z <= clip.y;
  // A rectangle without area is refused first, since the inclusive edges would still accept its
  // corner point.
  const bool isInRect =
      r.z > 0.0f && r.w > 0.0f && screen.x >= r.x && screen.x <= r.x + r.z && screen.y >= r.y && screen.y <= r.y + r.w;
  if (!isInClipRange || !isInRect) {
    return std::nullopt;
  }
  return glm::vec2(screen);
}

std::optional<CameraPoint> CameraPick::TopmostShowing(const Engine& engine, glm::vec3 world, int layer) {
  const std::vector<Camera*> cameras = InDrawOrder(engine);
  for (auto it = cameras.rbegin(); it != cameras.rend(); ++it) {
    if (std::optional<glm::vec2> pixel = ScreenPointIn(**it, world, layer)) {
      return CameraPoint{Ref<Camera>(*it), *pixel};
    }
  }
  return std::nullopt;
}

std::optional<CameraPoint> CameraPick::TopmostShowing(const GameObject& object) {
  return TopmostShowing(object.engine(), object.transform().position(), object.layer());
}

}  // namespace platform
