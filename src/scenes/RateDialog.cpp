/*
 * Builds the rate popup by letting PopupKit make the card and buttons, while RatePopUp receives
 * the card, backdrop and description and handles both answers.
 */
#include "scenes/RateDialog.h"

#include <functional>

#include "popups/RatePopUp.h"
#include "scenes/PopupKit.h"

namespace game {

using platform::GameObject;
using platform::Ref;
using ui::Hex;

void RateDialog::Build(GameObject* canvas, SurvivingObjects& objects) {
  PopupKit::Dialog dialog = PopupKit::DialogCard(
      "RatePopUp", canvas, "\xE2\x98\x85\xE2\x98\x85\xE2\x98\x85\xE2\x98\x85\xE2\x98\x85", Hex(0xFFC928),
      "ENJOYING THE RIDE?", "Give Zarnic Bike five stars and help other riders find it!");
  auto rate = dialog.root->AddComponent<RatePopUp>();
  rate->Bg = Ref<GameObject>(dialog.root->FindChild("Bg"));
  rate->popup = dialog.card;
  rate->rateDescription = dialog.description;
  // Turns a RatePopUp member function into a click handler that tests its Ref at each press, so a
  // press without the component does nothing.
  auto act = [rate](void (RatePopUp::*operation)()) -> std::function<void()> {
    return [rate, operation] {
      if (rate) (rate.Get()->*operation)();
    };
  };
  PopupKit::DialogButtons(dialog, "RateYes", "RATE", act(&RatePopUp::RateYes), act(&RatePopUp::RateClose));
  dialog.root->SetActive(false);
  objects.ratePopup = dialog.root;
}

}  // namespace game
