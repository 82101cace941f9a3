#include "scenes/InGameHud.h"

#include "content/ui/UiKit.h"
#include "menus/DispatchNames.h"
#include "menus/UIInputHandler.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FocusNavigator.h"
#include "race/GameManager.h"
#include "race/RaceHud.h"
#include "scenes/CountDownPanel.h"
#include "scenes/FrameCounter.h"
#include "scenes/HelpCard.h"
#include "scenes/HudTopBar.h"
#include "scenes/LevelCompletePage.h"
#include "scenes/LevelFailedPage.h"
#include "scenes/LoadingOverlay.h"
#include "scenes/LobbyPanel.h"
#include "scenes/PageMotion.h"
#include "uimotion/MoveMe.h"

namespace game {

using platform::GameObject;
using platform::Ref;

InGameHud::Parts InGameHud::Build() {
  Parts parts;
  parts.canvas = UiKit::Object("HUD", nullptr);
  auto canvas = parts.canvas->AddComponent<platform::Canvas>();
  canvas->sortingOrder = 10;
  GameObject* root = parts.canvas.Get();
  auto hud = parts.canvas->AddComponent<RaceHud>();

  HudTopBar::Build(root, *hud);

  Ref<platform::Button> skip = UiKit::MakeButton(
      "SkipBtn", root, "SKIP  \xC2\xBB", {.anchor = ui::kTopRight, .offset = {-25.0f, -21.0f}, .size = {190.0f, 70.0f}},
      ui::kBlueButton, [] {
        if (GameManager::_instance) GameManager::_instance->EndPathFollow();
      });
  parts.skipButton = PageMotion::Of(*skip);
  // Space, Enter or A skip the flight; the button drops in.
  parts.skipButton->AddComponent<platform::FocusNavigator>();
  MoveMe::SlideInY(*parts.skipButton, {parts.skipButton}, 200, 0.5f, platform::EaseType::easeOutBack);
  PageMotion::Press({parts.skipButton});

  parts.countDownPopup = CountDownPanel::Build(root, parts.countDownText);
  parts.help = HelpCard::Build(root, parts.helpContinue);

  // The result pages' HOME goes through the button dispatcher, as on the menu's pages.
  Ref<UIInputHandler> dispatcher = UiKit::Object("UIInputHandler", root)->AddComponent<UIInputHandler>();
  auto home = [dispatcher] {
    if (dispatcher) dispatcher->StringName(dispatch::kHome.text);
  };
  parts.levelCompletePage = LevelCompletePage::Build(root, *hud, home);
  parts.levelFailedPage = LevelFailedPage::Build(root, *hud, home);
  parts.loading = LoadingOverlay::Build(root, "Loading");

  LobbyPanel::Build(parts.countDownPopup.Get());  // shown with the intro and the countdown
  FrameCounter::Build(*root);
  return parts;
}

}  // namespace game
