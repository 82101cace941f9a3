#pragma once

// Scrolls the main texture of its object's own renderer: the offset is (game clock x scrollSpeed,
// 0), so it stands still while the game is paused and grows without bound (the texture wraps).

#include "platform/core/Component.h"
#include "platform/render/Renderer.h"

namespace game {

class MaterialOffset : public platform::Component {
 public:
  float scrollSpeed = 0.5f;  // texture offset per second
  platform::Ref<platform::Renderer> rampRenderer;

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace game
