/*
 * Builds the settings page: a sound card and a ghost card side by side, ways to close the page,
 * and a Controls button that opens a further card. SettingsHCT is added first, and the build then
 * fills in its Refs to the images, pictures and captions. Closing and sound go through wire, which
 * turns a dispatch entry into a handler, while the ghost and Controls buttons call their
 * components directly. The page is deactivated before the PageMotion calls add its entrance and
 * press effects.
 */
#include "scenes/SettingsPage.h"

#include <memory>

#include "content/ui/MenuKit.h"
#include "menus/SettingsHCT.h"
#include "platform/ui/FocusNavigator.h"
#include "scenes/ControlsPage.h"
#include "scenes/PageMotion.h"

namespace game {

using platform::GameObject;
using platform::Ref;
using ui::Hex;

Ref<GameObject> SettingsPage::Build(GameObject* canvas, const DispatchWire& wire) {
  Ref<GameObject> page = UiKit::Object("SettingsPage", canvas);
  GameObject* p = page.Get();
  auto settings = p->AddComponent<SettingsHCT>();
  MenuKit::PageBackdrop(p, Hex(0x3B2F6E), Hex(0x1A1636));
  Ref<platform::Button> back = MenuKit::BackButton(p, dispatch::kSettingsClose.text, wire(dispatch::kSettingsClose));
  Ref<platform::Text> title = MenuKit::Title(p, "SETTINGS");
  // The entrance below moves this label's parent, so that the whole balance travels and not just
  // the number.
  settings->coinsText = MenuKit::CoinBalance(p);
  auto focus = p->AddComponent<platform::FocusNavigator>();
  // Back input, the back button and DONE share kSettingsClose, so the page closes the same way
  // from each.
  focus->onBack = wire(dispatch::kSettingsClose);

  // Two cards with a margin of 44 on a 4:3 screen, the narrowest the canvas gets.
  constexpr glm::vec2 kCardSize{420.0f, 380.0f};
  // The inner edges lie at 226 - 210 = 16, so 32 separates the cards. The outer edges lie at 226 +
  // 210 = 436, and with the margin of 44 that makes 480, half of a 960 wide canvas.
  constexpr float kCardX = 226.0f;

  Ref<platform::Image> card = UiKit::Panel("Card", p, {.offset = {-kCardX, -10.0f}, .size = kCardSize}, ui::kCard);
  GameObject* c = &card->gameObject();
  UiKit::Label("Heading", c, "SOUND", {.anchor = ui::kTop, .offset = {0.0f, -24.0f}, .size = {400.0f, 56.0f}},
               ui::kCardTitleLook);
  // Used for both switches: radius 80 is half their 160 size, so they come out round.
  ui::ButtonLook round = ui::kGreenButton;
  round.cornerRadius = 80.0f;
  auto button = UiKit::MakeButton(dispatch::kSound.text, c, "", {.offset = {0.0f, 0.0f}, .size = {160.0f, 160.0f}},
                                  round, wire(dispatch::kSound));
  settings->soundBtn = platform::Ref<platform::Image>(button->gameObject().GetComponent<platform::Image>());
  focus->firstSelected = button;
  GameObject* b = &button->gameObject();
  // The pictures of the two states: a note, and the same note struck through.
  settings->soundOn = UiKit::Object("SoundOn", b);
  UiKit::Label(
      "Note", settings->soundOn.Get(), "\xE2\x99\xAB", {.offset = {0.0f, 4.0f}, .size = {160.0f, 160.0f}},
      {.fontSize = 96.0f, .color = Hex(0xFFFFFF), .shadow = Hex(0x1C5B2A, 0.7f), .shadowOffset = {3.0f, -4.0f}});
  settings->soundOff = UiKit::Object("SoundOff", b);
  UiKit::Label("Note", settings->soundOff.Get(), "\xE2\x99\xAB", {.offset = {0.0f, 4.0f}, .size = {160.0f, 160.0f}},
               {.fontSize = 96.0f, .color = Hex(0xC9CED8)});
  Ref<platform::Image> strike = UiKit::Panel("Strike", settings->soundOff.Get(), {.size = {150.0f, 16.0f}},
                                             {.top = Hex(0xD8392B),
                                              .cornerRadius = 8.0f,
                                              .outlineWidth = 3.0f,
                                              .outlineColor = Hex(0xFFF8EC),
                                              .isRaycastTarget = false});
  strike->transform().SetLocalEulerAngles({0.0f, 0.0f, -40.0f});
  // The on picture and the SOUND ON caption are the starting state, so the off picture has to
  // start hidden or both would show at once.
  settings->soundOff->SetActive(false);
  settings->soundCaption =
      UiKit::Label("State", c, "SOUND ON", {.anchor = ui::kBottom, .offset = {0.0f, 56.0f}, .size = {400.0f, 44.0f}},
                   {.fontSize = 32.0f, .color = ui::kInk});
  UiKit::Label("Hint", c, "Mutes music and effects",
               {.anchor = ui::kBottom, .offset = {0.0f, 18.0f}, .size = {400.0f, 36.0f}}, ui::kBodyLook);

  // The ghost of the best run: a see-through bike racing the player's best time.
  Ref<platform::Image> ghostCard =
      UiKit::Panel("GhostCard", p, {.offset = {kCardX, -10.0f}, .size = kCardSize}, ui::kCard);
  GameObject* g = &ghostCard->gameObject();
  UiKit::Label("Heading", g, "GHOST", {.anchor = ui::kTop, .offset = {0.0f, -24.0f}, .size = {400.0f, 56.0f}},
               ui::kCardTitleLook);
  // The handler keeps its own Ref to SettingsHCT and tests it at each press, as it runs after
  // Build has returned.
  auto ghostButton =
      UiKit::MakeButton("Ghost", g, "", {.offset = {0.0f, 0.0f}, .size = {160.0f, 160.0f}}, round, [settings] {
        if (settings) settings->ToggleGhost();
      });
  settings->ghostBtn = platform::Ref<platform::Image>(ghostButton->gameObject().GetComponent<platform::Image>());
  settings->ghostMark = UiKit::Label("Mark", &ghostButton->gameObject(), "", {.size = {160.0f, 160.0f}},
                                     {.fontSize = 54.0f, .color = Hex(0xFFFFFF), .shadow = Hex(0x1C5B2A, 0.7f)});
  settings->ghostCaption =
      UiKit::Label("State", g, "GHOST ON", {.anchor = ui::kBottom, .offset = {0.0f, 56.0f}, .size = {400.0f, 44.0f}},
                   {.fontSize = 32.0f, .color = ui::kInk});
  UiKit::Label("Hint", g, "Race against your best run",
               {.anchor = ui::kBottom, .offset = {0.0f, 18.0f}, .size = {400.0f, 36.0f}}, ui::kBodyLook);
  Ref<platform::Button> done =
      UiKit::MakeButton("Done", p, "DONE", ui::kPrimaryPlace, ui::kPrimaryButton, wire(dispatch::kSettingsClose));
  // The keys, pad buttons and touch controls, over the page (built last, so drawn over it).
  auto controlsCard = std::make_shared<Ref<ControlsCard>>();
  // The button has to exist before the controls card, which is built last to draw on top, so its
  // handler cannot capture the card directly. It shares a heap slot instead, which is filled once
  // ControlsPage::Build returns; a plain copy of the Ref would stay empty.
  Ref<platform::Button> controls =
      UiKit::MakeButton("Controls", p, "CONTROLS",
                        {.anchor = ui::kBottomLeft, .offset = {ui::kMargin, ui::kMargin}, .size = {300.0f, 112.0f}},
                        ui::kBlueButton, [controlsCard] {
                          if (*controlsCard) (*controlsCard)->Open();
                        });
  *controlsCard = ControlsPage::Build(p);
  page->SetActive(false);

  // The entrance, on the inactive page.
  PageMotion::TopCorners(*p, PageMotion::Of(*back), Ref<GameObject>(settings->coinsText->gameObject().parent()),
                         PageMotion::Of(*title));
  PageMotion::Grow(
      *p, {PageMotion::Of(*card), PageMotion::Of(*ghostCard), PageMotion::Of(*controls), PageMotion::Of(*done)}, 0.1f,
      0.1f, 0.35f);
  // The two round switches are listed here but not in Grow, since they are children of the cards
  // and scale with them.
  PageMotion::Press({PageMotion::Of(*back), PageMotion::Of(*button), PageMotion::Of(*ghostButton),
                     PageMotion::Of(*controls), PageMotion::Of(*done)});
  return page;
}

}  // namespace game
