/*
 * Works out the signed area, convexity and triangles of outlines whose last point joins back to
 * the first. All three rest on the sign of a cross product, which is positive for a left turn.
 * Triangulation tidies a copy of the points, makes it counter-clockwise and then takes off corners
 * until fewer than three points are left or no corner can go. The functions share no state and
 * leave their input as it is.
 */
#include "platform/physics/Polygon2D.h"

#include <cmath>

namespace platform {
namespace {

float Cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

bool InTriangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
  // Counter-clockwise triangle; points on an edge count as inside so that no ear overlaps them.
  return Cross(b - a, p - a) >= 0.0f && Cross(c - b, p - b) >= 0.0f && Cross(a - c, p - c) >= 0.0f;
}

}  // namespace

// Sums the cross product along each edge, including the one from last to first. A unit square at
// the origin sums to 2, so its area is 1, or -1 when listed clockwise.
float Polygon2D::SignedArea(const std::vector<glm::vec2>& outline) {
  float twice = 0.0f;
  for (std::size_t i = 0; i < outline.size(); ++i) {
    twice += Cross(outline[i], outline[(i + 1) % outline.size()]);
  }
  return 0.5f * twice;
}

bool Polygon2D::IsConvex(const std::vector<glm::vec2>& outline) {
  std::size_t n = outline.size();
  if (n < 3) {
    return false;
  }
  int sign = 0;
  for (std::size_t i = 0; i < n; ++i) {
    glm::vec2 a = outline[i];
    glm::vec2 b = outline[(i + 1) % n];
    glm::vec2 c = outline[(i + 2) % n];
    float turn = Cross(b - a, c - b);
    if (turn == 0.0f) {
      continue;
    }
    int s = turn > 0.0f ? 1 : -1;
    if (sign != 0 && s != sign) {
      return false;
    }
    sign = s;
  }
  // Still 0 when no corner turned, so points that all lie on one line do not count as convex.
  return sign != 0;
}

std::vector<Polygon2D::Triangle> Polygon2D::Triangulate(const std::vector<glm::vec2>& outline) {
  std::vector<glm::vec2> ring;
  for (glm::vec2 p : outline) {
    if (ring.empty() || glm::length(p - ring.back()) > 1e-6f) {
      ring.push_back(p);
    }
  }
  while (ring.size() > 1 && glm::length(ring.front() - ring.back()) <= 1e-6f) {
    ring.pop_back();
  }
  std::vector<Triangle> triangles;
  if (ring.size() < 3) {
    return triangles;
  }
  if (SignedArea(ring) < 0.0f) {
    ring.assign(ring.rbegin(), ring.rend());
  }
  // Each pass removes one ear or one collinear point; a pass that finds neither means the
  // outline crosses itself, and what is left is given up.
  while (ring.size() >= 3) {
    std::size_t n = ring.size();
    bool removed = false;
    for (std::size_t i = 0; i < n && !removed; ++i) {
      glm::vec2 a = ring[(i + n - 1) % n];
      glm::vec2 b = ring[i];
      glm::vec2 c = ring[(i + 1) % n];
      float turn = Cross(b - a, c - b);
      // Checked before the ear test, since a flat corner would give a triangle without area.
      if (std::abs(turn) <= 1e-9f) {
        ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
        removed = true;
        break;
      }
      if (turn < 0.0f) {
        continue;  // reflex corner
      }
      bool isEar = true;
      for (std::size_t j = 0; j < n && isEar; ++j) {
        if (j == i || j == (i + n - 1) % n || j == (i + 1) % n) {
          continue;
        }
        if (InTriangle(ring[j], a, b, c)) {
          isEar = false;
        }
      }
      if (isEar) {
        triangles.push_back({a, b, c});
        // n is out of date from here on; removed ends the scan and the next pass counts again.
        ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
        removed = true;
      }
    }
    if (!removed) {
      break;
    }
  }
  return triangles;
}

}  // namespace platform
