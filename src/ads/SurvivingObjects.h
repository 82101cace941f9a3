#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/render/Texture.h"
#include "platform/ui/Image.h"

namespace game {

// The loading scene's pages, popups and house-ad picture slots, which survive every scene load on
// one object. The run's one list of them: the loading scene builds them and fills it, the
// orchestrator switches them (they are the design's AdScript fields of the same names), the
// configuration reader fills the picture slots and opens the rate and share popups, the menu
// autopilot closes what comes up. A slot whose object is gone reads false.
struct SurvivingObjects {
  platform::Ref<platform::GameObject> survivor;  // the object itself: the overlay canvas, reader, orchestrator
  platform::Ref<platform::GameObject> loadingPage;
  platform::Ref<platform::GameObject> MenuAd;  // MenuAdHandler's panel
  platform::Ref<platform::GameObject> exitPopUp;
  platform::Ref<platform::GameObject> ratePopup;
  platform::Ref<platform::GameObject> sharePopup;
  platform::Ref<platform::GameObject> moreGamesPopup;
  platform::Ref<platform::GameObject> freeGiftPopUp;
  platform::Ref<platform::Image> MenuAdImage;
  platform::Ref<platform::Image> ExitAdImage;
  platform::Ref<platform::Image> MoreGamesImg1;
  platform::Ref<platform::Image> MoreGamesImg2;
  // Drawn in the house-ad slots while no downloaded picture has arrived.
  platform::TexturePtr dummyMenuAd;
  platform::TexturePtr dummyExitAd;

  // The run's list: empty until the loading scene is built (game::ResetStatics empties it).
  static SurvivingObjects& Current();
};

}  // namespace game
