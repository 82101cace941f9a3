#include "platform/physics/RaycastHit.h"

#include "platform/physics/Collider.h"

namespace platform {

// Out of line: Collider.h includes this header for Collider::Raycast.
GameObject* RaycastHit::gameObject() const { return collider ? &collider->gameObject() : nullptr; }

Transform* RaycastHit::transform() const { return collider ? &collider->transform() : nullptr; }

}  // namespace platform
