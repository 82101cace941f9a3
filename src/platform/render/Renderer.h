#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/render/Material.h"

namespace platform {

class DrawStateHash;
class RenderContext;

// A vertex of a renderer's geometry, in the object's local space.
struct ShapeVertex {
  glm::vec3 position{0.0f};
  Color color;
  glm::vec2 uv{0.0f};  // texture coordinates, used when the renderer's material has a texture
};

// Base of everything a camera draws: shapes, sprites, world text, particles.
//
// Draw order: renderers are drawn in increasing sortingOrder; within one order the farther from
// the camera first (back to front, measured at the object's origin); then in creation order.
// A disabled renderer, or one on an inactive object, draws nothing.
class Renderer : public Component {
 public:
  int sortingOrder = 0;

  // This renderer's own material (tint, texture, texture offset and scale).
  Material& material() { return ownMaterial; }
  const Material& material() const { return ownMaterial; }

  // Emits the geometry for the camera being drawn. Called only for visible renderers.
  virtual void Draw(RenderContext& context) = 0;
  // Local-space box around everything Draw emits; false when the renderer has nothing to draw.
  // Used to skip renderers a camera cannot see.
  virtual bool LocalBounds(glm::vec3& min, glm::vec3& max) const = 0;
  // Particles simulate in world space and say so: their geometry is not moved by the object.
  virtual bool isInWorldSpace() const { return false; }
  // Adds what Draw reads besides the transform (fields, material, content stamps), so that an
  // unchanged screen is not drawn again. Overrides add their own fields after the base's.
  virtual void HashDrawState(DrawStateHash& hash) const;

 protected:
  Material ownMaterial;
};

}  // namespace platform
