/*
 * Builds a full backdrop with two centred lines of text and hands it back switched off, so whoever
 * keeps the returned reference decides when it is shown.
 */
#include "scenes/LoadingOverlay.h"

#include "content/ui/UiKit.h"

namespace game {

using ui::Hex;

// The name is the caller's choice, so that each scene can label its own overlay. Backdrop returns
// an image, and the result refers to the object that carries it.
platform::Ref<platform::GameObject> LoadingOverlay::Build(platform::GameObject* canvas, const std::string& name) {
  platform::Ref<platform::Image> loading =
      UiKit::Backdrop(name, canvas, {.top = Hex(0x1B2140), .bottom = Hex(0x0C0F1F)});
  UiKit::Label("Text", &loading->gameObject(), "LOADING...", {.offset = {0.0f, 20.0f}, .size = {800.0f, 90.0f}},
               {.fontSize = 64.0f, .shadow = Hex(0x000000, 0.5f)});
  UiKit::Label("Tip", &loading->gameObject(), "Lean back on the ramps, forward on the landings.",
               {.offset = {0.0f, -50.0f}, .size = {900.0f, 50.0f}},
               {.fontSize = 28.0f, .color = Hex(0xAFC0E8), .fontStyle = platform::FontStyle::Normal});
  loading->gameObject().SetActive(false);
  return platform::Ref<platform::GameObject>(&loading->gameObject());
}

}  // namespace game
