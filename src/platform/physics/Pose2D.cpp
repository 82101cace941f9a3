#include "platform/physics/Pose2D.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "platform/core/Transform.h"

namespace platform {
namespace {

// A rotation about z alone (what 2D bodies write) keeps x and y exactly 0 through every product.
bool IsTurnAboutZ(const glm::quat& q) { return q.x == 0.0f && q.y == 0.0f; }

float AngleOf(const glm::quat& rotation) {
  return IsTurnAboutZ(rotation) ? 2.0f * std::atan2(rotation.z, rotation.w)
                                : glm::radians(Transform::ToEulerDegrees(rotation).z);
}

glm::quat WithTurn(const glm::quat& rotation, float angleRad) {
  if (IsTurnAboutZ(rotation)) {
    return glm::angleAxis(angleRad, glm::vec3(0.0f, 0.0f, 1.0f));
  }
  // Turned about x or y too (a wreck flipped about y): keep those, replace the turn about z.
  glm::vec3 euler = Transform::ToEulerDegrees(rotation);
  return Transform::FromEulerDegrees(glm::vec3(euler.x, euler.y, glm::degrees(angleRad)));
}

// WithTurn through the writer's cache: the same bits as glm::angleAxis for the same angle.
glm::quat WithTurn(const glm::quat& rotation, float angleRad, Pose2D::TurnCache& cache) {
  if (!IsTurnAboutZ(rotation)) {
    return WithTurn(rotation, angleRad);
  }
  if (!cache.isSet || std::bit_cast<std::uint32_t>(cache.angleRad) != std::bit_cast<std::uint32_t>(angleRad)) {
    cache.turn = glm::angleAxis(angleRad, glm::vec3(0.0f, 0.0f, 1.0f));
    cache.angleRad = angleRad;
    cache.isSet = true;
  }
  return cache.turn;
}

}  // namespace

Pose2D Pose2D::Written::ReadBack() const {
  if (!hasParent) {
    return Pose2D{glm::vec2(local.x, local.y), AngleOf(localRotation)};
  }
  glm::vec3 now = glm::vec3(parentToWorld * glm::vec4(local, 1.0f));
  return Pose2D{glm::vec2(now.x, now.y), AngleOf(parentRotation * localRotation)};
}

Pose2D::Written Pose2D::WriteOnly(Transform& transform, TurnCache& cache) const {
  Written written;
  const Transform* parent = transform.parent();
  if (parent == nullptr) {
    glm::vec3 local = transform.localPosition();
    transform.SetLocalPosition(glm::vec3(position.x, position.y, local.z));
    transform.SetLocalRotation(WithTurn(transform.localRotation(), angleRad, cache));
    written.local = transform.localPosition();
    written.localRotation = transform.localRotation();
    return written;
  }
  // As WriteAndRead below.
  written.hasParent = true;
  written.parentToWorld = parent->LocalToWorldMatrix();
  written.parentRotation = parent->rotation();
  glm::vec3 world = glm::vec3(written.parentToWorld * glm::vec4(transform.localPosition(), 1.0f));
  glm::vec3 target(position.x, position.y, world.z);
  transform.SetLocalPosition(glm::vec3(parent->WorldToLocalMatrix() * glm::vec4(target, 1.0f)));
  glm::quat turned = WithTurn(written.parentRotation * transform.localRotation(), angleRad, cache);
  transform.SetLocalRotation(glm::inverse(written.parentRotation) * turned);
  written.local = transform.localPosition();
  written.localRotation = transform.localRotation();
  return written;
}

Pose2D Pose2D::Read(const Transform& transform) {
  glm::vec3 position = transform.position();
  return Pose2D{glm::vec2(position.x, position.y), AngleOf(transform.rotation())};
}

void Pose2D::Write(Transform& transform) const { WriteAndRead(transform); }

Pose2D Pose2D::WriteAndRead(Transform& transform) const {
  const Transform* parent = transform.parent();
  if (parent == nullptr) {
    glm::vec3 local = transform.localPosition();
    transform.SetLocalPosition(glm::vec3(position.x, position.y, local.z));
    transform.SetLocalRotation(WithTurn(transform.localRotation(), angleRad));
    glm::vec3 now = transform.localPosition();
    return Pose2D{glm::vec2(now.x, now.y), AngleOf(transform.localRotation())};
  }
  // The same arithmetic as Transform's own position(), SetPosition() and rotation(), with the
  // parent's matrix and rotation taken once.
  glm::mat4 toWorld = parent->LocalToWorldMatrix();
  glm::quat parentRotation = parent->rotation();
  glm::vec3 world = glm::vec3(toWorld * glm::vec4(transform.localPosition(), 1.0f));
  glm::vec3 target(position.x, position.y, world.z);
  transform.SetLocalPosition(glm::vec3(parent->WorldToLocalMatrix() * glm::vec4(target, 1.0f)));
  glm::quat turned = WithTurn(parentRotation * transform.localRotation(), angleRad);
  transform.SetLocalRotation(glm::inverse(parentRotation) * turned);
  glm::vec3 now = glm::vec3(toWorld * glm::vec4(transform.localPosition(), 1.0f));
  return Pose2D{glm::vec2(now.x, now.y), AngleOf(parentRotation * transform.localRotation())};
}

Pose2D Pose2D::Lerp(const Pose2D& a, const Pose2D& b, float t) {
  // Body angles are continuous (no wrap at 360), so a plain blend turns the short way.
  return Pose2D{a.position + (b.position - a.position) * t, a.angleRad + (b.angleRad - a.angleRad) * t};
}

}  // namespace platform
