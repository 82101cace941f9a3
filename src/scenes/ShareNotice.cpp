/*
 * Adds ShareApp to the surviving object and builds the notice it works with, a pill under the
 * canvas that starts hidden.
 */
#include "scenes/ShareNotice.h"

#include "content/ui/UiKit.h"
#include "popups/ShareApp.h"

namespace game {

using platform::GameObject;
using platform::Ref;
using ui::Hex;

void ShareNotice::Build(GameObject& survivor, GameObject* canvas) {
  // The component is kept off the notice, so deactivating the notice leaves ShareApp active and
  // able to show it again.
  auto share = survivor.AddComponent<ShareApp>();
  // At the top, between the corners' buttons: under it, no page has a button to cover.
  Ref<platform::Image> notice =
      UiKit::Panel("ShareNotice", canvas, {.anchor = ui::kTop, .offset = {0.0f, -36.0f}, .size = {500.0f, 84.0f}},
                   {.top = Hex(0x2A3048, 0.94f),
                    .bottom = Hex(0x1A1E2E, 0.94f),
                    .cornerRadius = 42.0f,
                    .outlineWidth = 4.0f,
                    .outlineColor = Hex(0xFFD23F),
                    .shadow = ui::kSoftShadow,
                    .isRaycastTarget = false});
  share->notice = Ref<GameObject>(&notice->gameObject());
  // The label is 470 wide in a 500 wide pill, which leaves 15 on each side.
  share->noticeText =
      UiKit::Label("Text", &notice->gameObject(), "", {.size = {470.0f, 70.0f}},
                   {.fontSize = 30.0f, .color = Hex(0xFFF1D0), .shadow = Hex(0x000000, 0.5f), .bestFit = true});
  notice->gameObject().SetActive(false);
}

}  // namespace game
