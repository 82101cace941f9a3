#pragma once

// The loading scene (build index 0): the company logo and loading page, and the object that
// survives every scene load with KavroXMLReader, the menu house-ad panel, the more-games popup, the
// exit page and the rate, share and free-gift popups. The advertising orchestrator is added to the
// surviving object by the hook, before the reader wakes its fetch.

#include <functional>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/render/Texture.h"

namespace game {

class LoadingScene {
 public:
  static constexpr const char* kName = "Loading";

  // What the surviving object holds, for the orchestrator to wire its fields.
  struct Objects {
    platform::Ref<platform::GameObject> survivor;  // carries KavroXMLReader
    platform::Ref<platform::GameObject> canvas;    // the surviving overlay canvas
    platform::Ref<platform::GameObject> loadingPage;
    platform::Ref<platform::GameObject> menuAd;  // MenuAdHandler's panel
    platform::Ref<platform::GameObject> menuAdImage;
    platform::Ref<platform::GameObject> exitPopUp;
    platform::Ref<platform::GameObject> exitAdImage;
    platform::Ref<platform::GameObject> moreGamesPopup;
    platform::Ref<platform::GameObject> moreGamesImg1;
    platform::Ref<platform::GameObject> moreGamesImg2;
    platform::Ref<platform::GameObject> ratePopup;
    platform::Ref<platform::GameObject> sharePopup;
    platform::Ref<platform::GameObject> freeGiftPopUp;
    // Drawn for the house-ad slots while no downloaded picture has arrived.
    platform::TexturePtr dummyMenuAd;
    platform::TexturePtr dummyExitAd;
  };
  // Called while the scene is built, after the objects above exist and before the reader is added.
  using Hook = std::function<void(const Objects&)>;
  static void SetOrchestratorHook(Hook hook);
  static const Hook& orchestratorHook();

  // The surviving object with its pages and popups, wired into AdScriptLink, without the reader (for
  // scenes started on their own, as tests do).
  static Objects BuildSurvivor(platform::Engine& engine);

  static void Register(platform::Engine& engine, int buildIndex);
  static void Build(platform::Engine& engine);
};

}  // namespace game
