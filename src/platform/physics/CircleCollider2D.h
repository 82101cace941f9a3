#pragma once

#include "platform/physics/Collider2D.h"

namespace platform {

class CircleCollider2D : public Collider2D {
 public:
  float radius = 0.5f;  // local units; scaled by the larger of the object's x and y scale

 protected:
  void Describe(std::vector<ShapeGeometry>& out) const override;
  bool ShapeChanged(bool /*withPointLists*/) const override { return radius != builtRadius; }
  void RememberShape() override { builtRadius = radius; }

 private:
  float builtRadius = 0.0f;
};

}  // namespace platform
