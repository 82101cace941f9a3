#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Renderer.h"

namespace platform {

// Turns outlines into triangles (three ShapeVertex per triangle, appended to out). Texture
// coordinates are the local x and -y, so a material texture repeats once per local unit.
class ShapeTessellator {
 public:
  // A simple polygon, convex or not, either winding; colors has one entry per point or is empty
  // (then color is used). A polygon that cannot be cut into ears is drawn as a fan.
  static void Polygon(const std::vector<glm::vec2>& points, const std::vector<Color>& colors, Color color,
                      std::vector<ShapeVertex>& out);
  // A fan around the centre: the centre takes inner, the rim outer.
  static void Circle(glm::vec2 centre, float radius, Color inner, Color outer, int segments,
                     std::vector<ShapeVertex>& out);
  // A polyline of the given width with mitred joins (bevelled where the turn is sharp).
  static void Line(const std::vector<glm::vec2>& points, float width, Color color, bool isClosed,
                   std::vector<ShapeVertex>& out);

  static std::vector<glm::vec2> CircleOutline(glm::vec2 centre, float radius, int segments);
  static std::vector<glm::vec2> RoundedRectOutline(glm::vec2 centre, glm::vec2 size, float radius);
  // With a given number of steps per corner (outlines with equal steps pair up point by point).
  static std::vector<glm::vec2> RoundedRectOutline(glm::vec2 centre, glm::vec2 size, float radius, int steps);
  static int CornerSteps(float radius);
  // The band between two outlines of equal length, point i of one facing point i of the other.
  static void Band(const std::vector<glm::vec2>& outer, const std::vector<glm::vec2>& inner, Color color,
                   std::vector<ShapeVertex>& out);

  static ShapeVertex Vertex(glm::vec2 p, Color c) { return ShapeVertex{{p.x, p.y, 0.0f}, c, {p.x, -p.y}}; }
};

}  // namespace platform
