/*
 * Records shapes as deferred cutting jobs and turns them into one flat triangle list when a draw,
 * the bounds or an outline first needs it. Each add queues a job and renews the content stamp,
 * which tells the hash that the picture changed without reading vertices. Cutting runs the waiting
 * jobs in order, widens the local box and rebuilds the clusters that drawing tests against the
 * camera. Code that reads the cached geometry must call MakePending first.
 */
#include "platform/render/ShapeRenderer.h"

#include <algorithm>
#include <span>

#include "platform/render/DrawStateHash.h"
#include "platform/render/RenderContext.h"
#include "platform/render/ShapeTessellator.h"

namespace platform {

void ShapeRenderer::Finish(std::vector<glm::vec2> outline, std::size_t firstVertex) const {
  for (std::size_t i = firstVertex; i < vertices.size(); ++i) {
    const glm::vec3& p = vertices[i].position;
    // The very first vertex seeds the box; otherwise the initial zero corners would stretch it to
    // the origin. Shapes that cut to nothing leave firstVertex at 0, so the next one still seeds
    // it.
    if (i == 0 && firstVertex == 0) {
      boundsMin = boundsMax = p;
    } else {
      boundsMin = glm::min(boundsMin, p);
      boundsMax = glm::max(boundsMax, p);
    }
  }
  shapes.push_back(Shape{std::move(outline), firstVertex, vertices.size() - firstVertex});
}

int ShapeRenderer::Add(Cut cut) {
  pending.push_back(std::move(cut));
  contentStamp = NextDrawStamp();
  // Counts cut and waiting shapes together, so an index stays right after cutting: 3 cut plus 2
  // waiting, the new one included, gives 4.
  return static_cast<int>(shapeCount()) - 1;
}

void ShapeRenderer::MakePending() const {
  if (pending.empty()) {
    return;
  }
  std::vector<Cut> cuts = std::move(pending);
  pending.clear();
  for (const Cut& cut : cuts) {
    std::size_t first = vertices.size();
    Finish(cut(vertices), first);
  }
  vertices.shrink_to_fit();  // a level's art holds tens of thousands: no doubling slack
  // Rebuilt from the start because new vertices may extend the last, partly filled cluster. With
  // 96 vertices per cluster, 200 would give runs starting at 0, 96 and 192, the last holding 8.
  clusters.clear();
  const std::size_t perCluster = 3 * kClusterTriangles;
  for (std::size_t first = 0; first < vertices.size(); first += perCluster) {
    const std::size_t end = std::min(vertices.size(), first + perCluster);
    Cluster cluster{vertices[first].position, vertices[first].position};
    for (std::size_t i = first + 1; i < end; ++i) {
      cluster.min = glm::min(cluster.min, vertices[i].position);
      cluster.max = glm::max(cluster.max, vertices[i].position);
    }
    clusters.push_back(cluster);
  }
}

int ShapeRenderer::AddPolygon(const std::vector<glm::vec2>& points, Color color) {
  // The job holds its own copy of the points, since it runs after the caller's vector may be gone.
  return Add([points, color](std::vector<ShapeVertex>& out) {
    ShapeTessellator::Polygon(points, {}, color, out);
    return points;
  });
}

int ShapeRenderer::AddPolygon(const std::vector<glm::vec2>& points, const std::vector<Color>& colors) {
  return Add([points, colors](std::vector<ShapeVertex>& out) {
    ShapeTessellator::Polygon(points, colors, colors.empty() ? Color{} : colors.front(), out);
    return points;
  });
}

int ShapeRenderer::AddCircle(glm::vec2 centre, float radius, Color color, int segments) {
  return AddCircle(centre, radius, color, color, segments);
}

int ShapeRenderer::AddCircle(glm::vec2 centre, float radius, Color inner, Color outer, int segments) {
  return Add([=](std::vector<ShapeVertex>& out) {
    ShapeTessellator::Circle(centre, radius, inner, outer, segments, out);
    return ShapeTessellator::CircleOutline(centre, radius, segments);
  });
}

int ShapeRenderer::AddRect(glm::vec2 centre, glm::vec2 size, Color color) {
  return AddGradientRect(centre, size, color, color);
}

int ShapeRenderer::AddGradientRect(glm::vec2 centre, glm::vec2 size, Color top, Color bottom) {
  glm::vec2 h = glm::abs(size) * 0.5f;
  std::vector<glm::vec2> outline = {centre + glm::vec2(-h.x, -h.y), centre + glm::vec2(h.x, -h.y),
                                    centre + glm::vec2(h.x, h.y), centre + glm::vec2(-h.x, h.y)};
  // Corners run counter-clockwise from the lower left with y up, so the first two take bottom.
  // Size (4, 2) at the origin gives (-2,-1), (2,-1), (2,1), (-2,1).
  return AddPolygon(outline, {bottom, bottom, top, top});
}

int ShapeRenderer::AddRoundedRect(glm::vec2 centre, glm::vec2 size, float radius, Color color) {
  return Add([=](std::vector<ShapeVertex>& out) {
    std::vector<glm::vec2> outline = ShapeTessellator::RoundedRectOutline(centre, size, radius);
    ShapeTessellator::Polygon(outline, {}, color, out);
    return outline;
  });
}

int ShapeRenderer::AddLine(const std::vector<glm::vec2>& points, float width, Color color, bool closed) {
  return Add([points, width, color, closed](std::vector<ShapeVertex>& out) {
    ShapeTessellator::Line(points, width, color, closed, out);
    return points;
  });
}

int ShapeRenderer::AddTriangles(const std::vector<ShapeVertex>& raw) {
  return Add([raw](std::vector<ShapeVertex>& out) {
    // Drops a trailing incomplete triangle, 7 vertices keeping 6; leftovers would shift the
    // grouping by threes of every later shape.
    out.insert(out.end(), raw.begin(), raw.begin() + static_cast<std::ptrdiff_t>(raw.size() - raw.size() % 3));
    return std::vector<glm::vec2>{};
  });
}

void ShapeRenderer::Clear() {
  pending.clear();
  shapes.clear();
  vertices.clear();
  clusters.clear();
  boundsMin = boundsMax = glm::vec3(0.0f);
  contentStamp = NextDrawStamp();
}

void ShapeRenderer::HashDrawState(DrawStateHash& hash) const {
  Renderer::HashDrawState(hash);
  hash.Add(contentStamp);
}

const std::vector<glm::vec2>& ShapeRenderer::Outline(std::size_t shape) const {
  // An index out of range gets this shared empty outline, so the returned reference stays valid.
  static const std::vector<glm::vec2> kNone;
  MakePending();
  return shape < shapes.size() ? shapes[shape].outline : kNone;
}

void ShapeRenderer::Draw(RenderContext& context) {
  MakePending();
  context.SetTint(ownMaterial.color);
  context.SetUvTransform(ownMaterial.mainTextureScale, ownMaterial.mainTextureOffset);
  Texture* texture = ownMaterial.mainTexture.get();
  // A single cluster's box equals the whole renderer's bounds, so testing it again would gain
  // nothing.
  if (clusters.size() < 2) {
    context.AddTriangles(vertices, texture);
    return;
  }
  // Runs the camera surely cannot see are left out; the rest go in order, neighbours together.
  // What is left out would have been dropped as off the screen, so the picture is the same.
  const std::size_t perCluster = 3 * kClusterTriangles;
  const std::span<const ShapeVertex> all(vertices);
  std::size_t runStart = 0;
  std::size_t runEnd = 0;
  for (std::size_t c = 0; c < clusters.size(); ++c) {
    if (!context.IsVisible(clusters[c].min, clusters[c].max)) {
      continue;
    }
    const std::size_t first = c * perCluster;
    // A gap ends the current run. With clusters 0, 1 and 3 visible, vertices 0 to 191 are emitted
    // and a new run starts at 288.
    if (first != runEnd) {
      if (runEnd > runStart) context.AddTriangles(all.subspan(runStart, runEnd - runStart), texture);
      runStart = first;
    }
    runEnd = std::min(vertices.size(), first + perCluster);
  }
  if (runEnd > runStart) context.AddTriangles(all.subspan(runStart, runEnd - runStart), texture);
}

bool ShapeRenderer::LocalBounds(glm::vec3& min, glm::vec3& max) const {
  MakePending();
  // Tests vertices, not shapes, because a shape can cut to no triangles.
  if (vertices.empty()) {
    return false;
  }
  min = boundsMin;
  max = boundsMax;
  return true;
}

}  // namespace platform
