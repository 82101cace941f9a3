/*
 * Casts a world ray against one collider by moving it into local space, letting the shape's
 * IntersectLocal find the entry, and bringing the normal back to world space. Registration follows
 * enabling and disabling, and the destructor unregisters a collider that is still registered.
 */
#include "platform/physics/Collider.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsSystem.h"

namespace platform {
namespace {

bool IsFinite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

Collider::~Collider() {
  if (system != nullptr) {
    system->Unregister(*this);
  }
}

void Collider::OnEnable() { PhysicsSystem::Of(engine()).Register(*this); }

void Collider::OnDisable() {
  if (system != nullptr) {
    system->Unregister(*this);
  }
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
  float length = glm::length(ray.direction);
  // Written as a negated test so that a NaN length is refused along with zero.
  if (!(length > 0.0f)) {
    return false;
  }
  glm::vec3 direction = ray.direction / length;
  // In local space the ray keeps its parameter: t there is the world distance along the unit
  // direction, whatever the object's scale.
  glm::mat4 toLocal = transform().WorldToLocalMatrix();
  glm::vec3 origin = glm::vec3(toLocal * glm::vec4(ray.origin, 1.0f));
  glm::vec3 localDirection = glm::vec3(toLocal * glm::vec4(direction, 0.0f));
  if (!IsFinite(origin) || !IsFinite(localDirection)) {
    return false;  // scaled to nothing on some axis
  }
  float t = 0.0f;
  glm::vec3 localNormal(0.0f);
  if (!IntersectLocal(origin, localDirection, t, localNormal) || !(t <= maxDistance)) {
    return false;
  }
  // Normals go to world space by the inverse transpose, here the transpose of the world-to-local
  // matrix; otherwise uneven scale would tilt them off the surface.
  glm::vec3 normal = glm::transpose(glm::mat3(toLocal)) * localNormal;
  float normalLength = glm::length(normal);
  normal = normalLength > 0.0f ? normal / normalLength : -direction;
  // The reported normal is turned to face against the ray.
  if (glm::dot(normal, direction) > 0.0f) {
    normal = -normal;
  }
  hit.collider = Ref<Collider>(const_cast<Collider*>(this));
  hit.point = ray.origin + direction * t;
  hit.normal = normal;
  hit.distance = t;
  return true;
}

}  // namespace platform
