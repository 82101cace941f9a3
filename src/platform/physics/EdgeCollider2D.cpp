#include "platform/physics/EdgeCollider2D.h"

#include <algorithm>
#include <limits>

namespace platform {
namespace {

float Cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

// The solid side's normal of a segment: its right-hand side.
glm::vec2 SolidNormal(glm::vec2 a, glm::vec2 b) {
  glm::vec2 d = b - a;
  float length = glm::length(d);
  return length > 0.0f ? glm::vec2(d.y, -d.x) / length : glm::vec2(0.0f);
}

}  // namespace

void EdgeCollider2D::Describe(std::vector<ShapeGeometry>& out) const {
  ShapeGeometry shape;
  shape.kind = ShapeGeometry::Kind::Chain;
  shape.points.reserve(points.size());
  for (glm::vec2 p : points) {
    shape.points.push_back(p + offset);
  }
  out.push_back(std::move(shape));
}

void EdgeCollider2D::ShapeBuilt(const std::vector<ShapeGeometry>& placed) {
  chain.clear();
  segments.clear();
  longestSpanX = 0.0f;
  if (placed.empty() || placed.front().kind != ShapeGeometry::Kind::Chain) {
    return;
  }
  chain = placed.front().points;
  for (std::size_t i = 0; i + 1 < chain.size(); ++i) {
    glm::vec2 a = chain[i];
    glm::vec2 b = chain[i + 1];
    segments.push_back(Segment{a, b, std::min(a.x, b.x), i});
    longestSpanX = std::max(longestSpanX, std::abs(b.x - a.x));
  }
  std::sort(segments.begin(), segments.end(),
            [](const Segment& l, const Segment& r) { return l.minX < r.minX || (l.minX == r.minX && l.index < r.index); });
}

bool EdgeCollider2D::OverlapPoint(glm::vec2 worldPoint) const {
  if (!IsSimulated() || segments.empty() || !(solidDepth > 0.0f)) {
    return false;
  }
  return IsInsideBody(WorldToBody(worldPoint));
}

bool EdgeCollider2D::IsInsideBody(glm::vec2 p) const {
  // The nearest point of the chain decides: within solidDepth and on the solid side. At a corner
  // the side is taken from the corner's mean normal, so convex and concave corners both work.
  float reach = solidDepth;
  float low = p.x - reach - longestSpanX;
  auto first = std::lower_bound(segments.begin(), segments.end(), low,
                                [](const Segment& s, float x) { return s.minX < x; });
  float bestDistSq = std::numeric_limits<float>::infinity();
  std::size_t bestIndex = 0;
  float bestT = 0.0f;
  for (auto it = first; it != segments.end() && it->minX <= p.x + reach; ++it) {
    glm::vec2 d = it->b - it->a;
    float lengthSq = glm::dot(d, d);
    float t = lengthSq > 0.0f ? std::clamp(glm::dot(p - it->a, d) / lengthSq, 0.0f, 1.0f) : 0.0f;
    glm::vec2 q = it->a + d * t;
    float distSq = glm::dot(p - q, p - q);
    if (distSq < bestDistSq || (distSq == bestDistSq && it->index < bestIndex)) {
      bestDistSq = distSq;
      bestIndex = it->index;
      bestT = t;
    }
  }
  if (!(bestDistSq <= reach * reach)) {
    return false;
  }
  glm::vec2 a = chain[bestIndex];
  glm::vec2 b = chain[bestIndex + 1];
  if (bestT > 0.0f && bestT < 1.0f) {
    return Cross(b - a, p - a) <= 0.0f;
  }
  // Nearest to a corner: the chain's open ends have nothing beyond them.
  std::size_t corner = bestT <= 0.0f ? bestIndex : bestIndex + 1;
  if (corner == 0 || corner + 1 >= chain.size()) {
    glm::vec2 end = chain[corner];
    glm::vec2 along = corner == 0 ? chain[1] - chain[0] : chain[corner] - chain[corner - 1];
    // Only straight under the end segment, not around the end.
    float beyond = corner == 0 ? glm::dot(p - end, along) : glm::dot(p - end, -along);
    if (beyond < 0.0f) {
      return false;
    }
    return glm::dot(p - end, SolidNormal(a, b)) >= 0.0f;
  }
  glm::vec2 mean = SolidNormal(chain[corner - 1], chain[corner]) + SolidNormal(chain[corner], chain[corner + 1]);
  return glm::dot(p - chain[corner], mean) >= 0.0f;
}

}  // namespace platform
