/*
 * Builds the parts a race result page is made of: a hidden popup card with a banner, a balance
 * line and the entrance motion. Build comes first, as the other two work on the card it hands out
 * through its last parameter.
 */
#include "scenes/ResultCard.h"

#include "content/ui/UiKit.h"
#include "uimotion/MoveMe.h"
#include "uimotion/ScaleMe.h"

namespace game {

using platform::GameObject;
using platform::Ref;
using platform::TextAnchor;
using ui::Hex;
using ui::kTop;

Ref<GameObject> ResultCard::Build(GameObject* root, const std::string& name, const std::string& banner,
                                  platform::Color top, platform::Color bottom, GameObject*& card) {
  const UiKit::Popup popup = UiKit::PopupCard(name, root, 0.5f, {.offset = {0.0f, -10.0f}, .size = {640.0f, 440.0f}});
  card = popup.card;
  // Standing out above the card's top edge.
  Ref<platform::Image> ribbon =
      UiKit::Panel("Banner", card, {.anchor = kTop, .offset = {0.0f, 34.0f}, .size = {560.0f, 96.0f}},
                   {.top = top,
                    .bottom = bottom,
                    .cornerRadius = 30.0f,
                    .outlineWidth = 5.0f,
                    .outlineColor = ui::kInk,
                    .shadow = ui::kSoftShadow});
  UiKit::Label("Title", &ribbon->gameObject(), banner, {.offset = {0.0f, 2.0f}, .size = {540.0f, 80.0f}},
               {.fontSize = 50.0f, .shadow = ui::kSoftShadow, .shadowOffset = {3.0f, -4.0f}});
  popup.root->SetActive(false);
  return Ref<GameObject>(popup.root);
}

// The three pieces line up around x = 45: the right-aligned caption ends at -80 + 100 = 20, the
// coin spans 27 to 63, and the left-aligned number starts at 150 - 80 = 70. That leaves 7 on
// either side of the coin.
Ref<platform::Text> ResultCard::BalanceLine(GameObject* card, float y) {
  UiKit::Label("BalanceCaption", card, "BALANCE", {.offset = {-80.0f, y}, .size = {200.0f, 44.0f}},
               {.fontSize = 28.0f, .color = Hex(0x7A7F96), .alignment = TextAnchor::MiddleRight});
  UiKit::Coin(card, {.offset = {45.0f, y}, .size = {36.0f, 36.0f}});
  return UiKit::Label("Balance", card, "0", {.offset = {150.0f, y}, .size = {160.0f, 44.0f}},
                      {.fontSize = 32.0f, .color = Hex(0xC77A12), .alignment = TextAnchor::MiddleLeft});
}

void ResultCard::Enter(GameObject& page, GameObject& card, const PageMotion::Objects& buttons) {
  // The slide's 0.6 is shorter than the 0.8 given to ScaleMe, so the buttons wait until the card
  // has landed. Lengthening one means checking the other.
  MoveMe::SlideInY(page, {Ref<GameObject>(&card)}, 900, 0.6f, platform::EaseType::easeOutBack);
  ScaleMe::AddTo(card, buttons, 0.8f);
  PageMotion::Press(buttons);
}

}  // namespace game
