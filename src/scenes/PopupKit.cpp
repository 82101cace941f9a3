/*
 * Assembles the popups' shared widgets from UiKit parts and leaves showing, hiding and placing
 * them in a scene to the caller. A dialog takes two calls in order: DialogCard creates the root,
 * card and texts, then DialogButtons adds the buttons and the focus to that same Dialog.
 * PressButton is the common path for the buttons that shrink while held, and handlers are passed
 * through to the UI button unchanged.
 */
#include "scenes/PopupKit.h"

#include <utility>

#include "content/ui/MenuKit.h"
#include "platform/ui/FocusNavigator.h"
#include "uimotion/ButtonAnimation.h"

namespace game {

using platform::GameObject;
using platform::Ref;
using ui::Hex;

// The button is added to the picture's own object, so the whole frame takes the click. The image
// is returned instead of the button, so the caller can fill in the picture later.
Ref<platform::Image> PopupKit::PictureButton(const std::string& name, GameObject* parent, const ui::Place& place,
                                             std::function<void()> onClick) {
  Ref<platform::Image> picture = UiKit::Panel(name, parent, place,
                                              {.top = Hex(0xFFFFFF),
                                               .cornerRadius = 18.0f,
                                               .outlineWidth = 4.0f,
                                               .outlineColor = ui::kInk,
                                               .shadow = ui::kSoftShadow});
  // A picture of another shape than the frame keeps its proportions instead of being stretched to
  // fit.
  picture->preserveAspect = true;
  auto button = picture->gameObject().AddComponent<platform::Button>();
  button->AddListener(std::move(onClick));
  return picture;
}

// Inside the card's corner: standing out over it, it sat on the page's coin counter.
Ref<platform::Button> PopupKit::AdCloseButton(GameObject* card, std::function<void()> onClick) {
  // A copy, so the changes below leave the shared orange look alone. The radius of 48 is half the
  // button's 96 units, which makes it round.
  ui::ButtonLook look = ui::kOrangeButton;
  look.cornerRadius = 48.0f;
  look.fontSize = 48.0f;
  // Made without a ButtonAnimation, unlike CloseButton: MoreGamesPanel hands this button to
  // PageMotion::Popup, whose Press adds one, and a second would work on the same object.
  return UiKit::MakeButton("CloseBtn", card, "\xE2\x9C\x95",  // U+2715, a multiplication x
                           {.anchor = ui::kTopRight, .offset = {-16.0f, -16.0f}, .size = {96.0f, 96.0f}}, look,
                           std::move(onClick));
}

Ref<platform::Button> PopupKit::PressButton(const std::string& name, GameObject* parent, const std::string& caption,
                                            const ui::Place& place, const ui::ButtonLook& look,
                                            std::function<void()> onClick) {
  Ref<platform::Button> button = UiKit::MakeButton(name, parent, caption, place, look, std::move(onClick));
  ButtonAnimation::AddTo(button->gameObject());
  return button;
}

// Has the same look and place as AdCloseButton but goes through PressButton, so callers need not
// add the held-down shrink themselves.
Ref<platform::Button> PopupKit::CloseButton(GameObject* card, std::function<void()> onClick) {
  ui::ButtonLook look = ui::kOrangeButton;
  look.cornerRadius = 48.0f;
  look.fontSize = 48.0f;
  return PressButton("CloseBtn", card, "\xE2\x9C\x95",  // U+2715, a multiplication x
                     {.anchor = ui::kTopRight, .offset = {-16.0f, -16.0f}, .size = {96.0f, 96.0f}}, look,
                     std::move(onClick));
}

// The root comes back still active, so the caller has to hide it if the dialog should start
// closed.
PopupKit::Dialog PopupKit::DialogCard(const std::string& name, GameObject* canvas, const std::string& badge,
                                      platform::Color badgeColor, const std::string& title,
                                      const std::string& description) {
  Dialog dialog;
  dialog.root = UiKit::Object(name, canvas);
  // The backdrop is a sibling of the card, not its parent, so the card can be scaled while the
  // dimming keeps its full size.
  UiKit::Dimmer("Bg", dialog.root.Get(), 0.65f);
  Ref<platform::Image> card =
      UiKit::Panel("Popup", dialog.root.Get(), {.offset = {0.0f, 0.0f}, .size = {780.0f, 500.0f}}, ui::kCard);
  dialog.card = Ref<GameObject>(&card->gameObject());
  GameObject* c = dialog.card.Get();
  UiKit::Label("Badge", c, badge, {.anchor = ui::kTop, .offset = {0.0f, -22.0f}, .size = {600.0f, 80.0f}},
               {.fontSize = 64.0f, .color = badgeColor, .shadow = Hex(0x5A2A10, 0.45f), .shadowOffset = {3.0f, -4.0f}});
  UiKit::Label("Title", c, title, {.anchor = ui::kTop, .offset = {0.0f, -104.0f}, .size = {700.0f, 64.0f}},
               {.fontSize = 50.0f, .color = kHeading, .shadow = kHeadingShadow});
  ui::LabelLook body = ui::kBodyLook;
  body.fontSize = 32.0f;
  // The text is kept in the Dialog so that the description can still be replaced after building.
  dialog.description =
      UiKit::Label("Description", c, description, {.offset = {0.0f, -10.0f}, .size = {660.0f, 130.0f}}, body);
  return dialog;
}

// Needs a Dialog already filled by DialogCard, since both root and card are used without a test.
void PopupKit::DialogButtons(Dialog& dialog, const std::string& yesName, const std::string& yesCaption,
                             std::function<void()> yes, std::function<void()> close) {
  GameObject* c = dialog.card.Get();
  // The close handler is copied here and moved into onBack afterwards. Moving it here first would
  // leave the back action with an emptied function.
  PressButton("Later", c, "LATER",
              {.anchor = ui::kBottom, .offset = {-160.0f, 32.0f}, .size = {280.0f, ui::kMinButtonHeight}},
              ui::kGreyButton, close);
  auto focus = dialog.root->AddComponent<platform::FocusNavigator>();
  focus->onBack = std::move(close);
  // The yes button sits 320 units from LATER, centre to centre; at 280 wide each, they stay 40
  // apart.
  focus->firstSelected =
      PressButton(yesName, c, yesCaption,
                  {.anchor = ui::kBottom, .offset = {160.0f, 32.0f}, .size = {280.0f, ui::kMinButtonHeight}},
                  ui::kGreenButton, std::move(yes));
}

}  // namespace game
