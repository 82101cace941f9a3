/*
 * Keeps a triangle list with its bounding box and finds where a ray in local space first meets it.
 * Triangles set by the caller win for good; otherwise EnsureShape fetches them from the shared
 * source on first use, and both reading and ray casting go through it. Whatever replaces the
 * triangles must also recompute the bounds, because the ray test rejects by them first.
 */
#include "platform/physics/MeshCollider.h"

#include <cmath>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Polygon2D.h"

namespace platform {

void MeshCollider::SetOutline(const std::vector<glm::vec2>& outline) {
  std::vector<glm::vec3> triangles;
  for (const Polygon2D::Triangle& triangle : Polygon2D::Triangulate(outline)) {
    for (glm::vec2 corner : triangle) {
      triangles.emplace_back(corner, 0.0f);
    }
  }
  if (triangles.empty()) {
    Log::Warning("mesh collider on '" + name() + "': the outline encloses no area");
  }
  // An empty result is stored too: it counts as an own shape, so the source is not asked in its
  // place.
  SetTriangles(std::move(triangles));
}

void MeshCollider::SetTriangles(std::vector<glm::vec3> triangles) {
  if (triangles.size() % 3 != 0) {
    Log::Warning("mesh collider on '" + name() + "': " + std::to_string(triangles.size()) +
                 " vertices is not whole triangles; the last ones are left out");
    triangles.resize(triangles.size() - triangles.size() % 3);
  }
  tris = std::move(triangles);
  hasOwnShape = true;
  UpdateBounds();
}

const std::vector<glm::vec3>& MeshCollider::triangles() const {
  EnsureShape();
  return tris;
}

// Only clears the flag; the old triangles stay until EnsureShape next runs. Own shapes are
// unaffected.
void MeshCollider::RefreshShape() {
  if (!hasOwnShape) {
    hasAskedSource = false;
  }
}

void MeshCollider::SetShapeSource(ShapeSource source) { shapeSource = std::move(source); }

void MeshCollider::EnsureShape() const {
  if (hasOwnShape || hasAskedSource) {
    return;
  }
  // Set before asking, so an empty answer is not requested, or warned about, on every cast.
  hasAskedSource = true;
  tris = shapeSource ? shapeSource(gameObject()) : std::vector<glm::vec3>{};
  tris.resize(tris.size() - tris.size() % 3);
  if (tris.empty()) {
    Log::Warning("mesh collider on '" + name() + "' has no shape: give it an outline or triangles");
  }
  UpdateBounds();
}

void MeshCollider::UpdateBounds() const {
  // Inverted infinities let the first vertex set both corners.
  boundsMin = glm::vec3(std::numeric_limits<float>::infinity());
  boundsMax = glm::vec3(-std::numeric_limits<float>::infinity());
  for (glm::vec3 v : tris) {
    boundsMin = glm::min(boundsMin, v);
    boundsMax = glm::max(boundsMax, v);
  }
}

bool MeshCollider::IntersectLocal(glm::vec3 origin, glm::vec3 direction, float& t, glm::vec3& normal) const {
  EnsureShape();
  if (tris.empty()) {
    return false;
  }
  // Bounds first: most rays pass far from most meshes.
  float enter = 0.0f;
  // The ray is inside the box for t from enter to leave, narrowed axis by axis: spans 2 to 6 and 4
  // to 9 leave 4 to 6. Starting enter at 0 rejects boxes behind the origin.
  float leave = std::numeric_limits<float>::infinity();
  for (int axis = 0; axis < 3; ++axis) {
    if (std::abs(direction[axis]) < 1e-12f) {
      if (origin[axis] < boundsMin[axis] || origin[axis] > boundsMax[axis]) {
        return false;
      }
      continue;
    }
    float near = (boundsMin[axis] - origin[axis]) / direction[axis];
    float far = (boundsMax[axis] - origin[axis]) / direction[axis];
    if (near > far) {
      std::swap(near, far);
    }
    enter = std::max(enter, near);
    leave = std::min(leave, far);
    // Strict, since a flat outline has no depth and gives enter equal to leave on z.
    if (enter > leave) {
      return false;
    }
  }
  // Moeller-Trumbore, both faces.
  bool isHit = false;
  float best = std::numeric_limits<float>::infinity();
  for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
    glm::vec3 a = tris[i];
    glm::vec3 edge1 = tris[i + 1] - a;
    glm::vec3 edge2 = tris[i + 2] - a;
    glm::vec3 p = glm::cross(direction, edge2);
    float determinant = glm::dot(edge1, p);
    if (std::abs(determinant) < 1e-12f) {
      continue;  // parallel to the triangle, or a degenerate one
    }
    float inverse = 1.0f / determinant;
    glm::vec3 s = origin - a;
    float u = glm::dot(s, p) * inverse;
    if (u < 0.0f || u > 1.0f) {
      continue;
    }
    glm::vec3 q = glm::cross(s, edge1);
    float v = glm::dot(direction, q) * inverse;
    if (v < 0.0f || u + v > 1.0f) {
      continue;
    }
    float along = glm::dot(edge2, q) * inverse;
    // Distances are in multiples of direction, which is not normalised here. On equal distances
    // the earlier triangle stays.
    if (along >= 0.0f && along < best) {
      best = along;
      // Not unit length, and its side follows the winding, not the ray.
      normal = glm::cross(edge1, edge2);
      isHit = true;
    }
  }
  if (isHit) {
    t = best;
  }
  return isHit;
}

}  // namespace platform
