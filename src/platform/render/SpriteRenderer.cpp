/*
 * Draws a picture as two triangles in the local xy plane and reports its bounds. Draw and
 * LocalBounds both build their rectangle from DrawSize and pivot, so the two stay in step.
 * HashDrawState mixes in the sprite fields behind both, with the texture's stamp standing for its
 * pixels.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/render/DrawStateHash.h"
#include "platform/render/RenderContext.h"

namespace platform {

glm::vec2 SpriteRenderer::DrawSize() const {
  // One non-zero axis is enough to override the picture's size, so (2, 0) is returned as it is and
  // draws nothing.
  if (size.x != 0.0f || size.y != 0.0f) {
    return size;
  }
  if (!sprite) {
    return glm::vec2(0.0f);
  }
  return glm::vec2(static_cast<float>(sprite->width()), static_cast<float>(sprite->height())) / kPixelsPerUnit;
}

void SpriteRenderer::Draw(RenderContext& context) {
  glm::vec2 s = DrawSize();
  if (s.x == 0.0f || s.y == 0.0f) {
    return;
  }
  glm::vec2 lo = -pivot * s;
  glm::vec2 hi = lo + s;
  float u0 = flipX ? 1.0f : 0.0f, u1 = flipX ? 0.0f : 1.0f;
  float v0 = flipY ? 0.0f : 1.0f, v1 = flipY ? 1.0f : 0.0f;  // v runs down the picture
  Color c = color;
  ShapeVertex quad[6] = {
      {{lo.x, lo.y, 0}, c, {u0, v0}}, {{hi.x, lo.y, 0}, c, {u1, v0}}, {{hi.x, hi.y, 0}, c, {u1, v1}},
      {{lo.x, lo.y, 0}, c, {u0, v0}}, {{hi.x, hi.y, 0}, c, {u1, v1}}, {{lo.x, hi.y, 0}, c, {u0, v1}},
  };
  context.SetTint(ownMaterial.color);
  context.SetUvTransform(ownMaterial.mainTextureScale, ownMaterial.mainTextureOffset);
  context.AddTriangles(quad, sprite.get());
}

void SpriteRenderer::HashDrawState(DrawStateHash& hash) const {
  Renderer::HashDrawState(hash);
  hash.Add(sprite ? sprite->drawStamp() : 0);
  hash.Add(size);
  hash.Add(color);
  hash.Add(pivot);
  hash.Add(flipX);
  hash.Add(flipY);
}

bool SpriteRenderer::LocalBounds(glm::vec3& min, glm::vec3& max) const {
  glm::vec2 s = DrawSize();
  if (s.x == 0.0f || s.y == 0.0f) {
    return false;
  }
  glm::vec2 lo = -pivot * s;
  // A negative size puts lo above lo + s: width -2 with pivot 0.5 gives 1 and -1, hence the
  // sorting.
  min = glm::vec3(glm::min(lo, lo + s), 0.0f);
  max = glm::vec3(glm::max(lo, lo + s), 0.0f);
  return true;
}

}  // namespace platform
