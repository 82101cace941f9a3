/*
 * Builds the page for a lost race on the same ResultCard frame as the win page, with two wide
 * buttons instead of three. The HUD keeps the time label, and the LevelFail component on the page
 * keeps the balance label and handles RETRY.
 */
#include "scenes/LevelFailedPage.h"

#include "content/ui/UiKit.h"
#include "platform/ui/FocusNavigator.h"
#include "progress/LevelFail.h"
#include "scenes/HudLooks.h"
#include "scenes/ResultCard.h"

namespace game {

using platform::GameObject;
using platform::Ref;
using ui::Hex;

Ref<GameObject> LevelFailedPage::Build(GameObject* root, RaceHud& hud, const std::function<void()>& home) {
  GameObject* card = nullptr;
  Ref<GameObject> page = ResultCard::Build(root, "LevelFailedPage", "LEVEL FAILED", Hex(0xFF7B6B), Hex(0xD8392B), card);
  auto failed = page->AddComponent<LevelFail>();
  UiKit::Label("Why", card, "Hazards end the run. Try again!", {.offset = {0.0f, 92.0f}, .size = {560.0f, 60.0f}},
               {.fontSize = 32.0f, .color = ui::kInk, .fontStyle = platform::FontStyle::Normal});
  hud.failedTime = UiKit::Label("Time", card, "TIME  0:00.0", {.offset = {0.0f, 22.0f}, .size = {500.0f, 50.0f}},
                                hudlook::kTimeLine);
  failed->totalCoinsText = ResultCard::BalanceLine(card, -36.0f);
  // RETRY goes through the page's own LevelFail, which the callback holds as a Ref and tests
  // before use. The navigator below gets no firstSelected, so RETRY must stay the first button
  // built.
  Ref<platform::Button> retry =
      UiKit::MakeButton("RetryBtn", card, "RETRY", hudlook::kWideLeftCardButton, ui::kOrangeButton, [failed] {
        if (failed) failed->RetryClick();
      });
  Ref<platform::Button> homeButton =
      UiKit::MakeButton("HomeBtn", card, "HOME", hudlook::kWideRightCardButton, ui::kBlueButton, home);
  // Keys start on the first button; Escape or B is HOME.
  page->AddComponent<platform::FocusNavigator>()->onBack = home;

  ResultCard::Enter(*page, *card, {PageMotion::Of(*retry), PageMotion::Of(*homeButton)});
  return page;
}

}  // namespace game
