#pragma once

#include "platform/physics/Collider2D.h"

namespace platform {

class BoxCollider2D : public Collider2D {
 public:
  glm::vec2 size{1.0f, 1.0f};  // local units, centred on the offset

 protected:
  void Describe(std::vector<ShapeGeometry>& out) const override;
  bool ShapeChanged(bool /*withPointLists*/) const override { return size != builtSize; }
  void RememberShape() override { builtSize = size; }

 private:
  glm::vec2 builtSize{0.0f};
};

}  // namespace platform
