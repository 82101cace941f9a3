#pragma once

#include "platform/core/Component.h"
#include "platform/ui/Text.h"

namespace game {

// The main menu page: its coin label; when it starts it tells the race that the menu has run
// (GameManager::cameFromMenu), so the race takes the garage's bike and the chosen level.
class Menu : public platform::Component {
 public:
  inline static platform::Ref<Menu> _instance;

  platform::Ref<platform::Text> totalCoinsText;

  // Click, then the garage 0.2 s (game time) later.
  void PlayClick();
  void UpdateCoinText();

 protected:
  void Awake() override { _instance = this; }
  void OnEnable() override;
  void Start() override;

 private:
  void OpenUpgrade();
};

}  // namespace game
