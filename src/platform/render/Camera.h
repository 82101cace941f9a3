#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ray.h"
#include "platform/core/Ref.h"
#include "platform/tween/Graphic.h"

namespace platform {

enum class CameraClearFlags { Sky, SolidColor, Depth, Nothing };

// The bit of a layer in a culling mask (layers 0..31).
constexpr int LayerBit(int layer) { return (layer >= 0 && layer < 32) ? static_cast<int>(1u << layer) : 0; }

// A camera on a scene object. It looks along its object's forward axis (+z), with +y up and +x to
// the right, and draws every enabled renderer whose object's layer is in cullingMask. Enabled
// cameras draw in increasing depth; a later camera draws over an earlier one.
//
// Screen points are in pixels with the origin at the bottom-left of the screen, as touches are.
class Camera : public Component {
 public:
  bool orthographic = false;
  float orthographicSize = 5.0f;  // half the view height, world units
  float fieldOfView = 60.0f;      // vertical, degrees
  float nearClip = 0.3f;
  float farClip = 1000.0f;
  float depth = 0.0f;
  int cullingMask = ~0;
  CameraClearFlags clearFlags = CameraClearFlags::Sky;
  Color backgroundColor = Color::FromRgb(0x31344A);
  // Viewport on the screen, as fractions: x, y of the bottom-left corner, width, height.
  glm::vec4 rect{0.0f, 0.0f, 1.0f, 1.0f};

  // The first enabled camera, active in the hierarchy, whose object is tagged "MainCamera".
  static Ref<Camera> main();

  // Width over height of the camera's viewport on the current screen.
  float aspect() const;
  // The viewport in screen pixels: x, y (bottom-left), width, height.
  glm::vec4 pixelRect() const;
  // The distances along forward that are drawn: near, far. A perspective camera never draws at or
  // behind its own position, whatever nearClip says; far is never nearer than near.
  glm::vec2 clipRange() const;

  // The ray from the camera through a screen pixel; direction normalised. An orthographic ray
  // starts on the camera's plane and runs along forward.
  Ray ScreenPointToRay(glm::vec2 screenPixel) const;
  // Screen pixel x, y (origin bottom-left) and the distance along forward in z.
  glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
  // The world point at screen pixel x, y and distance z along forward.
  glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const;

  // World to camera space (camera at the origin looking along +z); scale is ignored.
  glm::mat4 WorldToCameraMatrix() const;
  // Camera space to normalised device x, y in [-1, 1] (w divided out); z is kept as distance.
  glm::vec3 CameraToViewport(glm::vec3 cameraSpace) const;
};

}  // namespace platform
