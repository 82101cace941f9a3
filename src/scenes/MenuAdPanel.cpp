/*
 * Lays out the menu ad popup and leaves it switched off until someone activates its root. The
 * MenuAdHandler on that root answers the picture and both ways of closing, while the caller
 * reaches the popup through the two references stored in objects.
 */
#include "scenes/MenuAdPanel.h"

#include "content/ui/MenuKit.h"
#include "platform/ui/FocusNavigator.h"
#include "remoteconfig/MenuAdHandler.h"
#include "scenes/PageMotion.h"
#include "scenes/PopupKit.h"

namespace game {

using platform::GameObject;
using platform::Ref;

void MenuAdPanel::Build(GameObject* canvas, SurvivingObjects& objects) {
  const UiKit::Popup popup =
      UiKit::PopupCard("MenuAd", canvas, 0.7f, {.offset = {0.0f, -10.0f}, .size = {760.0f, 560.0f}});
  GameObject* page = popup.root;
  GameObject* c = popup.card;
  auto handler = page->AddComponent<MenuAdHandler>();
  UiKit::Label("Heading", c, "MORE FROM THE MAKERS",
               {.anchor = ui::kTop, .offset = {0.0f, -24.0f}, .size = {680.0f, 50.0f}},
               {.fontSize = 34.0f, .color = PopupKit::kHeading, .shadow = PopupKit::kHeadingShadow});
  Ref<platform::Image> picture =
      PopupKit::PictureButton("MenuAdImage", c, {.offset = {0.0f, -2.0f}, .size = {592.0f, 333.0f}}, [handler] {
        if (handler) handler->MenuAdImageClick();
      });
  // Shared by the close button and the back key, so both leave the popup the same way. The handler
  // is tested when the callback runs, not when it is made.
  const auto close = [handler] {
    if (handler) handler->CloseMenuAd();
  };
  UiKit::Label("Hint", c, "Tap the picture to take a look",
               {.anchor = ui::kBottom, .offset = {0.0f, 24.0f}, .size = {680.0f, 40.0f}}, ui::kBodyLook);
  Ref<platform::Button> closeButton = PopupKit::AdCloseButton(c, close);
  auto focus = page->AddComponent<platform::FocusNavigator>();
  focus->onBack = close;
  page->SetActive(false);
  // Added once the page is inactive, so that the entrance plays on the first show.
  PageMotion::Popup(*page, *c, {PageMotion::Of(*picture), PageMotion::Of(*closeButton)});
  objects.MenuAd = Ref<GameObject>(page);
  objects.MenuAdImage = picture;
}

}  // namespace game
