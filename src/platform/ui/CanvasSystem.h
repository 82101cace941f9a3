#pragma once

#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/RenderSystem.h"

namespace platform {

class Canvas;
class Camera;

// Draws the canvases for the render system: camera canvases right after their camera, overlay
// canvases after every camera, each group in increasing sortingOrder.
class CanvasSystem final : public EngineSystem, public ScreenLayer {
 public:
  explicit CanvasSystem(Engine& engine) : engine(engine) {}
  static CanvasSystem& Of(Engine& engine);

  // Canvases drawn this frame, in draw order: a later one is drawn over an earlier one.
  std::vector<Canvas*> OverlayCanvases() const;
  std::vector<Canvas*> CanvasesOf(const Camera& camera) const;

  void DrawForCamera(RenderContext& context, const Camera& camera) override;
  void DrawOverlay(RenderContext& context) override;
  void HashDrawState(DrawStateHash& hash) override;

 private:
  Engine& engine;
};

}  // namespace platform
