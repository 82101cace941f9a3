/*
 * Finds where a ray enters a box by cutting it against one pair of faces per axis and keeping the
 * latest entry and earliest exit. From z = -5 along +z, a unit box at the origin gives t = 4.5 and
 * normal (0, 0, -1).
 */
#include "platform/physics/BoxCollider.h"

#include <cmath>
#include <limits>

namespace platform {

bool BoxCollider::IntersectLocal(glm::vec3 origin, glm::vec3 direction, float& t, glm::vec3& normal) const {
  glm::vec3 half = glm::abs(size) * 0.5f;
  glm::vec3 low = center - half;
  glm::vec3 high = center + half;
  float enter = -std::numeric_limits<float>::infinity();
  float leave = std::numeric_limits<float>::infinity();
  int enterAxis = -1;
  float enterSign = 0.0f;
  for (int axis = 0; axis < 3; ++axis) {
    // Parallel to these faces there is nothing to divide by, so the origin alone decides.
    if (std::abs(direction[axis]) < 1e-12f) {
      if (origin[axis] < low[axis] || origin[axis] > high[axis]) {
        return false;
      }
      continue;
    }
    float near = (low[axis] - origin[axis]) / direction[axis];
    float far = (high[axis] - origin[axis]) / direction[axis];
    float sign = -1.0f;  // entering through the low face
    if (near > far) {
      std::swap(near, far);
      sign = 1.0f;
    }
    if (near > enter) {
      enter = near;
      enterAxis = axis;
      enterSign = sign;
    }
    leave = std::min(leave, far);
    // Equality still counts as a hit, which keeps boxes of size 0 on an axis hittable.
    if (enter > leave) {
      return false;
    }
  }
  if (enterAxis < 0 || enter < 0.0f) {
    return false;  // behind the ray, or the ray starts inside
  }
  t = enter;
  normal = glm::vec3(0.0f);
  normal[enterAxis] = enterSign;
  return true;
}

}  // namespace platform
