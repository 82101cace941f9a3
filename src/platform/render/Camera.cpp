/*
 * Maps points between world space, camera space and screen pixels. World points pass through the
 * camera matrix, the projection and then the viewport rectangle; ScreenToWorldPoint undoes those
 * steps in reverse, and ScreenPointToRay builds on it. The fields, transform and screen size are
 * read afresh on each call, so a pixel leads back to its point only while none of them changes.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Engine.h"
#include "platform/render/RenderSystem.h"

namespace platform {
namespace {

constexpr float kMinPerspectiveNear = 1e-3f;

}  // namespace

Ref<Camera> Camera::main() {
  if (!Engine::HasCurrent()) {
    return nullptr;
  }
  for (GameObject* object : Engine::Current().FindGameObjectsWithTag("MainCamera")) {
    for (auto& camera : object->GetComponents<Camera>()) {
      if (camera->enabled()) {
        return camera;
      }
    }
  }
  return nullptr;
}

glm::vec4 Camera::pixelRect() const {
  glm::vec2 screen = RenderSystem::ScreenSizeOf(engine());
  glm::vec4 r = glm::clamp(rect, glm::vec4(0.0f), glm::vec4(1.0f));
  float x = r.x * screen.x;
  float y = r.y * screen.y;
  // Cuts off what would pass the screen's edge: x 0.75 with width 0.5 keeps 0.25, or 250 of 1000
  // pixels.
  float w = std::min(r.z, 1.0f - r.x) * screen.x;
  float h = std::min(r.w, 1.0f - r.y) * screen.y;
  return {x, y, std::max(w, 0.0f), std::max(h, 0.0f)};
}

glm::vec2 Camera::clipRange() const {
  float nearest = orthographic ? nearClip : std::max(nearClip, kMinPerspectiveNear);
  return {nearest, std::max(farClip, nearest)};
}

float Camera::aspect() const {
  glm::vec4 r = pixelRect();
  return r.w > 0.0f ? r.z / r.w : 1.0f;
}

glm::mat4 Camera::WorldToCameraMatrix() const {
  const Transform& t = transform();
  // Leaving scale out keeps view z in world units.
  glm::mat4 cameraToWorld = glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
  return glm::inverse(cameraToWorld);
}

glm::vec3 Camera::CameraToViewport(glm::vec3 v) const {
  float a = aspect();
  if (orthographic) {
    float size = orthographicSize != 0.0f ? orthographicSize : 1e-6f;
    return {v.x / (size * a), v.y / size, v.z};
  }
  // The clamp keeps the tangent finite and above zero; ScreenToWorldPoint needs the same one to
  // stay the inverse.
  float tanHalf = std::tan(glm::radians(std::clamp(fieldOfView, 0.01f, 179.0f)) * 0.5f);
  // Avoids dividing by zero on the camera's plane. A point behind keeps its negative z, so its x
  // and y come out mirrored; callers can tell by the z returned.
  float z = std::abs(v.z) > 1e-6f ? v.z : 1e-6f;
  return {v.x / (z * tanHalf * a), v.y / (z * tanHalf), v.z};
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
  glm::vec3 view = glm::vec3(WorldToCameraMatrix() * glm::vec4(world, 1.0f));
  glm::vec3 ndc = CameraToViewport(view);
  glm::vec4 r = pixelRect();
  return {r.x + (ndc.x + 1.0f) * 0.5f * r.z, r.y + (ndc.y + 1.0f) * 0.5f * r.w, view.z};
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 screen) const {
  glm::vec4 r = pixelRect();
  // Inverse of WorldToScreenPoint: in a viewport 200 wide from x 100, pixel 250 gives 0.5. An
  // empty viewport gives its centre.
  float nx = r.z > 0.0f ? (screen.x - r.x) / r.z * 2.0f - 1.0f : 0.0f;
  float ny = r.w > 0.0f ? (screen.y - r.y) / r.w * 2.0f - 1.0f : 0.0f;
  float a = aspect();
  glm::vec3 view;
  if (orthographic) {
    view = {nx * orthographicSize * a, ny * orthographicSize, screen.z};
  } else {
    float tanHalf = std::tan(glm::radians(std::clamp(fieldOfView, 0.01f, 179.0f)) * 0.5f);
    view = {nx * screen.z * tanHalf * a, ny * screen.z * tanHalf, screen.z};
  }
  const Transform& t = transform();
  return t.position() + t.rotation() * view;
}

Ray Camera::ScreenPointToRay(glm::vec2 screenPixel) const {
  const Transform& t = transform();
  Ray ray;
  if (orthographic) {
    ray.origin = ScreenToWorldPoint({screenPixel, 0.0f});
    ray.direction = glm::normalize(t.rotation() * glm::vec3(0.0f, 0.0f, 1.0f));
  } else {
    ray.origin = t.position();
    // The distance must not be 0, which would give the camera's own position and no direction to
    // normalise.
    ray.direction = glm::normalize(ScreenToWorldPoint({screenPixel, 1.0f}) - t.position());
  }
  return ray;
}

}  // namespace platform
