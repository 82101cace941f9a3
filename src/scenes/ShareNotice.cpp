#include "scenes/ShareNotice.h"

#include "content/ui/UiKit.h"
#include "popups/ShareApp.h"

namespace game {

using platform::GameObject;
using platform::Ref;
using ui::Hex;

void ShareNotice::Build(GameObject& survivor, GameObject* canvas) {
  auto share = survivor.AddComponent<ShareApp>();
  Ref<platform::Image> notice =
      UiKit::Panel("ShareNotice", canvas, {.anchor = ui::kBottom, .offset = {0.0f, 150.0f}, .size = {760.0f, 84.0f}},
                   {.top = Hex(0x2A3048, 0.94f),
                    .bottom = Hex(0x1A1E2E, 0.94f),
                    .cornerRadius = 42.0f,
                    .outlineWidth = 4.0f,
                    .outlineColor = Hex(0xFFD23F),
                    .shadow = ui::kSoftShadow,
                    .isRaycastTarget = false});
  share->notice = Ref<GameObject>(&notice->gameObject());
  share->noticeText = UiKit::Label("Text", &notice->gameObject(), "", {.size = {720.0f, 70.0f}},
                                   {.fontSize = 32.0f, .color = Hex(0xFFF1D0), .shadow = Hex(0x000000, 0.5f)});
  notice->gameObject().SetActive(false);
}

}  // namespace game
