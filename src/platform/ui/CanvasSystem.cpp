/*
 * Finds, filters and sorts the engine's canvases afresh on each call, so no canvas list is kept
 * between frames. Both draw methods walk such a sorted list, while the state hash reads the
 * unsorted objects directly. The render system reaches this code through the screen layer pointer
 * that Of sets.
 */
#include "platform/ui/CanvasSystem.h"

#include <algorithm>

#include "platform/render/Camera.h"
#include "platform/render/DrawStateHash.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UIElement.h"

namespace platform {

CanvasSystem& CanvasSystem::Of(Engine& engine) {
  if (auto* system = engine.GetSystem<CanvasSystem>()) {
    return *system;
  }
  CanvasSystem& system = engine.AddSystem(std::make_unique<CanvasSystem>(engine));
  // Set only when the system is first added; later calls return early above.
  RenderSystem::Of(engine).SetScreenLayer(&system);
  return system;
}

namespace {
void SortByOrder(std::vector<Canvas*>& canvases) {
  // Stable, so canvases with equal sortingOrder keep the order they were found in: 1, 0, 1 becomes
  // 0, 1, 1, with the first 1 still drawn beneath the second.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
}
}  // namespace

std::vector<Canvas*> CanvasSystem::OverlayCanvases() const {
  std::vector<Canvas*> result;
  for (auto& canvas : engine.FindObjectsOfType<Canvas>()) {
    if (canvas->IsShown() && canvas->renderMode == CanvasRenderMode::ScreenSpaceOverlay) {
      result.push_back(canvas.Get());
    }
  }
  SortByOrder(result);
  return result;
}

std::vector<Canvas*> CanvasSystem::CanvasesOf(const Camera& camera) const {
  std::vector<Canvas*> result;
  for (auto& canvas : engine.FindObjectsOfType<Canvas>()) {
    // A canvas whose worldCamera gives null matches no camera, so it is left out of every camera's
    // list.
    if (canvas->IsShown() && canvas->renderMode == CanvasRenderMode::ScreenSpaceCamera &&
        canvas->worldCamera.Get() == &camera) {
      result.push_back(canvas.Get());
    }
  }
  SortByOrder(result);
  return result;
}

void CanvasSystem::DrawForCamera(RenderContext& context, const Camera& camera) {
  for (Canvas* canvas : CanvasesOf(camera)) {
    canvas->Draw(context);
  }
}

void CanvasSystem::DrawOverlay(RenderContext& context) {
  for (Canvas* canvas : OverlayCanvases()) {
    canvas->Draw(context);
  }
}

void CanvasSystem::HashDrawState(DrawStateHash& hash) {
  // Hidden canvases are hashed too, since IsShown is not consulted here.
  for (auto& canvas : engine.FindObjectsOfType<Canvas>()) {
    hash.Add(canvas.Get());
    hash.Add(canvas->enabled());
    hash.Add(canvas->renderMode);
    hash.Add(canvas->worldCamera.Get());
    hash.Add(canvas->sortingOrder);
    hash.Add(canvas->referenceResolution);
    hash.Add(canvas->matchWidthOrHeight);
  }
  for (auto& group : engine.FindObjectsOfType<CanvasGroup>()) {
    hash.Add(group.Get());
    hash.Add(group->enabled());
    hash.Add(group->alpha);
  }
  for (auto& element : engine.FindObjectsOfType<UIElement>()) {
    element->HashDrawState(hash);
  }
}

}  // namespace platform
