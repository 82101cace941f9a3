/*
 * Builds the pause page's object tree and hands back its root, hidden. The card, banner and
 * buttons all hang under the dimmer, so switching that one object shows or hides the whole page.
 * Buttons and the back action hold no state: each goes through WithPause to whatever RacePause
 * instance exists when it is pressed.
 */
#include "scenes/PausePage.h"

#include "content/ui/UiKit.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FocusNavigator.h"
#include "race/RacePause.h"
#include "scenes/MenuMotion.h"

namespace game {
namespace {

using platform::GameObject;
using platform::Ref;
using ui::Hex;

// The buttons' centres are 115 units apart, so a height of 96 leaves 19 between neighbours; a
// taller button needs wider offsets too.
constexpr glm::vec2 kButtonSize{360.0f, 96.0f};

// Looks the instance up at the press rather than at build time, so the page can be built before
// RacePause exists. Without an instance the press does nothing.
void WithPause(void (RacePause::*operation)()) {
  if (RacePause::_instance) {
    (RacePause::_instance.Get()->*operation)();
  }
}

}  // namespace

Ref<GameObject> PausePage::Build() {
  Ref<GameObject> canvasObject = UiKit::Object("PauseCanvas", nullptr);
  auto canvas = canvasObject->AddComponent<platform::Canvas>();
  // The order sits on this page's own canvas, so the page covers the HUD without any change to the
  // HUD's canvas.
  canvas->sortingOrder = kSortingOrder;

  Ref<platform::Image> dim = UiKit::Dimmer("PausePage", canvasObject.Get(), 0.55f);
  GameObject* page = &dim->gameObject();
  // Low enough that its banner sits under the HUD's progress bar: over it, the bar's finish flag
  // peeked out beside the banner.
  Ref<platform::Image> card =
      UiKit::Panel("Card", page, {.offset = {0.0f, -50.0f}, .size = {520.0f, 520.0f}}, ui::kCard);
  GameObject* c = &card->gameObject();
  Ref<platform::Image> ribbon =
      UiKit::Panel("Banner", c, {.anchor = ui::kTop, .offset = {0.0f, 34.0f}, .size = {420.0f, 96.0f}},
                   {.top = Hex(0x8E7CF0),
                    .bottom = Hex(0x5A47C2),
                    .cornerRadius = 30.0f,
                    .outlineWidth = 5.0f,
                    .outlineColor = ui::kInk,
                    .shadow = ui::kSoftShadow});
  UiKit::Label("Title", &ribbon->gameObject(), "PAUSED", {.offset = {0.0f, 2.0f}, .size = {400.0f, 80.0f}},
               {.fontSize = 52.0f, .shadow = ui::kSoftShadow, .shadowOffset = {3.0f, -4.0f}});

  Ref<platform::Button> resume =
      UiKit::MakeButton("ResumeBtn", c, "RESUME", {.offset = {0.0f, 95.0f}, .size = kButtonSize}, ui::kGreenButton,
                        [] { WithPause(&RacePause::Resume); });
  UiKit::MakeButton("RestartBtn", c, "RESTART", {.offset = {0.0f, -20.0f}, .size = kButtonSize}, ui::kOrangeButton,
                    [] { WithPause(&RacePause::RestartRace); });
  UiKit::MakeButton("MenuBtn", c, "MENU", {.offset = {0.0f, -135.0f}, .size = kButtonSize}, ui::kBlueButton,
                    [] { WithPause(&RacePause::GoToMenu); });
  // This is only text and binds no keys, so it has to be changed by hand whenever the race's keys
  // change.
  UiKit::Label("Keys", c, "P or Start resumes, R or Y restarts",
               {.anchor = ui::kBottom, .offset = {0.0f, 22.0f}, .size = {480.0f, 34.0f}},
               {.fontSize = 28.0f, .color = Hex(0x7A7F96), .fontStyle = platform::FontStyle::Normal, .bestFit = true});

  auto focus = page->AddComponent<platform::FocusNavigator>();
  // Resume has the focus first, so confirming straight after opening carries on with the race,
  // just as the back action does.
  focus->firstSelected = resume;
  focus->onBack = [] { WithPause(&RacePause::Resume); };
  MenuMotion::PlaceOnPausePage(*page);
  // Only the page is switched off. The canvas object above it stays active, so activating the
  // returned object is enough to show the page.
  page->SetActive(false);
  return Ref<GameObject>(page);
}

}  // namespace game
