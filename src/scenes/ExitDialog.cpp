/*
 * Puts the exit page together once and leaves it inactive, so it stays hidden until something
 * activates it through objects.exitPopUp. The ad, the four buttons and the back action share one
 * helper, act, which forwards a press to a method of the ExitPage component on the page. The
 * motion is set up last because it needs the finished controls.
 */
#include "scenes/ExitDialog.h"

#include "content/ui/MenuKit.h"
#include "menus/ExitPage.h"
#include "platform/ui/FocusNavigator.h"
#include "scenes/PageMotion.h"
#include "scenes/PopupKit.h"

namespace game {

using platform::GameObject;
using platform::Ref;

void ExitDialog::Build(GameObject* canvas, SurvivingObjects& objects) {
  const UiKit::Popup popup =
      UiKit::PopupCard("ExitPage", canvas, 0.6f, {.offset = {0.0f, 0.0f}, .size = {700.0f, 640.0f}});
  GameObject* page = popup.root;
  GameObject* c = popup.card;
  auto exit = page->AddComponent<ExitPage>();
  UiKit::Label("Question", c, "LEAVE THE GAME?",
               {.anchor = ui::kTop, .offset = {0.0f, -26.0f}, .size = {620.0f, 70.0f}},
               {.fontSize = 50.0f, .color = PopupKit::kHeading, .shadow = PopupKit::kHeadingShadow});
  // Turns an ExitPage method into a click handler. The handlers outlive Build, so each keeps its
  // own copy of the Ref and tests it at the press: with an empty Ref the press does nothing.
  auto act = [exit](void (ExitPage::*operation)()) {
    return [exit, operation] {
      if (exit) (exit.Get()->*operation)();
    };
  };
  // The exit house ad, between the question and the buttons.
  Ref<platform::Image> ad = PopupKit::PictureButton(
      "ExitAdImage", c, {.anchor = ui::kTop, .offset = {0.0f, -112.0f}, .size = {480.0f, 200.0f}},
      act(&ExitPage::ExitGameLink));
  UiKit::Label("Note", c, "Your coins and bikes are saved.", {.offset = {0.0f, -40.0f}, .size = {620.0f, 40.0f}},
               ui::kBodyLook);
  Ref<platform::Button> rate =
      UiKit::MakeButton("RateUs", c, "RATE US", {.offset = {-140.0f, -120.0f}, .size = {250.0f, ui::kMinButtonHeight}},
                        ui::kBlueButton, act(&ExitPage::RateUs));
  // Set on this button's own label, so the shared ui::kBlueButton look keeps its caption size for
  // other buttons.
  rate->gameObject().GetComponentInChildren<platform::Text>()->fontSize = 28.0f;
  Ref<platform::Button> more = UiKit::MakeButton("MoreGames", c, "MORE GAMES",
                                                 {.offset = {140.0f, -120.0f}, .size = {250.0f, ui::kMinButtonHeight}},
                                                 ui::kBlueButton, act(&ExitPage::MoreGamesLink));
  more->gameObject().GetComponentInChildren<platform::Text>()->fontSize = 28.0f;
  // YES and NO mirror each other about the middle: centres 280 apart and widths of 250 leave a gap
  // of 30.
  Ref<platform::Button> yes = UiKit::MakeButton(
      "Yes", c, "YES", {.anchor = ui::kBottom, .offset = {-140.0f, 28.0f}, .size = {250.0f, ui::kMinButtonHeight}},
      ui::kOrangeButton, act(&ExitPage::Yes));
  auto focus = page->AddComponent<platform::FocusNavigator>();
  focus->onBack = act(&ExitPage::No);
  Ref<platform::Button> no = UiKit::MakeButton(
      "No", c, "NO", {.anchor = ui::kBottom, .offset = {140.0f, 28.0f}, .size = {250.0f, ui::kMinButtonHeight}},
      ui::kGreenButton, act(&ExitPage::No));
  focus->firstSelected = no;
  page->SetActive(false);
  PageMotion::Popup(
      *page, *c,
      {PageMotion::Of(*ad), PageMotion::Of(*rate), PageMotion::Of(*more), PageMotion::Of(*yes), PageMotion::Of(*no)});
  objects.exitPopUp = Ref<GameObject>(page);
  objects.ExitAdImage = ad;
}

}  // namespace game
