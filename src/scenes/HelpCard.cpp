#include "scenes/HelpCard.h"

#include <string>

#include "content/ui/UiKit.h"
#include "platform/ui/FocusNavigator.h"
#include "race/GameManager.h"
#include "scenes/HudLooks.h"
#include "scenes/PageMotion.h"
#include "uimotion/MoveUI.h"
#include "uimotion/ScaleUI.h"

namespace game {

using hudlook::kCardNote;
using platform::GameObject;
using platform::Ref;
using platform::TextAnchor;
using ui::Hex;
using ui::kBottom;
using ui::kTop;

Ref<GameObject> HelpCard::Build(GameObject* root, Ref<platform::Button>& continueButton) {
  const UiKit::Popup popup =
      UiKit::PopupCard("HelpImg", root, 0.6f, {.offset = {0.0f, 10.0f}, .size = {820.0f, 520.0f}});
  GameObject* help = popup.root;
  GameObject* c = popup.card;
  UiKit::Label("Title", c, "HOW TO RIDE", {.anchor = kTop, .offset = {0.0f, -23.0f}, .size = {760.0f, 70.0f}},
               {.fontSize = 54.0f, .color = Hex(0xE8692C), .shadow = Hex(0x7A2E0E, 0.3f)});

  struct Row {
    const char* key;
    const char* what;
    glm::vec2 at;
  };
  // The glyphs echo the pictures on the on-screen controls.
  const Row rows[] = {{"\xE2\x86\xBA", "Lean back", {-200.0f, 80.0f}},
                      {"\xE2\x86\xBB", "Lean forward", {-200.0f, 0.0f}},
                      {"\xE2\x97\x80", "Brake / reverse", {200.0f, 80.0f}},
                      {"\xE2\x96\xB6", "Throttle", {200.0f, 0.0f}}};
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
                          if (GameManager::_instance) GameManager::_instance->HelpContinueClick();
                        });
  help->SetActive(false);
  // Keys and pads press continue too: Enter, Space or A.
  help->AddComponent<platform::FocusNavigator>()->firstSelected = continueButton;
  // The card rises from the bottom; the help is a pause of its own, so its button grows on real
  // time, once the card has come up (a delay of 7 steps of 0.2 s).
  MoveUI::AddTo(*help, {.bottom = {Ref<GameObject>(c)}});
  auto grow = ScaleUI::AddTo(*c, {PageMotion::Of(*continueButton)});
  grow->delay = 7.0f;
  PageMotion::Press({PageMotion::Of(*continueButton)});
  return Ref<GameObject>(help);
}

}  // namespace game
