#include "platform/render/ShapeRenderer.h"

#include <algorithm>

#include "platform/render/DrawStateHash.h"
#include "platform/render/RenderContext.h"
#include "platform/render/ShapeTessellator.h"

namespace platform {

int ShapeRenderer::Finish(std::vector<glm::vec2> outline, std::size_t firstVertex) {
  for (std::size_t i = firstVertex; i < vertices.size(); ++i) {
    const glm::vec3& p = vertices[i].position;
    if (i == 0 && firstVertex == 0) {
      boundsMin = boundsMax = p;
    } else {
      boundsMin = glm::min(boundsMin, p);
      boundsMax = glm::max(boundsMax, p);
    }
  }
  shapes.push_back(Shape{std::move(outline), firstVertex, vertices.size() - firstVertex});
  contentStamp = NextDrawStamp();
  return static_cast<int>(shapes.size()) - 1;
}

int ShapeRenderer::AddPolygon(const std::vector<glm::vec2>& points, Color color) {
  std::size_t first = vertices.size();
  ShapeTessellator::Polygon(points, {}, color, vertices);
  return Finish(points, first);
}

int ShapeRenderer::AddPolygon(const std::vector<glm::vec2>& points, const std::vector<Color>& colors) {
  std::size_t first = vertices.size();
  ShapeTessellator::Polygon(points, colors, colors.empty() ? Color{} : colors.front(), vertices);
  return Finish(points, first);
}

int ShapeRenderer::AddCircle(glm::vec2 centre, float radius, Color color, int segments) {
  return AddCircle(centre, radius, color, color, segments);
}

int ShapeRenderer::AddCircle(glm::vec2 centre, float radius, Color inner, Color outer, int segments) {
  std::size_t first = vertices.size();
  ShapeTessellator::Circle(centre, radius, inner, outer, segments, vertices);
  return Finish(ShapeTessellator::CircleOutline(centre, radius, segments), first);
}

int ShapeRenderer::AddRect(glm::vec2 centre, glm::vec2 size, Color color) {
  return AddGradientRect(centre, size, color, color);
}

int ShapeRenderer::AddGradientRect(glm::vec2 centre, glm::vec2 size, Color top, Color bottom) {
  glm::vec2 h = glm::abs(size) * 0.5f;
  std::vector<glm::vec2> outline = {centre + glm::vec2(-h.x, -h.y), centre + glm::vec2(h.x, -h.y),
                                    centre + glm::vec2(h.x, h.y), centre + glm::vec2(-h.x, h.y)};
  return AddPolygon(outline, {bottom, bottom, top, top});
}

int ShapeRenderer::AddRoundedRect(glm::vec2 centre, glm::vec2 size, float radius, Color color) {
  return AddPolygon(ShapeTessellator::RoundedRectOutline(centre, size, radius), color);
}

int ShapeRenderer::AddLine(const std::vector<glm::vec2>& points, float width, Color color, bool closed) {
  std::size_t first = vertices.size();
  ShapeTessellator::Line(points, width, color, closed, vertices);
  return Finish(points, first);
}

int ShapeRenderer::AddTriangles(const std::vector<ShapeVertex>& raw) {
  std::size_t first = vertices.size();
  vertices.insert(vertices.end(), raw.begin(), raw.begin() + static_cast<std::ptrdiff_t>(raw.size() - raw.size() % 3));
  return Finish({}, first);
}

void ShapeRenderer::Clear() {
  shapes.clear();
  vertices.clear();
  boundsMin = boundsMax = glm::vec3(0.0f);
  contentStamp = NextDrawStamp();
}

void ShapeRenderer::HashDrawState(DrawStateHash& hash) const {
  Renderer::HashDrawState(hash);
  hash.Add(contentStamp);
}

const std::vector<glm::vec2>& ShapeRenderer::Outline(std::size_t shape) const {
  static const std::vector<glm::vec2> kNone;
  return shape < shapes.size() ? shapes[shape].outline : kNone;
}

void ShapeRenderer::Draw(RenderContext& context) {
  context.SetTint(ownMaterial.color);
  context.SetUvTransform(ownMaterial.mainTextureScale, ownMaterial.mainTextureOffset);
  context.AddTriangles(vertices, ownMaterial.mainTexture.get());
}

bool ShapeRenderer::LocalBounds(glm::vec3& min, glm::vec3& max) const {
  if (vertices.empty()) {
    return false;
  }
  min = boundsMin;
  max = boundsMax;
  return true;
}

}  // namespace platform
