#pragma once

#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Renderer.h"

namespace platform {

// Filled shapes in the object's local xy plane, drawn in the order they were added. Shapes are
// cut into triangles once, the first time anything needs them (a draw, the bounds, the triangles
// or an outline), so a static level costs nothing per frame but drawing, and a run that draws
// nothing (headless) never cuts them. With a texture in the material, the texture repeats across
// the plane once per local unit (see Material::mainTextureScale / mainTextureOffset).
class ShapeRenderer : public Renderer {
 public:
  // Each Add returns the new shape's index.
  int AddPolygon(const std::vector<glm::vec2>& points, Color color);
  // One colour per point, for gradients.
  int AddPolygon(const std::vector<glm::vec2>& points, const std::vector<Color>& colors);
  int AddCircle(glm::vec2 centre, float radius, Color color, int segments = 32);
  // A disc whose colour runs from the centre to the rim (glows, shaded wheels).
  int AddCircle(glm::vec2 centre, float radius, Color inner, Color outer, int segments = 32);
  int AddRect(glm::vec2 centre, glm::vec2 size, Color color);
  // A rectangle shaded from top to bottom.
  int AddGradientRect(glm::vec2 centre, glm::vec2 size, Color top, Color bottom);
  int AddRoundedRect(glm::vec2 centre, glm::vec2 size, float radius, Color color);
  // A polyline of the given width; closed joins the last point to the first.
  int AddLine(const std::vector<glm::vec2>& points, float width, Color color, bool closed = false);
  // Raw triangles (three vertices each) with their own colours and texture coordinates.
  int AddTriangles(const std::vector<ShapeVertex>& triangles);
  void Clear();

  std::size_t shapeCount() const { return shapes.size() + pending.size(); }
  // The outline a shape was made from (empty for raw triangles); a line gives its points.
  const std::vector<glm::vec2>& Outline(std::size_t shape) const;
  const std::vector<ShapeVertex>& triangles() const {
    MakePending();
    return vertices;
  }

  void Draw(RenderContext& context) override;
  bool LocalBounds(glm::vec3& min, glm::vec3& max) const override;
  void HashDrawState(DrawStateHash& hash) const override;

 private:
  // Cuts a shape: appends its triangles and gives its outline.
  using Cut = std::function<std::vector<glm::vec2>(std::vector<ShapeVertex>&)>;
  int Add(Cut cut);
  void Finish(std::vector<glm::vec2> outline, std::size_t firstVertex) const;
  void MakePending() const;

  struct Shape {
    std::vector<glm::vec2> outline;
    std::size_t firstVertex = 0;
    std::size_t vertexCount = 0;
  };
  // Cut on first need, in the order added; the cut ones below are a cache of them.
  mutable std::vector<Cut> pending;
  mutable std::vector<Shape> shapes;
  mutable std::vector<ShapeVertex> vertices;
  mutable glm::vec3 boundsMin{0.0f};
  mutable glm::vec3 boundsMax{0.0f};
  // The triangles in runs of kClusterTriangles with their local boxes, so that a long terrain
  // piece half on the screen hands the camera only the runs it can see.
  static constexpr std::size_t kClusterTriangles = 32;
  struct Cluster {
    glm::vec3 min, max;
  };
  mutable std::vector<Cluster> clusters;
  std::uint64_t contentStamp = 0;  // new on every Add or Clear
};

}  // namespace platform
