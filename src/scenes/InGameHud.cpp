/*
 * Builds the race scene's whole UI as one object tree and hands back references to the parts that
 * other code switches on and off. Build creates the canvas with its RaceHud, then calls the
 * helpers above it, which place panels and labels and wire the changing ones into RaceHud,
 * LevelComplete or LevelFail. Popups and pages are made once and kept inactive, so showing one is
 * a SetActive call. Buttons look up GameManager or their page's component when pressed. Motion and
 * the frame counter come last, since they work on the finished tree.
 */
#include "scenes/InGameHud.h"

#include "content/ui/UiKit.h"
#include "menus/UIInputHandler.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/Image.h"
#include "progress/LevelComplete.h"
#include "progress/LevelFail.h"
#include "race/GameManager.h"
#include "race/RaceHud.h"
#include "scenes/HudMotion.h"
#include "scenes/InGameScene.h"
#include "scenes/LobbyPanel.h"

namespace game {
namespace {

using platform::GameObject;
using platform::Ref;
using platform::TextAnchor;
using ui::Hex;
using ui::kBottom;
using ui::kCentre;
using ui::kLeft;
using ui::kRight;
using ui::kTop;
using ui::kTopLeft;
using ui::kTopRight;

// The bar stays on screen the whole race: opaque and without soft shadows, which the software
// renderer pays for on every frame.
constexpr ui::PanelLook kHudBar{.top = Hex(0x2A3048),
                                .bottom = Hex(0x1A1E2E),
                                .cornerRadius = 22.0f,
                                .outlineWidth = 3.0f,
                                .outlineColor = Hex(0x0E1018)};
// Shared by the title, the clock and the loading text, so a change here shows on all three.
constexpr platform::Color kHudTextShadow = Hex(0x000000, 0.5f);
constexpr platform::Color kCountDownShadow = Hex(0x2A1538, 0.6f);
constexpr ui::LabelLook kCardNote{.fontSize = 26.0f, .color = Hex(0x4A4F66), .fontStyle = platform::FontStyle::Normal};
// Used for the time on both result pages, which keeps the two lines alike.
constexpr ui::LabelLook kTimeLine{.fontSize = 32.0f, .color = Hex(0x4A4F66)};
// The buttons side by side at the foot of a result card: three, or two wider ones.
constexpr glm::vec2 kCardButtonSize{176.0f, ui::kMinButtonHeight};
// Offsets are centres measured from the middle of the 640-wide card. With 176-wide buttons the
// three span -280 to -104, -88 to 88 and 104 to 280: gaps of 16, and 40 left free at each side of
// the card. A wider button needs new offsets as well.
constexpr ui::Place kLeftCardButton{.offset = {-192.0f, -140.0f}, .size = kCardButtonSize};
constexpr ui::Place kMiddleCardButton{.offset = {0.0f, -140.0f}, .size = kCardButtonSize};
constexpr ui::Place kRightCardButton{.offset = {192.0f, -140.0f}, .size = kCardButtonSize};
// Two 250-wide buttons span -265 to -15 and 15 to 265, so they leave a gap of 30 and stay inside
// the same card.
constexpr ui::Place kWideLeftCardButton{.offset = {-140.0f, -140.0f}, .size = {250.0f, ui::kMinButtonHeight}};
constexpr ui::Place kWideRightCardButton{.offset = {140.0f, -140.0f}, .size = {250.0f, ui::kMinButtonHeight}};

// Fills the levelTitle, clock, progressFill and progressMarker fields of hud, and reads
// progressWidth from it for the track's length, so the drawn track agrees with the width RaceHud
// holds. The RaceHud must therefore exist before this runs.
void BuildTopBar(GameObject* hudRoot, RaceHud& hud) {
  // One group, so the bar enters as one.
  GameObject* root = UiKit::Object("TopBar", hudRoot).Get();
  // Offsets count from the anchor's own corner or edge, so this panel covers 24 to 454 from the
  // left. The clock's left edge lies 100 left of the middle, so the two would meet on a canvas
  // 1108 units wide (554 - 100 = 454).
  Ref<platform::Image> titlePanel = UiKit::Panel(
      "LevelPanel", root, {.anchor = kTopLeft, .offset = {24.0f, -22.0f}, .size = {430.0f, 64.0f}}, kHudBar);
  // The text starts empty. Its 390 units leave 20 free at each end of the 430-wide panel, and
  // bestFit is there for titles too long for that at size 28.
  hud.levelTitle = UiKit::Label("LevelTitle", &titlePanel->gameObject(), "",
                                {.anchor = kLeft, .offset = {20.0f, 1.0f}, .size = {390.0f, 50.0f}},
                                {.fontSize = 28.0f,
                                 .color = Hex(0xFFF1D0),
                                 .alignment = TextAnchor::MiddleLeft,
                                 .shadow = kHudTextShadow,
                                 .bestFit = true});

  // Reaches from 22 to 86 below the top edge. The track starts at 100, and the marker, 24 high on
  // a 12-high track, sticks out 6 above it, which leaves 8 units between marker and clock.
  Ref<platform::Image> clockPanel =
      UiKit::Panel("ClockPanel", root, {.anchor = kTop, .offset = {0.0f, -22.0f}, .size = {200.0f, 64.0f}}, kHudBar);
  hud.clock =
      UiKit::Label("Clock", &clockPanel->gameObject(), "0:00.0", {.offset = {0.0f, 1.0f}, .size = {190.0f, 56.0f}},
                   {.fontSize = 36.0f, .shadow = kHudTextShadow});

  // The progress bar under the clock: a track, a fill from the left, a marker at the bike.
  Ref<platform::Image> track =
      UiKit::Panel("Progress", root, {.anchor = kTop, .offset = {0.0f, -100.0f}, .size = {hud.progressWidth, 12.0f}},
                   {.top = Hex(0x171A29), .bottom = Hex(0x2B3047), .cornerRadius = 6.0f, .isRaycastTarget = false});
  // Both start at the track's left end; RaceHud widens the fill and moves the marker's centre along.
  hud.progressFill =
      UiKit::Panel("Fill", &track->gameObject(), {.anchor = kLeft, .size = {0.0f, 12.0f}},
                   {.top = Hex(0xFFD54A), .bottom = Hex(0xF08A24), .cornerRadius = 6.0f, .isRaycastTarget = false});
  hud.progressMarker =
      UiKit::Panel("Marker", &track->gameObject(),
                   {.anchor = kLeft, .offset = {-12.0f, 0.0f}, .size = {24.0f, 24.0f}, .pivot = kCentre},
                   {.top = Hex(0xFFFFFF),
                    .bottom = Hex(0xD6DCEB),
                    .cornerRadius = 12.0f,
                    .outlineWidth = 3.0f,
                    .outlineColor = Hex(0x23283D),
                    .isRaycastTarget = false});
  // Its left edge 12 units past the track's end.
  UiKit::Panel("Flag", &track->gameObject(),
               {.anchor = kRight, .offset = {12.0f + 18.0f, 0.0f}, .size = {18.0f, 28.0f}},
               {.top = Hex(0xFFFFFF),
                .bottom = Hex(0x1B1E2B),
                .cornerRadius = 3.0f,
                .outlineWidth = 2.0f,
                .isRaycastTarget = false});
}

// Gives back two handles because they are switched separately: the popup is returned as the parent
// that other content can share, and the label comes out through text. Hiding the label leaves the
// popup and its other children as they are.
Ref<GameObject> BuildCountDown(GameObject* root, Ref<platform::Text>& text) {
  // The popup itself draws nothing: the countdown's words show only while its label is active.
  Ref<GameObject> popup = UiKit::Object("RaceCountDownPopup", root);
  // High on the screen: the bike stands below the middle.
  text = UiKit::Label("RaceCountDownTxt", popup.Get(), "3", {.offset = {0.0f, 150.0f}, .size = {600.0f, 240.0f}},
                      {.fontSize = 190.0f, .shadow = kCountDownShadow, .shadowOffset = {6.0f, -8.0f}});
  // A child of the number's label, so it appears and disappears with it and needs no switch of its
  // own.
  UiKit::Label("GetReady", &text->gameObject(), "GET READY", {.offset = {0.0f, -135.0f}, .size = {600.0f, 60.0f}},
               {.fontSize = 40.0f, .color = Hex(0xFFE08A), .shadow = kCountDownShadow});
  text->gameObject().SetActive(false);
  return popup;
}

// Returns the dimmer rather than the card, so that one SetActive shows or hides the darkened
// background and everything on the card. The button comes out through continueButton because Build
// gives it the focus and the scene passes it to the autopilot.
Ref<GameObject> BuildHelp(GameObject* root, Ref<platform::Button>& continueButton) {
  Ref<platform::Image> dim = UiKit::Dimmer("HelpImg", root, 0.6f);
  GameObject* help = &dim->gameObject();
  Ref<platform::Image> card =
      UiKit::Panel("Card", help, {.offset = {0.0f, 10.0f}, .size = {820.0f, 520.0f}}, ui::kCard);
  GameObject* c = &card->gameObject();
  UiKit::Label("Title", c, "HOW TO RIDE", {.anchor = kTop, .offset = {0.0f, -23.0f}, .size = {760.0f, 70.0f}},
               {.fontSize = 54.0f, .color = Hex(0xE8692C), .shadow = Hex(0x7A2E0E, 0.3f)});

  struct Row {
    const char* key;
    const char* what;
    // A reference point inside the row, not its centre: the key is placed 120 to its left and the
    // text's centre 50 to its right.
    glm::vec2 at;
  };
  // The glyphs echo the pictures on the on-screen controls.
  const Row rows[] = {{"\xE2\x86\xBA", "Lean back", {-200.0f, 80.0f}},
                      {"\xE2\x86\xBB", "Lean forward", {-200.0f, 0.0f}},
                      {"\xE2\x97\x80", "Brake / reverse", {200.0f, 80.0f}},
                      {"\xE2\x96\xB6", "Throttle", {200.0f, 0.0f}}};
  // For "Lean back" at x = -200 the key's centre is -320 and its right edge -288; the text box
  // runs from -280 to -20, 8 units after the key. The right column at x = 200 ends at 380, inside
  // the card's half width of 410. The action's text also goes into the object names, which keeps
  // them distinct.
  for (const Row& row : rows) {
    Ref<platform::Image> key =
        UiKit::Panel(std::string("Key") + row.what, c, {.offset = row.at - glm::vec2(120, 0), .size = {64.0f, 64.0f}},
                     {.top = Hex(0x3B4260), .bottom = Hex(0x23283D), .cornerRadius = 32.0f, .shadow = ui::kSoftShadow});
    UiKit::Label("Glyph", &key->gameObject(), row.key, {.offset = {0.0f, 1.0f}, .size = {64.0f, 64.0f}},
                 {.fontSize = 30.0f});
    UiKit::Label(std::string("What") + row.what, c, row.what,
                 {.offset = row.at + glm::vec2(50, 0), .size = {260.0f, 50.0f}},
                 {.fontSize = 30.0f, .color = ui::kInk, .alignment = TextAnchor::MiddleLeft});
  }
  UiKit::Label("Hint", c,
               "Lean to land on both wheels. Spikes, saws, water and lava end the run; "
               "reach the flag to win!",
               {.offset = {0.0f, -66.0f}, .size = {720.0f, 80.0f}}, kCardNote);
  // Clear of the focus ring around continue below it; the settings' CONTROLS card lists them as bound.
  UiKit::Label("Keys", c,
               "Keys: arrows or WASD, Shift boost, P pause, R restart\n"
               "Gamepad: triggers and stick, X boost, Start pause, Y restart",
               {.offset = {0.0f, -126.0f}, .size = {740.0f, 56.0f}},
               {.fontSize = 22.0f, .color = Hex(0x7A7F96), .fontStyle = platform::FontStyle::Normal});
  continueButton =
      UiKit::MakeButton("ContinueBtn", c, "CONTINUE",
                        {.anchor = kBottom, .offset = {0.0f, 14.0f}, .size = {300.0f, 80.0f}}, ui::kGreenButton, [] {
                          // The instance is looked up at the press, not captured, so the button
                          // does nothing when there is no GameManager.
                          if (GameManager::_instance) GameManager::_instance->HelpContinueClick();
                        });
  help->SetActive(false);
  return Ref<GameObject>(help);
}

// "BALANCE" with a coin and the balance; returns the number's label.
Ref<platform::Text> BalanceLine(GameObject* card, float y) {
  // The three pieces form one line: the right-aligned caption ends at 20, the coin covers 27 to 63
  // and the left-aligned number starts at 70. A longer balance thus grows to the right, away from
  // the coin.
  UiKit::Label("BalanceCaption", card, "BALANCE", {.offset = {-80.0f, y}, .size = {200.0f, 44.0f}},
               {.fontSize = 28.0f, .color = Hex(0x7A7F96), .alignment = TextAnchor::MiddleRight});
  UiKit::Coin(card, {.offset = {45.0f, y}, .size = {36.0f, 36.0f}});
  return UiKit::Label("Balance", card, "0", {.offset = {150.0f, y}, .size = {160.0f, 44.0f}},
                      {.fontSize = 32.0f, .color = Hex(0xC77A12), .alignment = TextAnchor::MiddleLeft});
}

// A result page: dimmer, card with a coloured banner, and the rows given.
Ref<GameObject> ResultCard(GameObject* root, const std::string& name, const std::string& banner, platform::Color top,
                           platform::Color bottom, GameObject*& card) {
  // The dimmer is the page itself: it is what gets returned and switched, and callers attach the
  // page's components to it. The card inside it is handed out through the card parameter, for the
  // rows and buttons.
  Ref<platform::Image> dim = UiKit::Dimmer(name, root, 0.5f);
  card = &UiKit::Panel("Card", &dim->gameObject(), {.offset = {0.0f, -10.0f}, .size = {640.0f, 440.0f}}, ui::kCard)
              ->gameObject();
  // Standing out above the card's top edge.
  Ref<platform::Image> ribbon =
      UiKit::Panel("Banner", card, {.anchor = kTop, .offset = {0.0f, 34.0f}, .size = {560.0f, 96.0f}},
                   {.top = top,
                    .bottom = bottom,
                    .cornerRadius = 30.0f,
                    .outlineWidth = 5.0f,
                    .outlineColor = ui::kInk,
                    .shadow = ui::kSoftShadow});
  // The banner's lower edge is at 158 above the card's middle (220 + 34 - 96), so rows have to
  // stay below that. The win page's coin reaches up to 136.
  UiKit::Label("Title", &ribbon->gameObject(), banner, {.offset = {0.0f, 2.0f}, .size = {540.0f, 80.0f}},
               {.fontSize = 50.0f, .shadow = ui::kSoftShadow, .shadowOffset = {3.0f, -4.0f}});
  // Hidden before the caller adds rows and components, so the page is filled while inactive and
  // stays unseen until it is switched on.
  dim->gameObject().SetActive(false);
  return Ref<GameObject>(&dim->gameObject());
}

}  // namespace

// Expects the GameManager to be set up by the scene, which takes the returned parts and assigns
// them to it. The order inside matters: RaceHud before the top bar, the help card before its
// focus, and the motion after all the pages.
InGameHud::Parts InGameHud::Build() {
  Parts parts;
  parts.canvas = UiKit::Object("HUD", nullptr);
  auto canvas = parts.canvas->AddComponent<platform::Canvas>();
  canvas->sortingOrder = 10;
  GameObject* root = parts.canvas.Get();
  auto hud = parts.canvas->AddComponent<RaceHud>();

  BuildTopBar(root, *hud);

  parts.skipButton = Ref<GameObject>(
      &UiKit::MakeButton("SkipBtn", root, "SKIP  \xC2\xBB",
                         {.anchor = kTopRight, .offset = {-25.0f, -21.0f}, .size = {190.0f, 70.0f}}, ui::kBlueButton,
                         [] {
                           if (GameManager::_instance) GameManager::_instance->EndPathFollow();
                         })
           ->gameObject());
  parts.countDownPopup = BuildCountDown(root, parts.countDownText);
  parts.help = BuildHelp(root, parts.helpContinue);

  // The result pages' HOME goes through the button dispatcher, as on the menu's pages.
  Ref<UIInputHandler> dispatcher = UiKit::Object("UIInputHandler", root)->AddComponent<UIInputHandler>();
  // Holds the dispatcher by value because the buttons keep this function long after Build has
  // returned. Both HOME buttons and both pages' back actions share it, so they leave the race the
  // same way.
  auto home = [dispatcher] {
    if (dispatcher) dispatcher->StringName("Home");
  };

  // Reused for both result pages: each ResultCard call points it at the new card. Everything for
  // the win page must be added before the second call, or it would land on the failed page.
  GameObject* card = nullptr;
  parts.levelCompletePage =
      ResultCard(root, "LevelCompletePage", "LEVEL COMPLETE!", Hex(0x63D872), Hex(0x2E9B45), card);
  auto complete = parts.levelCompletePage->AddComponent<LevelComplete>();
  UiKit::Coin(card, {.offset = {-95.0f, 104.0f}, .size = {64.0f, 64.0f}});
  complete->levelRewardTxt =
      UiKit::Label("Coins", card, "+0", {.offset = {55.0f, 104.0f}, .size = {200.0f, 70.0f}},
                   {.fontSize = 54.0f, .color = Hex(0xC77A12), .alignment = TextAnchor::MiddleLeft});
  // The time belongs to RaceHud, while the reward, best time, rival and balance labels around it
  // belong to the page's LevelComplete. The rows are stacked tightly: the time ends at 26, where
  // the best time starts, and that ends at -10, where the rival line starts.
  hud->completeTime =
      UiKit::Label("Time", card, "TIME  0:00.0", {.offset = {0.0f, 48.0f}, .size = {500.0f, 44.0f}}, kTimeLine);
  complete->bestTimeText = UiKit::Label("Best", card, "", {.offset = {0.0f, 8.0f}, .size = {560.0f, 36.0f}},
                                        {.fontSize = 28.0f, .color = Hex(0x2E9B45)});
  complete->rivalText = UiKit::Label("Rival", card, "", {.offset = {0.0f, -26.0f}, .size = {560.0f, 32.0f}},
                                     {.fontSize = 24.0f, .color = Hex(0x4A4F66), .bestFit = true});
  complete->totalCoinsText = BalanceLine(card, -66.0f);
  UiKit::MakeButton("RetryBtn", card, "RETRY", kLeftCardButton, ui::kOrangeButton, InGameScene::RetryRace);
  UiKit::MakeButton("HomeBtn", card, "HOME", kMiddleCardButton, ui::kBlueButton, home);
  auto completeFocus = parts.levelCompletePage->AddComponent<platform::FocusNavigator>();
  completeFocus->onBack = home;
  // After a win the way on is the likely press: the focus starts there, and it says where it goes.
  ui::ButtonLook next = ui::kGreenButton;
  if (InGameScene::isNextTheGarage()) next.fontSize = 34.0f;  // six letters on a three-button card
  // The caption is chosen once, while the HUD is built, but NextLevel asks isNextTheGarage again
  // at the press. Both must keep using that same test, or the button could name one place and lead
  // to another. Without the garage it moves to the next level, and after the last one back to
  // level 1.
  completeFocus->firstSelected = UiKit::MakeButton("NextBtn", card, InGameScene::isNextTheGarage() ? "GARAGE" : "NEXT",
                                                   kRightCardButton, next, InGameScene::NextLevel);

  parts.levelFailedPage = ResultCard(root, "LevelFailedPage", "LEVEL FAILED", Hex(0xFF7B6B), Hex(0xD8392B), card);
  auto failed = parts.levelFailedPage->AddComponent<LevelFail>();
  UiKit::Label("Why", card, "Hazards end the run. Try again!", {.offset = {0.0f, 92.0f}, .size = {560.0f, 60.0f}},
               {.fontSize = 32.0f, .color = ui::kInk, .fontStyle = platform::FontStyle::Normal});
  hud->failedTime =
      UiKit::Label("Time", card, "TIME  0:00.0", {.offset = {0.0f, 22.0f}, .size = {500.0f, 50.0f}}, kTimeLine);
  failed->totalCoinsText = BalanceLine(card, -36.0f);
  auto failedFocus = parts.levelFailedPage->AddComponent<platform::FocusNavigator>();
  failedFocus->onBack = home;
  // After a loss the focus starts on RETRY. Here the press goes through the page's LevelFail,
  // whereas the win page's RETRY calls InGameScene::RetryRace, which resets the GameManager
  // directly.
  failedFocus->firstSelected =
      UiKit::MakeButton("RetryBtn", card, "RETRY", kWideLeftCardButton, ui::kOrangeButton, [failed] {
        if (failed) failed->RetryClick();
      });
  UiKit::MakeButton("HomeBtn", card, "HOME", kWideRightCardButton, ui::kBlueButton, home);

  // Built after the other pages under the same root so that it covers them. InGameScene::GoToMenu
  // switches it on just before it loads the menu scene.
  Ref<platform::Image> loading = UiKit::Backdrop("Loading", root, {.top = Hex(0x1B2140), .bottom = Hex(0x0C0F1F)});
  UiKit::Label("Text", &loading->gameObject(), "LOADING...", {.offset = {0.0f, 20.0f}, .size = {800.0f, 90.0f}},
               {.fontSize = 64.0f, .shadow = kHudTextShadow});
  UiKit::Label("Tip", &loading->gameObject(), "Lean back on the ramps, forward on the landings.",
               {.offset = {0.0f, -50.0f}, .size = {900.0f, 50.0f}},
               {.fontSize = 28.0f, .color = Hex(0xAFC0E8), .fontStyle = platform::FontStyle::Normal});
  parts.loading = Ref<GameObject>(&loading->gameObject());
  parts.loading->SetActive(false);

  // Keys and the gamepad press these pages' buttons too: Enter, Space or A the focused one (skip,
  // continue, the first of a result page), arrows move the focus, Escape or B goes to the menu.
  parts.skipButton->AddComponent<platform::FocusNavigator>();
  // helpContinue has been filled by BuildHelp by now; moved above that call, this would give the
  // navigator an empty reference.
  parts.help->AddComponent<platform::FocusNavigator>()->firstSelected = parts.helpContinue;
  LobbyPanel::Build(parts.countDownPopup.Get());  // shown with the intro and the countdown
  // Looks the pages up by name under the root, so it has to follow their creation. The name
  // strings used above are part of that contract: after renaming a page here, its motion is
  // skipped with a warning unless the name is changed there too.
  HudMotion::Place(*root);
  HudMotion::BuildFrameCounter(*root);
  return parts;
}

}  // namespace game
