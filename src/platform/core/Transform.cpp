#include "platform/core/Transform.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"

namespace platform {
namespace {

float Wrap360(float degrees) {
  float wrapped = std::fmod(degrees, 360.0f);
  // fmod keeps the sign of its input: -450 gives -90, which becomes 270.
  if (wrapped < 0.0f) {
    wrapped += 360.0f;
  }
  // Rounding can leave 360 itself; fold it back so angles always read in [0, 360).
  return wrapped >= 360.0f ? 0.0f : wrapped;
}

}  // namespace

Transform* Transform::parent() const {
  GameObject* p = owner->parent();
  return p != nullptr ? &p->transform() : nullptr;
}

// Setting the value a transform already has changes nothing: cameras and rigs placed every
// frame at a standstill leave the change counters alone, so a still screen is not redrawn.
void Transform::SetLocalPosition(glm::vec3 value) {
  if (value == localPos) {
    return;
  }
  localPos = value;
  MarkChanged();
}

void Transform::SetLocalRotation(glm::quat value) {
  const glm::quat normalised = glm::normalize(value);
  if (normalised == localRot) {
    return;
  }
  localRot = normalised;
  MarkChanged();
}

glm::vec3 Transform::localEulerAngles() const { return ToEulerDegrees(localRot); }

void Transform::SetLocalEulerAngles(glm::vec3 degrees) { SetLocalRotation(FromEulerDegrees(degrees)); }

void Transform::SetLocalScale(glm::vec3 value) {
  if (value == scale) {
    return;
  }
  scale = value;
  MarkChanged();
}

glm::vec3 Transform::position() const {
  const Transform* p = parent();
  return p != nullptr ? p->TransformPoint(localPos) : localPos;
}

void Transform::SetPosition(glm::vec3 world) {
  const Transform* p = parent();
  SetLocalPosition(p != nullptr ? p->InverseTransformPoint(world) : world);
}

glm::quat Transform::rotation() const { return World().rotation; }

void Transform::SetRotation(glm::quat world) {
  const Transform* p = parent();
  // World rotation is parent times local, so the parent's inverse goes on the left: 90 degrees
  // about z under a parent at 30 stores 60.
  SetLocalRotation(p != nullptr ? glm::inverse(p->rotation()) * world : world);
}

glm::vec3 Transform::eulerAngles() const { return ToEulerDegrees(rotation()); }

void Transform::SetEulerAngles(glm::vec3 degrees) { SetRotation(FromEulerDegrees(degrees)); }

// Multiplies per axis and ignores rotation, so beneath a turned, unevenly scaled parent it only
// approximates the scale in the matrix.
glm::vec3 Transform::lossyScale() const {
  const Transform* p = parent();
  return p != nullptr ? p->lossyScale() * scale : scale;
}

void Transform::Rotate(glm::vec3 eulerDegrees, Space relativeTo) {
  glm::quat turn = FromEulerDegrees(eulerDegrees);
  if (relativeTo == Space::Self) {
    // The right-hand factor applies first, so this turns about the object's own axes; with the
    // turn on the left, as below, it goes about the world's.
    SetLocalRotation(localRot * turn);
  } else {
    SetRotation(turn * rotation());
  }
}

void Transform::Translate(glm::vec3 offset, Space relativeTo) {
  if (relativeTo == Space::Self) {
    SetPosition(position() + TransformDirection(offset));
  } else {
    SetPosition(position() + offset);
  }
}

void Transform::ForgetWorld() {
  // World() fills the parents before the child, so below a transform with no known world none is
  // known either, and the walk can stop.
  if (!isWorldKnown) {
    return;
  }
  isWorldKnown = false;
  for (GameObject* child : owner->children()) {
    child->transform().ForgetWorld();
  }
}

const Transform::WorldCache& Transform::World() const {
  if (isWorldKnown) {
    return world;
  }
  const Transform* p = parent();
  const WorldCache* above = p != nullptr ? &p->World() : nullptr;
  const std::uint64_t aboveVersion = above != nullptr ? above->version : 0;
  isWorldKnown = true;
  // The old result holds if the change count, parent and parent version match those it was built
  // from; a root uses parent version 0. Keeping the old version spares the children a rebuild too.
  if (world.version != 0 && world.ownCount == changes && world.parent == p && world.parentVersion == aboveVersion) {
    return world;
  }
  glm::mat4 local =
      glm::translate(glm::mat4(1.0f), localPos) * glm::mat4_cast(localRot) * glm::scale(glm::mat4(1.0f), scale);
  world.matrix = above != nullptr ? above->matrix * local : local;
  world.rotation = above != nullptr ? above->rotation * localRot : localRot;
  world.parent = p;
  world.parentVersion = aboveVersion;
  world.ownCount = changes;
  world.hasInverse = false;
  world.version = nextWorldVersion++;
  return world;
}

glm::mat4 Transform::LocalToWorldMatrix() const { return World().matrix; }

glm::mat4 Transform::WorldToLocalMatrix() const {
  const WorldCache& now = World();
  if (!now.hasInverse) {
    world.inverse = glm::inverse(now.matrix);
    world.hasInverse = true;
  }
  return world.inverse;
}

glm::vec3 Transform::TransformPoint(glm::vec3 local) const {
  return glm::vec3(LocalToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 world) const {
  return glm::vec3(WorldToLocalMatrix() * glm::vec4(world, 1.0f));
}

glm::quat Transform::FromEulerDegrees(glm::vec3 degrees) {
  // A turn about z alone (what a 2D game mostly asks): the x and y turns of exactly +0 are the
  // identity, so their product is too, and the result below is the general one bit for bit
  // without two sines and cosines.
  const bool isTurnAboutZOnly =
      degrees.x == 0.0f && degrees.y == 0.0f && !std::signbit(degrees.x) && !std::signbit(degrees.y);
  if (isTurnAboutZOnly) {
    constexpr glm::quat kUnturned{1.0f, 0.0f, 0.0f, 0.0f};
    return kUnturned * glm::angleAxis(glm::radians(degrees.z), glm::vec3(0, 0, 1));
  }
  glm::vec3 r = glm::radians(degrees);
  glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  // Applied right to left: z, then x, then y. ToEulerDegrees depends on this order.
  return qy * qx * qz;
}

// Returns equivalent angles, not necessarily those put in: x comes from asin, so (120, 0, 0) reads
// back as about (60, 180, 180).
glm::vec3 Transform::ToEulerDegrees(glm::quat q) {
  // Inverse of qy * qx * qz: the rotation matrix R = Ry Rx Rz.
  glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // glm is column-major: m[col][row].
  float sinX = -m[2][1];
  // Rounding can push the value just past 1, where asin returns NaN.
  sinX = glm::clamp(sinX, -1.0f, 1.0f);
  float x = std::asin(sinX);
  float y = 0.0f;
  float z = 0.0f;
  // At this limit x is about 89.2 degrees; beyond it cos x nears 0, and the atan2 arguments for y
  // and z fade into rounding noise.
  if (std::abs(sinX) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: fold the whole turn about the shared axis into y.
    y = std::atan2(-m[0][2], m[0][0]);
  }
  return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

}  // namespace platform
