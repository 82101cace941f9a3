#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/render/Texture.h"
#include "platform/ui/Image.h"

namespace game {

// The configuration's calls into the advertising orchestrator, in one place. The objects are the
// orchestrator's (the loading scene wires them); the start-up steps go through AdScript::_instance
// where it takes them and otherwise reach the menu scene directly, so the start-up never stalls.
class AdScriptLink {
 public:
  struct Slots {
    platform::Ref<platform::GameObject> loadingPage;
    platform::Ref<platform::GameObject> MenuAd;
    platform::Ref<platform::GameObject> exitPopUp;
    platform::Ref<platform::GameObject> ratePopup;
    platform::Ref<platform::GameObject> sharePopup;
    platform::Ref<platform::GameObject> moreGamesPopup;
    platform::Ref<platform::Image> MenuAdImage;
    platform::Ref<platform::Image> ExitAdImage;
    platform::Ref<platform::Image> MoreGamesImg1;
    platform::Ref<platform::Image> MoreGamesImg2;
    platform::TexturePtr dummyMenuAd;
    platform::TexturePtr dummyExitAd;
  };
  inline static Slots slots;
  // The document's "adDelay" as last stored (seconds), for the orchestrator's AdtoAdDelay.
  inline static int AdtoAdDelay = 0;

  static bool InternetRechability();
  static void SetAdtoAdDelay(int seconds);
  // The delayed CheckMenuAd of the start-up, requested by caller after delayS game seconds.
  static void CheckMenuAdAfter(platform::Component& caller, double delayS);
  static void OpenMenuScene();
  static void ActivateRatePopup();
  static void ActivateSharePopup();
  // The exit page, with dummyExitAd in its ad slot while no picture has arrived.
  static void OpenExitPage();
};

}  // namespace game
