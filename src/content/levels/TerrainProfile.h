#pragma once

#include <utility>
#include <vector>

#include <glm/glm.hpp>

namespace game {

// The ground line of a level: points listed left to right with strictly increasing x, joined by
// straight edges. Height and slope are defined between the first and the last point and held
// flat beyond them, so queries never fall off the ends.
class TerrainProfile {
 public:
  TerrainProfile() = default;
  explicit TerrainProfile(std::vector<glm::vec2> points) : linePoints(std::move(points)) {}

  const std::vector<glm::vec2>& points() const { return linePoints; }
  bool empty() const { return linePoints.empty(); }
  float firstX() const { return linePoints.empty() ? 0.0f : linePoints.front().x; }
  float lastX() const { return linePoints.empty() ? 0.0f : linePoints.back().x; }

  float HeightAt(float x) const;
  // Rise over run of the edge under x (0 beyond the ends).
  float SlopeAt(float x) const;
  // Slope as an angle in degrees, positive uphill to the right.
  float SlopeDegreesAt(float x) const;
  // Lowest and highest ground between x0 and x1 (inclusive, any order), corners included.
  float MinHeight(float x0, float x1) const;
  float MaxHeight(float x0, float x1) const;
  // Lowest and highest ground between x0 and x1 (either order).
  std::pair<float, float> HeightRange(float x0, float x1) const;

 private:
  // Index of the edge [i, i + 1] that holds x; clamped to the first and last edge.
  std::size_t EdgeAt(float x) const;

  std::vector<glm::vec2> linePoints;
};

}  // namespace game
