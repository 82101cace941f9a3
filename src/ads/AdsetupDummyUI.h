#pragma once

// Developer test scenes of the advertising layer. AdsetupDummyUI imitates the game's page changes
// with six placeholder pages; AdsetupMenu has one button per advertising operation. Both act only
// through AdScript::_instance (and its Mediation network) and skip a button while it is unset.

#include "platform/core/Component.h"

namespace platform {
class Canvas;
}

namespace game {

class AdsetupDummyUI : public platform::Component {
 public:
  platform::Ref<platform::Canvas> AdsCanvas;
  platform::Ref<platform::GameObject> menu;
  platform::Ref<platform::GameObject> upgrade;
  platform::Ref<platform::GameObject> levelselection;
  platform::Ref<platform::GameObject> ingame;
  platform::Ref<platform::GameObject> levelcomplete;
  platform::Ref<platform::GameObject> levelfail;

  void OpenMenuPage();
  void OpenUpgradePage();
  void OpenLevelSelectionPage();
  void OpenInGame();
  void ShowLevelCompletePage();
  void ShowLevelFailPage();
  int levelNumber() const { return levelnum; }

 private:
  int levelnum = 0;
  void CloseAllPages();
};

class AdsetupMenu : public platform::Component {
 public:
  void RequestPrimaryInterstial();
  void ShowPrimaryInterstial();
  void InitializeMediationIds();
  void ValidateMediationAd();
  void LoadMediation();
  void ShowMediation();
  void ShowMediationRewardedVideo() {}
  void ShowSecondaryAd();
  void ShowSecondaryRewardedAd();

 protected:
  void Start() override;
};

}  // namespace game
