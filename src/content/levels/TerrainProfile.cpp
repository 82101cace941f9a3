/*
 * Answers height and slope queries on a line of ground points sorted by x, finding the edge under
 * x by binary search and interpolating along it.
 */
#include "content/levels/TerrainProfile.h"

#include <algorithm>
#include <cmath>

namespace game {

// Finds the first point right of x and steps back one. With points at 0, 10 and 20, x = 10 gives
// edge 1, and x = 20 is clamped to edge 1 as well. Needs at least two points, or size() - 2 wraps
// around.
std::size_t TerrainProfile::EdgeAt(float x) const {
  const auto it = std::upper_bound(linePoints.begin(), linePoints.end(), x,
                                   [](float value, const glm::vec2& p) { return value < p.x; });
  const std::size_t after = static_cast<std::size_t>(it - linePoints.begin());
  if (after == 0) return 0;
  return std::min(after - 1, linePoints.size() - 2);
}

float TerrainProfile::HeightAt(float x) const {
  if (linePoints.empty()) return 0.0f;
  if (linePoints.size() == 1 || x <= linePoints.front().x) return linePoints.front().y;
  if (x >= linePoints.back().x) return linePoints.back().y;
  const std::size_t i = EdgeAt(x);
  const glm::vec2 a = linePoints[i];
  const glm::vec2 b = linePoints[i + 1];
  const float t = (x - a.x) / (b.x - a.x);
  return a.y + (b.y - a.y) * t;
}

float TerrainProfile::SlopeAt(float x) const {
  // At an inner corner the edge to its right counts; at the last point, the last edge.
  if (linePoints.size() < 2 || x < linePoints.front().x || x > linePoints.back().x) return 0.0f;
  const std::size_t i = EdgeAt(x);
  const glm::vec2 a = linePoints[i];
  const glm::vec2 b = linePoints[i + 1];
  return (b.y - a.y) / (b.x - a.x);
}

// The factor is 180 / pi, so a slope of 1 gives 45 degrees.
float TerrainProfile::SlopeDegreesAt(float x) const { return std::atan(SlopeAt(x)) * 57.29578f; }

std::pair<float, float> TerrainProfile::HeightRange(float x0, float x1) const {
  if (x1 < x0) std::swap(x0, x1);
  float lowest = std::min(HeightAt(x0), HeightAt(x1));
  float highest = std::max(HeightAt(x0), HeightAt(x1));
  // Straight edges have their extremes at their ends, so the two borders and the corners between
  // them are enough.
  for (const glm::vec2& p : linePoints) {
    if (p.x > x0 && p.x < x1) {
      lowest = std::min(lowest, p.y);
      highest = std::max(highest, p.y);
    }
  }
  return {lowest, highest};
}

float TerrainProfile::MinHeight(float x0, float x1) const { return HeightRange(x0, x1).first; }

float TerrainProfile::MaxHeight(float x0, float x1) const { return HeightRange(x0, x1).second; }

}  // namespace game
