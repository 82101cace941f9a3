/*
 * Assembles the page for a won race once, ahead of time, and leaves the later updates to others.
 * The LevelComplete component on the page receives the reward, best time, rival and balance
 * labels, while the race time label goes to the HUD. ResultCard supplies the page and its card at
 * the start and the entrance at the end, once the buttons it animates exist.
 */
#include "scenes/LevelCompletePage.h"

#include "content/ui/UiKit.h"
#include "platform/ui/FocusNavigator.h"
#include "progress/LevelComplete.h"
#include "race/RaceFlow.h"
#include "scenes/HudLooks.h"
#include "scenes/ResultCard.h"
#include "uimotion/CrossFade.h"
#include "uimotion/PingPong.h"

namespace game {

using platform::GameObject;
using platform::Ref;
using platform::TextAnchor;
using ui::Hex;

Ref<GameObject> LevelCompletePage::Build(GameObject* root, RaceHud& hud, const std::function<void()>& home) {
  // ResultCard::Build fills this in through its last argument. The coin, labels and buttons below
  // are parented to it, so that call has to come first.
  GameObject* card = nullptr;
  Ref<GameObject> page =
      ResultCard::Build(root, "LevelCompletePage", "LEVEL COMPLETE!", Hex(0x63D872), Hex(0x2E9B45), card);
  auto complete = page->AddComponent<LevelComplete>();
  Ref<platform::Image> coin = UiKit::Coin(card, {.offset = {-95.0f, 104.0f}, .size = {64.0f, 64.0f}});
  complete->levelRewardTxt =
      UiKit::Label("Coins", card, "+0", {.offset = {55.0f, 104.0f}, .size = {200.0f, 70.0f}},
                   {.fontSize = 54.0f, .color = Hex(0xC77A12), .alignment = TextAnchor::MiddleLeft});
  // Taken as centres, the offsets stack three lines edge to edge: the time spans 70 to 26, the
  // best time 26 to -10 and the rival -10 to -42. A taller line would run into its neighbour.
  hud.completeTime = UiKit::Label("Time", card, "TIME  0:00.0", {.offset = {0.0f, 48.0f}, .size = {500.0f, 44.0f}},
                                  hudlook::kTimeLine);
  complete->bestTimeText = UiKit::Label("Best", card, "", {.offset = {0.0f, 8.0f}, .size = {560.0f, 36.0f}},
                                        {.fontSize = 28.0f, .color = Hex(0x2E9B45)});
  complete->rivalText = UiKit::Label("Rival", card, "", {.offset = {0.0f, -26.0f}, .size = {560.0f, 32.0f}},
                                     {.fontSize = 24.0f, .color = Hex(0x4A4F66), .bestFit = true});
  complete->totalCoinsText = ResultCard::BalanceLine(card, -66.0f);
  Ref<platform::Button> retry =
      UiKit::MakeButton("RetryBtn", card, "RETRY", hudlook::kLeftCardButton, ui::kOrangeButton, RaceFlow::RetryRace);
  Ref<platform::Button> homeButton =
      UiKit::MakeButton("HomeBtn", card, "HOME", hudlook::kMiddleCardButton, ui::kBlueButton, home);
  // After a win the way on is the likely press: the focus starts there, and it says where it goes.
  ui::ButtonLook nextLook = ui::kGreenButton;
  if (RaceFlow::isNextTheGarage()) nextLook.fontSize = 34.0f;  // six letters on a three-button card
  // The caption is picked once, while the page is built. Both words call the same
  // RaceFlow::NextLevel.
  Ref<platform::Button> next = UiKit::MakeButton("NextBtn", card, RaceFlow::isNextTheGarage() ? "GARAGE" : "NEXT",
                                                 hudlook::kRightCardButton, nextLook, RaceFlow::NextLevel);
  // Escape or B is HOME.
  auto focus = page->AddComponent<platform::FocusNavigator>();
  focus->onBack = home;
  focus->firstSelected = next;

  ResultCard::Enter(*page, *card, {PageMotion::Of(*retry), PageMotion::Of(*homeButton), PageMotion::Of(*next)});
  PingPong::AddTo(coin->gameObject(), 1.15f, 0.4f, 1.2f);
  CrossFade::AddTo(complete->levelRewardTxt->gameObject(), false, 0.6f);
  return page;
}

}  // namespace game
