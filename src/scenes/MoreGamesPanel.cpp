/*
 * Builds the more-games popup once, hidden, and leaves its handles in the shared SurvivingObjects.
 * Both pictures, the close button and the back action end in one MoreGamesPopUP::OnButtonClick,
 * told apart by name alone. The component is added before the buttons because their handlers hold
 * it, and the motions come last because they need the finished buttons.
 */
#include "scenes/MoreGamesPanel.h"

#include <functional>

#include "content/ui/MenuKit.h"
#include "platform/ui/FocusNavigator.h"
#include "remoteconfig/MoreGamesPopUP.h"
#include "scenes/PageMotion.h"
#include "scenes/PopupKit.h"

namespace game {

using platform::GameObject;
using platform::Ref;

void MoreGamesPanel::Build(GameObject* canvas, SurvivingObjects& objects) {
  const UiKit::Popup shell =
      UiKit::PopupCard("MoreGamesPopup", canvas, 0.6f, {.offset = {0.0f, 0.0f}, .size = {900.0f, 520.0f}});
  GameObject* page = shell.root;
  GameObject* c = shell.card;
  auto popup = page->AddComponent<MoreGamesPopUP>();
  // Each handler keeps the bare name pointer, so pass only strings that outlive the buttons. The
  // popup reference is tested on every click, and an empty one makes the click do nothing.
  const auto click = [popup](const char* name) -> std::function<void()> {
    return [popup, name] {
      if (popup) popup->OnButtonClick(name);
    };
  };
  UiKit::Label("Title", c, "MORE GAMES", {.anchor = ui::kTop, .offset = {0.0f, -26.0f}, .size = {800.0f, 70.0f}},
               {.fontSize = 56.0f, .color = PopupKit::kHeading, .shadow = PopupKit::kHeadingShadow});
  // The two centres are 400 units apart and each picture is 360 wide, which leaves a gap of 40
  // between them.
  Ref<platform::Image> picture1 =
      PopupKit::PictureButton(MoreGamesPopUP::kPicture1, c, {.offset = {-200.0f, -20.0f}, .size = {360.0f, 270.0f}},
                              click(MoreGamesPopUP::kPicture1));
  Ref<platform::Image> picture2 =
      PopupKit::PictureButton(MoreGamesPopUP::kPicture2, c, {.offset = {200.0f, -20.0f}, .size = {360.0f, 270.0f}},
                              click(MoreGamesPopUP::kPicture2));
  UiKit::Label("Hint", c, "Tap a game to see it in the store",
               {.anchor = ui::kBottom, .offset = {0.0f, 30.0f}, .size = {800.0f, 40.0f}}, ui::kBodyLook);
  Ref<platform::Button> closeButton = PopupKit::AdCloseButton(c, click(MoreGamesPopUP::kClose));
  auto focus = page->AddComponent<platform::FocusNavigator>();
  focus->onBack = click(MoreGamesPopUP::kClose);
  // Hidden before the motions are attached, since PageMotion expects an inactive page.
  page->SetActive(false);
  // The popup springs up from nothing by itself each time it opens; its buttons grow in.
  PageMotion::Popup(*page, *c, {PageMotion::Of(*picture1), PageMotion::Of(*picture2), PageMotion::Of(*closeButton)},
                    true);
  objects.moreGamesPopup = Ref<GameObject>(page);
  objects.MoreGamesImg1 = picture1;
  objects.MoreGamesImg2 = picture2;
}

}  // namespace game
