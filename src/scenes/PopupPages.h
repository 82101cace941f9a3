#pragma once

// The engagement popups of the loading scene's surviving canvas: rate, share and free gift, and
// the desktop share's notice with the share action. Each popup is built inactive; the orchestrator
// switches it on.

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace game {

class PopupPages {
 public:
  // A dimmed backdrop "Bg" and a dialog "Popup" that grows in: title, the configured description,
  // LATER and RATE (RatePopUp on the returned object).
  static platform::Ref<platform::GameObject> Rate(platform::GameObject* canvas);
  // The same shape with LATER and SHARE (SharePopUp).
  static platform::Ref<platform::GameObject> Share(platform::GameObject* canvas);
  // The gift panel "Panel", below the screen until it slides in: four gift rows (caption and
  // button, the button's first child its done mark) and a close button (GiftHandler).
  static platform::Ref<platform::GameObject> FreeGift(platform::GameObject* canvas);
  // ShareApp on the surviving object, with its notice at the bottom of the canvas (inactive).
  static void ShareAction(platform::GameObject& survivor, platform::GameObject* canvas);
};

}  // namespace game
