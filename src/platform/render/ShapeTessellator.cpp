/*
 * Cuts outlines into triangle lists and generates the circle and rounded-rectangle outlines that
 * feed them. Polygon normalises the winding, then takes a quick path for convex outlines and clips
 * ears for the rest; a one-colour Circle goes through it too. Line and Band build their quads
 * directly. Nothing is kept between calls: output is appended to the caller's vector, which is not
 * cleared, so several shapes can share one list.
 */
#include "platform/render/ShapeTessellator.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// Twice the signed area of triangle abc: positive when a, b, c turn counter-clockwise with y up,
// zero when they are collinear. (0,0), (1,0), (0,1) gives 1.
float Cross(glm::vec2 a, glm::vec2 b, glm::vec2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

bool InTriangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
  // Counter-clockwise triangle; points on an edge count as inside so that ears never swallow
  // a reflex vertex lying on their border.
  return Cross(a, b, p) >= 0.0f && Cross(b, c, p) >= 0.0f && Cross(c, a, p) >= 0.0f;
}

}  // namespace

void ShapeTessellator::Polygon(const std::vector<glm::vec2>& points, const std::vector<Color>& colors, Color color,
                               std::vector<ShapeVertex>& out) {
  std::size_t n = points.size();
  if (n < 3) {
    return;
  }
  // Point colours count only when there is exactly one per point; any other number falls back to
  // the single colour.
  auto colorOf = [&](std::size_t i) { return colors.size() == n ? colors[i] : color; };
  auto emit = [&](std::size_t a, std::size_t b, std::size_t c) {
    out.push_back(Vertex(points[a], colorOf(a)));
    out.push_back(Vertex(points[b], colorOf(b)));
    out.push_back(Vertex(points[c], colorOf(c)));
  };
  // Shoelace sum, twice the signed area; its sign gives the winding. The square (0,0), (1,0),
  // (1,1), (0,1) sums to 2, so it is counter-clockwise. Doubles limit rounding for outlines far
  // from the origin.
  double area = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    const glm::vec2& p = points[i];
    const glm::vec2& q = points[(i + 1) % n];
    area += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
  }
  // The ring holds indices rather than positions, so points keep their own colours when the order
  // is reversed.
  std::vector<std::size_t> ring(n);
  for (std::size_t i = 0; i < n; ++i) {
    ring[i] = area >= 0.0 ? i : n - 1 - i;  // walk counter-clockwise
  }
  // Convex outlines (circles, rounded rectangles, most level pieces) are a fan.
  bool isConvex = true;
  for (std::size_t i = 0; i < n && isConvex; ++i) {
    // One clockwise turn makes the outline concave. Collinear points give 0 and still pass as
    // convex.
    if (Cross(points[ring[i]], points[ring[(i + 1) % n]], points[ring[(i + 2) % n]]) < 0.0f) {
      isConvex = false;
    }
  }
  if (isConvex) {
    // A zigzag from the top down instead of a fan: each triangle spans only the rows between
    // neighbouring points, and the software rasterizer pays per row.
    std::size_t top = 0;
    for (std::size_t i = 1; i < n; ++i) {
      if (points[ring[i]].y > points[ring[top]].y) {
        top = i;
      }
    }
    std::size_t left = (top + 1) % n;       // walks one way round
    std::size_t right = (top + n - 1) % n;  // and the other
    emit(ring[top], ring[left], ring[right]);
    // The first triangle is already out, so the loop brings the total to n - 2.
    for (std::size_t emitted = 1; emitted + 2 < n; ++emitted) {
      std::size_t nextLeft = (left + 1) % n;
      std::size_t nextRight = (right + n - 1) % n;
      // Steps down the side whose next point is higher. For the square (0,0), (1,0), (1,1), (0,1),
      // top is index 2 and the first triangle is 2, 3, 1; both sides then reach index 0, and the
      // tie emits 3, 0, 1.
      if (points[ring[nextLeft]].y >= points[ring[nextRight]].y) {
        emit(ring[left], ring[nextLeft], ring[right]);
        left = nextLeft;
      } else {
        emit(ring[right], ring[left], ring[nextRight]);
        right = nextRight;
      }
    }
    return;
  }
  // Ear clipping.
  std::size_t guard = 0;
  std::size_t i = 0;
  // The guard counts corners rejected in a row and goes back to 0 whenever a point is removed.
  // With 5 points left, 12 rejections end the loop, so an outline with no ear cannot hang it.
  while (ring.size() > 3 && guard < 2 * ring.size() + 2) {
    std::size_t m = ring.size();
    std::size_t ia = ring[(i + m - 1) % m];
    std::size_t ib = ring[i % m];
    std::size_t ic = ring[(i + 1) % m];
    glm::vec2 a = points[ia], b = points[ib], c = points[ic];
    // An ear is a strictly left-turning corner whose triangle holds no other ring point.
    bool isEar = Cross(a, b, c) > 0.0f;
    for (std::size_t k = 0; isEar && k < m; ++k) {
      std::size_t p = ring[k];
      if (p == ia || p == ib || p == ic) {
        continue;
      }
      // Points at the same position as a corner are ignored. InTriangle counts the border as
      // inside, so a repeated point would otherwise block the ear.
      if (points[p] != a && points[p] != b && points[p] != c && InTriangle(points[p], a, b, c)) {
        isEar = false;
      }
    }
    if (isEar) {
      emit(ia, ib, ic);
      // Removes the ear's tip. i then already refers to the following point, and wraps to 0 if the
      // tip was last in the ring.
      ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i % m));
      guard = 0;
      if (i >= ring.size()) {
        i = 0;
      }
    } else if (Cross(a, b, c) == 0.0f && std::abs(Cross(a, b, c)) < 1e-12f) {
      // A collinear point adds nothing: drop it.
      ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i % m));
      guard = 0;
      if (i >= ring.size()) {
        i = 0;
      }
    } else {
      i = (i + 1) % m;
      ++guard;
    }
  }
  if (ring.size() == 3) {
    emit(ring[0], ring[1], ring[2]);
  } else if (ring.size() > 3) {
    // Self-intersecting outline: a fan of what is left is the best we can do.
    for (std::size_t k = 1; k + 1 < ring.size(); ++k) {
      emit(ring[0], ring[k], ring[k + 1]);
    }
  }
}

std::vector<glm::vec2> ShapeTessellator::CircleOutline(glm::vec2 centre, float radius, int segments) {
  // At least 3 segments, so there is always a triangle to make. The points start at angle 0 and
  // the first is not repeated at the end: 4 segments give right, top, left, bottom.
  segments = std::clamp(segments, 3, 512);
  std::vector<glm::vec2> points;
  points.reserve(static_cast<std::size_t>(segments));
  for (int i = 0; i < segments; ++i) {
    float angle = 2.0f * 3.14159265358979f * static_cast<float>(i) / static_cast<float>(segments);
    points.push_back(centre + radius * glm::vec2(std::cos(angle), std::sin(angle)));
  }
  return points;
}

void ShapeTessellator::Circle(glm::vec2 centre, float radius, Color inner, Color outer, int segments,
                              std::vector<ShapeVertex>& out) {
  std::vector<glm::vec2> rim = CircleOutline(centre, radius, segments);
  if (inner == outer) {
    Polygon(rim, {}, inner, out);  // one colour: no centre point needed
    return;
  }
  // With two colours the centre needs its own vertex for the gradient to run from, at a cost of
  // one triangle per segment.
  for (std::size_t i = 0; i < rim.size(); ++i) {
    out.push_back(Vertex(centre, inner));
    out.push_back(Vertex(rim[i], outer));
    out.push_back(Vertex(rim[(i + 1) % rim.size()], outer));
  }
}

int ShapeTessellator::CornerSteps(float radius) {
  // Enough corner steps that the arc looks round at the sizes panels and buttons use.
  return std::clamp(static_cast<int>(std::sqrt(std::max(radius, 0.0f)) * 2.5f), 3, 12);
}

std::vector<glm::vec2> ShapeTessellator::RoundedRectOutline(glm::vec2 centre, glm::vec2 size, float radius) {
  return RoundedRectOutline(centre, size, radius, CornerSteps(radius));
}

std::vector<glm::vec2> ShapeTessellator::RoundedRectOutline(glm::vec2 centre, glm::vec2 size, float radius, int steps) {
  glm::vec2 half = glm::abs(size) * 0.5f;
  // Limited to half the shorter side so that neighbouring arcs cannot overlap: a 10 by 4 rectangle
  // with radius 5 gets radius 2, and its short sides become half circles.
  radius = std::clamp(radius, 0.0f, std::min(half.x, half.y));
  steps = std::clamp(steps, 1, 32);
  std::vector<glm::vec2> points;
  points.reserve(static_cast<std::size_t>(4 * (steps + 1)));
  // Arc centres in the order lower right, upper right, upper left, lower left (y up). They pair
  // with startAngles by index; together they make the outline counter-clockwise.
  const glm::vec2 corners[4] = {{half.x - radius, -half.y + radius},
                                {half.x - radius, half.y - radius},
                                {-half.x + radius, half.y - radius},
                                {-half.x + radius, -half.y + radius}};
  const float startAngles[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
  for (int c = 0; c < 4; ++c) {
    // Both ends of the arc are included, so a corner gives steps + 1 points; 3 steps make 16 in
    // all. Radius 0 repeats the corner point.
    for (int s = 0; s <= steps; ++s) {
      float angle = glm::radians(startAngles[c] + 90.0f * static_cast<float>(s) / static_cast<float>(steps));
      points.push_back(centre + corners[c] + radius * glm::vec2(std::cos(angle), std::sin(angle)));
    }
  }
  return points;
}

void ShapeTessellator::Band(const std::vector<glm::vec2>& outer, const std::vector<glm::vec2>& inner, Color color,
                            std::vector<ShapeVertex>& out) {
  // Surplus points in the longer outline are ignored, and j wraps so that the band closes on
  // itself.
  std::size_t n = std::min(outer.size(), inner.size());
  for (std::size_t i = 0; i < n; ++i) {
    std::size_t j = (i + 1) % n;
    out.push_back(Vertex(outer[i], color));
    out.push_back(Vertex(outer[j], color));
    out.push_back(Vertex(inner[j], color));
    out.push_back(Vertex(outer[i], color));
    out.push_back(Vertex(inner[j], color));
    out.push_back(Vertex(inner[i], color));
  }
}

void ShapeTessellator::Line(const std::vector<glm::vec2>& input, float width, Color color, bool isClosed,
                            std::vector<ShapeVertex>& out) {
  // Drops points that repeat the previous one, because normalising a zero-length segment in
  // normalOf would give NaN.
  std::vector<glm::vec2> points;
  for (const glm::vec2& p : input) {
    if (points.empty() || glm::distance(points.back(), p) > 1e-6f) {
      points.push_back(p);
    }
  }
  // A closed line whose last point repeats the first would otherwise have a zero-length closing
  // segment.
  if (isClosed && points.size() > 2 && glm::distance(points.front(), points.back()) <= 1e-6f) {
    points.pop_back();
  }
  std::size_t n = points.size();
  if (n < 2 || width <= 0.0f) {
    return;
  }
  float half = width * 0.5f;
  auto normalOf = [&](std::size_t a, std::size_t b) {
    glm::vec2 d = glm::normalize(points[b] - points[a]);
    return glm::vec2(-d.y, d.x);
  };
  std::size_t segments = isClosed ? n : n - 1;
  // Each point gets a left and a right edge point; a sharp turn is bevelled by splitting it.
  for (std::size_t s = 0; s < segments; ++s) {
    std::size_t a = s;
    std::size_t b = (s + 1) % n;
    glm::vec2 normal = normalOf(a, b);
    // Offset from point p to the left edge; the right edge uses its negative. At a mitred join
    // both neighbouring segments work out the same offset, so their quads meet without a gap. The
    // free ends of an open line use the plain normal and are cut square.
    auto offsetAt = [&](std::size_t p, bool atStart) -> glm::vec2 {
      bool hasPrev = isClosed || p > 0;
      bool hasNext = isClosed || p + 1 < n;
      if (atStart ? !hasPrev : !hasNext) {
        return normal * half;
      }
      glm::vec2 other = atStart ? normalOf((p + n - 1) % n, p) : normalOf(p, (p + 1) % n);
      glm::vec2 miter = normal + other;
      float len = glm::length(miter);
      // The line doubles straight back, so the two normals cancel and there is no miter direction.
      if (len < 1e-4f) {
        return normal * half;
      }
      miter /= len;
      // Cosine of half the turn angle. A 90 degree turn gives about 0.707, so the miter is 1.41
      // times half the width. The limit of 0.5 refuses turns beyond 120 degrees, capping the miter
      // at twice that half width.
      float denom = glm::dot(miter, normal);
      if (denom < 0.5f) {
        return normal * half;  // beyond the miter limit: bevel (the gap is filled below)
      }
      return miter * (half / denom);
    };
    glm::vec2 oa = offsetAt(a, true);
    glm::vec2 ob = offsetAt(b, false);
    glm::vec2 pa = points[a], pb = points[b];
    out.push_back(Vertex(pa + oa, color));
    out.push_back(Vertex(pa - oa, color));
    out.push_back(Vertex(pb - ob, color));
    out.push_back(Vertex(pa + oa, color));
    out.push_back(Vertex(pb - ob, color));
    out.push_back(Vertex(pb + ob, color));
    // Bevel fill where the miter was refused at b.
    bool hasNext = isClosed || b + 1 < n;
    // A plain normal offset marks a refused miter. A straight join can match too, but its fill
    // triangle has no area.
    if (hasNext && ob == normal * half) {
      glm::vec2 nextNormal = normalOf(b, (b + 1) % n);
      // On a full reversal neither side is the outer one, so there is no wedge to fill.
      if (glm::length(normal + nextNormal) >= 1e-4f) {
        float turn = normal.x * nextNormal.y - normal.y * nextNormal.x;
        // The gap opens on the outside of the turn: the left edge for a right turn (turn below 0),
        // the right edge for a left turn.
        glm::vec2 sa = turn < 0.0f ? normal : -normal;
        glm::vec2 sb = turn < 0.0f ? nextNormal : -nextNormal;
        out.push_back(Vertex(pb, color));
        out.push_back(Vertex(pb + sa * half, color));
        out.push_back(Vertex(pb + sb * half, color));
      }
    }
  }
}

}  // namespace platform
