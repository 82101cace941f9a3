#pragma once

// Keeps an on-screen control a fixed distance from the left or right edge of the view of the
// orthographic camera above it, whatever the screen's shape.

#include "platform/core/Component.h"
#include "platform/render/Camera.h"

namespace game {

class ControlAnchor : public platform::Component {
 public:
  bool isRightEdge = false;
  float inset = 1.6f;  // camera units from the edge to the control's centre

 protected:
  void Start() override { Place(); }
  void LateUpdate() override { Place(); }

 private:
  void Place();

  platform::Ref<platform::Camera> camera;  // the parent's, found once
};

}  // namespace game
