/*
 * Builds the share popup by letting PopupKit make the card and buttons, while SharePopUp receives
 * the card, backdrop and description and handles both answers.
 */
#include "scenes/ShareDialog.h"

#include <functional>

#include "popups/SharePopUp.h"
#include "scenes/PopupKit.h"

namespace game {

using platform::GameObject;
using platform::Ref;
using ui::Hex;

void ShareDialog::Build(GameObject* canvas, SurvivingObjects& objects) {
  PopupKit::Dialog dialog =
      PopupKit::DialogCard("SharePopUp", canvas, "\xE2\x99\xA5", Hex(0xF0506E),  // U+2665, a heart
                           "TELL YOUR FRIENDS", "Share Zarnic Bike and see who rides furthest.");
  auto share = dialog.root->AddComponent<SharePopUp>();
  share->Bg = Ref<GameObject>(dialog.root->FindChild("Bg"));
  share->popup = dialog.card;
  share->shareDescription = dialog.description;
  // Turns a SharePopUp member function into a click handler that tests its Ref at each press, so a
  // press without the component does nothing.
  auto act = [share](void (SharePopUp::*operation)()) -> std::function<void()> {
    return [share, operation] {
      if (share) (share.Get()->*operation)();
    };
  };
  PopupKit::DialogButtons(dialog, "ShareYes", "SHARE", act(&SharePopUp::ShareYes), act(&SharePopUp::ShareClose));
  dialog.root->SetActive(false);
  objects.sharePopup = dialog.root;
}

}  // namespace game
