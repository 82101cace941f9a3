/*
 * Builds the CONTROLS card as a table laid out by hand from the card's centre: a fixed column per
 * kind of input, a row per entry of ControlsCard::Rows. ControlsCard, on the backdrop, is given
 * the key and gamepad cells and the help note to work on, and its ShowHelpAgain and Close answer
 * the buttons. The page is switched off at the end, so the caller gets a card that is wired but
 * hidden.
 */
#include "scenes/ControlsPage.h"

#include <string>

#include "content/ui/MenuKit.h"
#include "content/ui/UiKit.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/FocusNavigator.h"
#include "uimotion/ButtonAnimation.h"
#include "uimotion/ScaleMe.h"

namespace game {

using platform::GameObject;
using platform::Ref;
using platform::TextAnchor;
using ui::Hex;

namespace {

// 880 wide: 40 to spare on each side of a 4:3 screen, the narrowest the canvas gets.
constexpr glm::vec2 kCardSize{880.0f, 620.0f};
// Row i is centred at 168 - 46 x i, so the third sits at 76; the headings go one step above the
// first, at 214.
constexpr float kRowTopY = 168.0f;
constexpr float kRowStep = 46.0f;
struct Column {
  float x;  // left edge, from the card's centre
  float width;
};
// The columns run left to right with 10 between them: -410 to -180, -170 to 20, 30 to 270, 280 to
// 420. The card's half width is 440, so widening one means moving those after it.
constexpr Column kAction{-410.0f, 230.0f};
constexpr Column kKeys{-170.0f, 190.0f};
constexpr Column kPad{30.0f, 240.0f};
constexpr Column kTouch{280.0f, 140.0f};

// Labels are placed by their centre, so half the width is added to the left edge: the keys column,
// -170 with width 190, is centred at -75.
Ref<platform::Text> Cell(GameObject* card, const std::string& name, const std::string& text, Column column, float y,
                         const ui::LabelLook& look) {
  auto label = UiKit::Label(name, card, text,
                            {.offset = {column.x + column.width * 0.5f, y}, .size = {column.width, 40.0f}}, look);
  return label;
}

}  // namespace

Ref<ControlsCard> ControlsPage::Build(GameObject* parent) {
  Ref<platform::Image> dim = UiKit::Dimmer("ControlsPage", parent, 0.7f);
  GameObject* page = &dim->gameObject();
  auto controls = page->AddComponent<ControlsCard>();
  Ref<platform::Image> card = UiKit::Panel("Card", page, {.size = kCardSize}, ui::kCard);
  GameObject* c = &card->gameObject();
  ScaleMe::AddTo(*page, {Ref<GameObject>(c)}, 0.0f)->time = 0.3f;

  UiKit::Label("Title", c, "CONTROLS", {.anchor = ui::kTop, .offset = {0.0f, -20.0f}, .size = {700.0f, 64.0f}},
               {.fontSize = 48.0f, .color = Hex(0xE8692C), .shadow = Hex(0x7A2E0E, 0.3f)});
  const ui::LabelLook heading{.fontSize = 28.0f, .color = Hex(0x7A7F96), .alignment = TextAnchor::MiddleLeft};
  const ui::LabelLook action{
      .fontSize = 28.0f, .color = ui::kInk, .alignment = TextAnchor::MiddleLeft, .bestFit = true};
  // Starts as a copy to keep the size, left alignment and best fit; only style and colour differ.
  ui::LabelLook value = action;
  value.fontStyle = platform::FontStyle::Normal;
  value.color = Hex(0x3B4260);
  const float headY = kRowTopY + kRowStep;
  Cell(c, "KeysHeading", "KEYS", kKeys, headY, heading);
  Cell(c, "PadHeading", "GAMEPAD", kPad, headY, heading);
  Cell(c, "TouchHeading", "TOUCH", kTouch, headY, heading);

  // The rows' captions and touch column do not change with the bindings; the card fills the rest.
  const std::vector<ControlsCard::Row> rows =
      ControlsCard::Rows(platform::InputSystem::Of(platform::Engine::Current()));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const float y = kRowTopY - static_cast<float>(i) * kRowStep;
    const std::string n = std::to_string(i + 1);
    if (i % 2 == 0) {
      UiKit::Panel("Stripe" + n, c, {.offset = {0.0f, y}, .size = {kCardSize.x - 40.0f, kRowStep - 4.0f}},
                   {.top = Hex(0xF0DFC2, 0.55f), .cornerRadius = 12.0f, .isRaycastTarget = false});
    }
    Cell(c, "Action" + n, rows[i].action, kAction, y, action);
    // Appended in the order Rows returns them, so index i means the same action in both lists.
    controls->rows.push_back(
        {Cell(c, "Keys" + n, rows[i].keys, kKeys, y, value), Cell(c, "Pad" + n, rows[i].pad, kPad, y, value)});
    Cell(c, "Touch" + n, rows[i].touch, kTouch, y, value);
  }

  ui::ButtonLook helpLook = ui::kOrangeButton;
  helpLook.fontSize = 34.0f;
  auto help =
      UiKit::MakeButton("HowToRide", c, "HOW TO RIDE",
                        {.anchor = ui::kBottomLeft, .offset = {30.0f, 26.0f}, .size = {330.0f, ui::kMinButtonHeight}},
                        helpLook, [controls] {
                          if (controls) controls->ShowHelpAgain();
                        });
  ButtonAnimation::AddTo(help->gameObject());
  // Fits between the buttons: HOW TO RIDE ends at 30 + 330 = 360, the note runs from 375 to 605,
  // and CLOSE starts at 880 - 30 - 220 = 630.
  controls->helpNote = UiKit::Label(
      "HelpNote", c, "", {.anchor = ui::kBottomLeft, .offset = {375.0f, 38.0f}, .size = {230.0f, 76.0f}},
      {.fontSize = 28.0f, .color = Hex(0x4A4F66), .fontStyle = platform::FontStyle::Normal, .bestFit = true});
  auto close =
      UiKit::MakeButton("CloseControls", c, "CLOSE",
                        {.anchor = ui::kBottomRight, .offset = {-30.0f, 26.0f}, .size = {220.0f, ui::kMinButtonHeight}},
                        ui::kGreenButton, [controls] {
                          if (controls) controls->Close();
                        });
  ButtonAnimation::AddTo(close->gameObject());
  auto focus = page->AddComponent<platform::FocusNavigator>();
  focus->firstSelected = close;
  focus->onBack = [controls] {
    if (controls) controls->Close();
  };
  page->SetActive(false);
  return controls;
}

}  // namespace game
