#include "platform/physics/EdgeCollider2D.h"

#include <algorithm>
#include <cmath>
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
  out.push_back(OffsetOutline(ShapeGeometry::Kind::Chain, points, offset));
}

void EdgeCollider2D::ShapeBuilt(const std::vector<ShapeGeometry>& placed) {
  chain.clear();
  bucketStarts.clear();
  bucketSegments.clear();
  if (placed.empty() || placed.front().kind != ShapeGeometry::Kind::Chain || placed.front().points.size() < 2) {
    return;
  }
  chain = placed.front().points;
  float left = chain.front().x;
  float right = left;
  for (glm::vec2 p : chain) {
    left = std::min(left, p.x);
    right = std::max(right, p.x);
  }
  // About two units a bucket, and never more than a bounded number of buckets.
  constexpr float kWidth = 2.0f;
  constexpr std::size_t kMostBuckets = 1 << 16;
  bucketLeft = left;
  bucketWidth = std::max(kWidth, (right - left) / static_cast<float>(kMostBuckets - 1));
  std::size_t count = static_cast<std::size_t>((right - left) / bucketWidth) + 1;
  auto bucketOf = [&](float x) {
    return std::min(static_cast<std::size_t>(std::max(0.0f, (x - bucketLeft) / bucketWidth)), count - 1);
  };
  // Counted first, then filled: one block for all buckets.
  std::vector<std::uint32_t> sizes(count, 0);
  for (std::size_t i = 0; i + 1 < chain.size(); ++i) {
    std::size_t from = bucketOf(std::min(chain[i].x, chain[i + 1].x));
    std::size_t to = bucketOf(std::max(chain[i].x, chain[i + 1].x));
    for (std::size_t k = from; k <= to; ++k) {
      ++sizes[k];
    }
  }
  bucketStarts.assign(count + 1, 0);
  for (std::size_t k = 0; k < count; ++k) {
    bucketStarts[k + 1] = bucketStarts[k] + sizes[k];
  }
  bucketSegments.resize(bucketStarts.back());
  std::vector<std::uint32_t> filled(bucketStarts.begin(), bucketStarts.end() - 1);
  for (std::size_t i = 0; i + 1 < chain.size(); ++i) {
    std::size_t from = bucketOf(std::min(chain[i].x, chain[i + 1].x));
    std::size_t to = bucketOf(std::max(chain[i].x, chain[i + 1].x));
    for (std::size_t k = from; k <= to; ++k) {
      bucketSegments[filled[k]++] = static_cast<std::uint32_t>(i);
    }
  }
}

bool EdgeCollider2D::OverlapPoint(glm::vec2 worldPoint) const {
  if (!isSimulated() || chain.size() < 2 || !(solidDepth > 0.0f)) {
    return false;
  }
  return IsInsideBody(WorldToBody(worldPoint));
}

bool EdgeCollider2D::IsInsideBody(glm::vec2 p) const {
  // The nearest point of the chain decides: within solidDepth and on the solid side. At a corner
  // the side is taken from the corner's mean normal, so convex and concave corners both work.
  float reach = solidDepth;
  if (bucketStarts.size() < 2 || !std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(reach)) {
    return false;
  }
  const std::size_t count = bucketStarts.size() - 1;
  float lowX = (p.x - reach - bucketLeft) / bucketWidth;
  float highX = (p.x + reach - bucketLeft) / bucketWidth;
  if (highX < 0.0f || lowX >= static_cast<float>(count)) {
    return false;  // beyond the chain's ends by more than the reach
  }
  std::size_t from = static_cast<std::size_t>(std::max(0.0f, lowX));
  std::size_t to = static_cast<std::size_t>(std::min(highX, static_cast<float>(count - 1)));
  float bestDistSq = std::numeric_limits<float>::infinity();
  std::size_t bestIndex = 0;
  float bestT = 0.0f;
  // A segment in several of these buckets is measured more than once, which changes nothing.
  for (std::size_t k = from; k <= to; ++k) {
    for (std::uint32_t s = bucketStarts[k]; s < bucketStarts[k + 1]; ++s) {
      std::size_t index = bucketSegments[s];
      glm::vec2 a = chain[index];
      glm::vec2 d = chain[index + 1] - a;
      float lengthSq = glm::dot(d, d);
      float t = lengthSq > 0.0f ? std::clamp(glm::dot(p - a, d) / lengthSq, 0.0f, 1.0f) : 0.0f;
      glm::vec2 q = a + d * t;
      float distSq = glm::dot(p - q, p - q);
      if (distSq < bestDistSq || (distSq == bestDistSq && index < bestIndex)) {
        bestDistSq = distSq;
        bestIndex = index;
        bestT = t;
      }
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
