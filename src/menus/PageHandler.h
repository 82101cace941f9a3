#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace game {

// The page controller of the menu scene: exactly one of the main menu, garage, level selection
// and settings pages is meant to be up. On every menu load it writes the first-run defaults,
// then opens the main menu, or the garage after a race (LevelComplete::isLevelComplete or
// LevelFail::isLevelFail). The garage's stage (upgradeEnvironment) shows only with the garage.
class PageHandler : public platform::Component {
 public:
  // NOLINTNEXTLINE(readability-identifier-naming): the design's name
  enum class pageTypeEnum { menu = 0, settings = 1, upgrade = 2, levelselection = 3, levelcomplete = 4, ingame = 5 };

  inline static platform::Ref<PageHandler> _instance;

  pageTypeEnum pageType = pageTypeEnum::menu;
  platform::Ref<platform::GameObject> menuPage;
  platform::Ref<platform::GameObject> upgradePage;
  platform::Ref<platform::GameObject> levelSelectionPage;
  platform::Ref<platform::GameObject> settingsPages;
  platform::Ref<platform::GameObject> upgradeEnvironment;
  std::shared_ptr<platform::AudioClip> MenuSound;  // NOLINT(readability-identifier-naming): the design's name

  // Writes "totalCoins" 0, "vehiclePurchased" "10000", "levelUnlocked" 1, "isShareDone" "false",
  // each only when absent.
  static void SetPlayerDefaults();

  void Open_Menu();     // NOLINT(readability-identifier-naming): the design's name
  void Open_Upgrade();  // NOLINT(readability-identifier-naming)
  void ShowUpgradeEnvironment();
  void Open_LevelSelection();  // NOLINT(readability-identifier-naming)
  void Open_Settings();        // NOLINT(readability-identifier-naming)
  void Close_Settings();       // NOLINT(readability-identifier-naming)

 protected:
  void Awake() override;
  void Start() override;
};

}  // namespace game
