/*
 * Builds a small panel with a frame-rate label and starts it shown or hidden as the stored setting
 * asks.
 */
#include "scenes/FrameCounter.h"

#include "content/ui/UiKit.h"
#include "platform/storage/Settings.h"
#include "scenery/FPSHUD.h"

namespace game {

using platform::GameObject;
using platform::Ref;

Ref<GameObject> FrameCounter::Build(GameObject& root) {
  Ref<platform::Image> back =
      UiKit::Panel("FrameCounter", &root, {.anchor = ui::kTopLeft, .offset = {24.0f, -98.0f}, .size = {150.0f, 44.0f}},
                   {.top = ui::Hex(0xFFF8EC, 0.85f), .cornerRadius = 12.0f, .isRaycastTarget = false});
  Ref<platform::Text> label =
      UiKit::Label("FPS", &back->gameObject(), "", {.size = {140.0f, 40.0f}}, {.fontSize = 26.0f});
  label->gameObject().AddComponent<FPSHUD>();
  // The toggle sits on the root, not the panel, so hiding the counter leaves the toggle's own
  // object active.
  root.AddComponent<FrameCounterToggle>()->counter = Ref<GameObject>(&back->gameObject());
  // A missing setting reads as 0, so the counter starts hidden.
  back->gameObject().SetActive(platform::Settings::Current().GetInt("debug.fpsCounter", 0) != 0);
  return Ref<GameObject>(&back->gameObject());
}

}  // namespace game
