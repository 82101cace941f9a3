/*
 * Builds a warning notice on a canvas of its own and hands its panel and group to the SaveNotice
 * component that controls it. The pill is passive: it starts inactive and takes no input.
 */
#include "scenes/SaveNoticeBuilder.h"

#include "content/ui/MenuKit.h"
#include "content/ui/UiKit.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "progress/SaveNotice.h"

namespace game {

using platform::GameObject;
using platform::Ref;
using ui::Hex;

namespace {

// Over the loading scene's popups (50), so the house ad does not hide it; under the stand-in ads.
constexpr int kNoticeSortingOrder = 60;

}  // namespace

void SaveNoticeBuilder::Build() {
  Ref<GameObject> canvasObject = UiKit::Object("SaveNoticeCanvas", nullptr);
  canvasObject->AddComponent<platform::Canvas>()->sortingOrder = kNoticeSortingOrder;
  // SaveNotice sits on the canvas object, which stays active, and not on the pill, so switching
  // the pill off does not deactivate the component that has to show it.
  auto notice = canvasObject->AddComponent<SaveNotice>();

  constexpr glm::vec2 kSize{640.0f, 104.0f};
  ui::PanelLook look = ui::kBalanceLook;
  // Half the height, 104 / 2 = 52, gives fully rounded ends and follows kSize if that changes.
  look.cornerRadius = kSize.y * 0.5f;
  look.isRaycastTarget = false;
  Ref<platform::Image> pill = UiKit::Panel(
      "SaveNotice", canvasObject.Get(),
      {.anchor = ui::kBottom, .offset = {0.0f, ui::kMargin + ui::kMinButtonHeight + 24.0f}, .size = kSize}, look);
  GameObject* p = &pill->gameObject();
  // The group's settings cover the badge and labels as well, so touches reach the pages underneath
  // whatever the children's own raycast settings are.
  auto group = p->AddComponent<platform::CanvasGroup>();
  group->blocksRaycasts = false;
  group->interactable = false;

  // An amber warning disc with its mark, then the two lines.
  Ref<platform::Image> badge =
      UiKit::Panel("Badge", p, {.anchor = ui::kLeft, .offset = {22.0f, 0.0f}, .size = {64.0f, 64.0f}},
                   {.top = Hex(0xFFC53D), .bottom = Hex(0xE8892C), .cornerRadius = 32.0f, .isRaycastTarget = false});
  UiKit::Label("Mark", &badge->gameObject(), "!", {.size = {64.0f, 64.0f}},
               {.fontSize = 44.0f, .color = Hex(0x3A2408)});
  // Badge offset 22, badge width 64 and a gap of 18 give 104. The width is then 640 - 104 - 28 =
  // 508, which keeps 28 free at the right end.
  const float textLeft = 22.0f + 64.0f + 18.0f;
  const float textWidth = kSize.x - textLeft - 28.0f;
  UiKit::Label("Title", p, "Progress can't be saved right now",
               {.anchor = ui::kTopLeft, .offset = {textLeft, -14.0f}, .size = {textWidth, 40.0f}},
               {.fontSize = 30.0f,
                .color = Hex(0xFFF1D0),
                .alignment = platform::TextAnchor::MiddleLeft,
                .shadow = Hex(0x000000, 0.5f),
                .bestFit = true});
  UiKit::Label("Body", p, "What you win is kept and saved once it can be",
               {.anchor = ui::kBottomLeft, .offset = {textLeft, 14.0f}, .size = {textWidth, 36.0f}},
               {.fontSize = 28.0f,
                .color = Hex(0xC9CEDF),
                .fontStyle = platform::FontStyle::Normal,
                .alignment = platform::TextAnchor::MiddleLeft,
                .bestFit = true});
  notice->panel = Ref<GameObject>(p);
  notice->group = group;
  p->SetActive(false);
}

}  // namespace game
