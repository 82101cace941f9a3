/*
 * Composes the pieces that menu pages share out of UiKit's panels, labels, buttons and coins. Each
 * function hangs its elements under the page or parent it is given and returns the part a caller
 * will want next: a number label, a bar's fill, a button, a badge or a holder object. No state is
 * kept between calls, so a second call builds a second set. Icons are drawn from rounded
 * rectangles sized as fractions of the place's height, and the order in which the parts are
 * created matters because later ones cover earlier ones.
 */
#include "content/ui/MenuKit.h"
#include "content/art/Palette.h"

#include <algorithm>

namespace game {

using platform::GameObject;
using platform::Ref;
using ui::Hex;

Ref<platform::Image> MenuKit::PageBackdrop(GameObject* page, platform::Color top, platform::Color bottom) {
  return UiKit::Backdrop("Backdrop", page, {.top = top, .bottom = bottom});
}

// The box hangs 32 units below the top edge and is 340 wide. On a 1280-unit canvas it spans x 470
// to 810, clear of the back button (ends at 128) and the coin balance (starts at 988). A long
// title shrinks from 56 units through bestFit, so widening the box is what risks a collision.
Ref<platform::Text> MenuKit::Title(GameObject* page, const std::string& text) {
  return UiKit::Label("Title", page, text,
                      {.anchor = ui::kTop, .offset = {0.0f, -ui::kMargin}, .size = {340.0f, ui::kMinButtonHeight}},
                      {.fontSize = 56.0f,
                       .color = Hex(0xFFF1D0),
                       .shadow = Hex(0x2A1538, 0.6f),
                       .shadowOffset = {3.0f, -4.0f},
                       .bestFit = true});
}

Ref<platform::Text> MenuKit::CoinBalance(GameObject* page) {
  Ref<platform::Image> panel = UiKit::Panel("CoinBalance", page, ui::kCoinBalancePlace, ui::kBalanceLook);
  // kBalanceLook leaves isRaycastTarget at its default of true, so it is switched off here; the
  // balance is only a readout and should not swallow presses.
  panel->raycastTarget = false;
  const float height = ui::kCoinBalancePlace.size.y;
  // The coin and the number share the 260-unit panel without overlapping: the coin covers 14 to 78
  // from the left, and the number's box covers 260 - 22 - 160 = 78 to 238. Change one width and
  // the other has to follow.
  UiKit::Coin(&panel->gameObject(), {.anchor = ui::kLeft, .offset = {14.0f, 0.0f}, .size = {64.0f, 64.0f}});
  return UiKit::Label("Coins", &panel->gameObject(), "0",
                      {.anchor = ui::kRight, .offset = {-22.0f, 1.0f}, .size = {160.0f, height - 20.0f}},
                      {.fontSize = 44.0f,
                       .color = Hex(0xFFD54A),
                       .alignment = platform::TextAnchor::MiddleRight,
                       .shadow = Hex(0x000000, 0.5f),
                       .bestFit = true});
}

Ref<platform::Button> MenuKit::BackButton(GameObject* page, const std::string& name, std::function<void()> onClick) {
  // A copy of the shared blue look, so the changes below stay with this button.
  ui::ButtonLook look = ui::kBlueButton;
  // Half of the 96-unit side of kBackPlace, which turns the square face into a circle.
  // MakeButton's default of 0.3 of the height would only round its corners.
  look.cornerRadius = ui::kMinButtonHeight * 0.5f;
  look.fontSize = 44.0f;
  // U+25C0, the help screen's arrow glyph.
  return UiKit::MakeButton(name, page, "\xE2\x97\x80", ui::kBackPlace, look, std::move(onClick));
}

// The row is split into a fixed 150-unit label on the left and a track over the rest, so place
// must be wider than 150. In a 450-unit row the track is 300 wide, and a value of 0.5 gives a fill
// of 150.
Ref<platform::Image> MenuKit::StatBar(GameObject* parent, const std::string& label, const ui::Place& place,
                                      float value) {
  // An invisible panel used only for layout: its fill has alpha 0 and it takes no presses.
  Ref<platform::Image> row =
      UiKit::Panel(label + "Stat", parent, place, {.top = ui::kNoColor, .isRaycastTarget = false});
  constexpr float kLabelWidth = 150.0f;
  constexpr float kBarHeight = 22.0f;
  UiKit::Label("Label", &row->gameObject(), label, {.anchor = ui::kLeft, .size = {kLabelWidth, place.size.y}},
               {.fontSize = 28.0f, .color = ui::kInk, .alignment = platform::TextAnchor::MiddleLeft});
  const float trackWidth = place.size.x - kLabelWidth;
  Ref<platform::Image> track =
      UiKit::Panel("Track", &row->gameObject(), {.anchor = ui::kRight, .size = {trackWidth, kBarHeight}},
                   {.top = Hex(0xD9CCB4),
                    .bottom = Hex(0xE8DCC6),
                    .cornerRadius = kBarHeight * 0.5f,
                    .outlineWidth = 2.0f,
                    .outlineColor = Hex(0xB8A88C),
                    .isRaycastTarget = false});
  // The clamp keeps a sliver visible at zero and stops the fill at the track's end: on a 300-unit
  // track, 0 gives 15 units and 1.5 gives 300. It applies only here, so code that resizes the
  // returned fill later must do its own limiting. The fill pivots on its left anchor, so a new
  // width extends it to the right.
  return UiKit::Panel(
      "Fill", &track->gameObject(),
      {.anchor = ui::kLeft, .size = {trackWidth * std::clamp(value, 0.05f, 1.0f), kBarHeight}},
      {.top = Hex(0xFFB347), .bottom = Hex(0xE8742A), .cornerRadius = kBarHeight * 0.5f, .isRaycastTarget = false});
}

// Only the height of place sets the scale; its width and pivot are not used. The holder gets no
// layout of its own, so the shackle and the body each repeat place's anchor and offset. With a
// centre anchor and a height of 100, the shackle spans -13 to 53 vertically and the body -46 to
// 14, so they overlap by 27 units and leave no gap.
Ref<GameObject> MenuKit::Padlock(GameObject* parent, const ui::Place& place) {
  const float s = place.size.y;
  Ref<GameObject> lock = UiKit::Object("Padlock", parent);
  // The shackle: a steel loop whose lower half the body hides.
  Ref<platform::Image> shackle = UiKit::Panel("Shackle", lock.Get(),
                                              {.anchor = place.anchor,
                                               .offset = place.offset + glm::vec2(0.0f, s * 0.2f),
                                               .size = {s * 0.6f, s * 0.66f},
                                               .pivot = ui::kCentre},
                                              {.top = Hex(0xE4E8F0),
                                               .bottom = Hex(0xA9B1C2),
                                               .cornerRadius = s * 0.3f,
                                               .outlineWidth = s * 0.03f,
                                               .outlineColor = Hex(0x343A48),
                                               .isRaycastTarget = false});
  // The opening is a dark panel painted over the loop, not a real hole, so the page behind does
  // not show through. At a height of 100 it leaves 12 units of steel at each side and at the top,
  // but only 4 at the bottom, where the body covers it.
  UiKit::Panel("Hole", &shackle->gameObject(), {.offset = {0.0f, -s * 0.04f}, .size = {s * 0.36f, s * 0.5f}},
               {.top = Hex(0x3A3D4E),
                .cornerRadius = s * 0.18f,
                .outlineWidth = s * 0.03f,
                .outlineColor = Hex(0x343A48),
                .isRaycastTarget = false});
  // Created after the shackle and its hole so that it covers their lower ends.
  Ref<platform::Image> body = UiKit::Panel("Body", lock.Get(),
                                           {.anchor = place.anchor,
                                            .offset = place.offset - glm::vec2(0.0f, s * 0.16f),
                                            .size = {s * 0.8f, s * 0.6f},
                                            .pivot = ui::kCentre},
                                           {.top = Hex(0xFFD54A),
                                            .bottom = Hex(0xE89A1C),
                                            .cornerRadius = s * 0.12f,
                                            .outlineWidth = s * 0.05f,
                                            .outlineColor = Hex(0x7A4A0A),
                                            .shadow = ui::kSoftShadow,
                                            .isRaycastTarget = false});
  // A corner radius of half the width gives the slot fully rounded ends.
  UiKit::Panel("Keyhole", &body->gameObject(), {.offset = {0.0f, s * 0.02f}, .size = {s * 0.14f, s * 0.22f}},
               {.top = Hex(0x5A3A0A), .cornerRadius = s * 0.07f, .isRaycastTarget = false});
  return lock;
}

// Builds three complete medals on top of each other under one holder and hands them to the badge,
// which picks the one to show. As with the padlock, only place's height sets the scale.
Ref<MedalBadge> MenuKit::MedalIcon(GameObject* parent, const ui::Place& place) {
  Ref<GameObject> holder = UiKit::Object("Medal", parent);
  auto badge = holder->AddComponent<MedalBadge>();
  const float s = place.size.y;
  // Turns fractions of the icon's height into a Place: delta shifts a part from place's offset and
  // size scales it. At a height of 100, the disc's {0, 0.08} and {0.78, 0.78} become 8 units up
  // and 78 units across.
  const auto at = [&](glm::vec2 delta, glm::vec2 size) {
    return ui::Place{
        .anchor = place.anchor, .offset = place.offset + delta * s, .size = size * s, .pivot = ui::kCentre};
  };
  struct Look {
    const char* name;
    platform::Color light, dark, rim;
  };
  // The order fixes the badge's indices: 0 bronze, 1 silver, 2 gold. Reordering the rows changes
  // which medal sits in which slot of badge->looks.
  const Look looks[3] = {{"Bronze", Hex(0xF0A868), Hex(0xB8692E), Hex(0x6E3A12)},
                         {"Silver", Hex(0xF4F6FA), Hex(0xAEB6C6), Hex(0x5A6274)},
                         {"Gold", Hex(0xFFE27A), Hex(0xE8A21C), Hex(0x8A5A08)}};
  for (std::size_t i = 0; i < 3; ++i) {
    Ref<GameObject> look = UiKit::Object(looks[i].name, holder.Get());
    // The ribbon's two tails behind the disc.
    for (int side = -1; side <= 1; side += 2) {
      Ref<platform::Image> tail = UiKit::Panel(
          "Ribbon", look.Get(), at({side * 0.16f, -0.3f}, {0.24f, 0.5f}),
          {.top = Hex(0x2F6FB5), .bottom = Hex(0x1E4E86), .cornerRadius = s * 0.04f, .isRaycastTarget = false});
      // The sign of side mirrors the tilt, -16 degrees for the left tail and 16 for the right.
      // Each tail turns about its own middle because the lambda sets a centre pivot.
      tail->transform().SetLocalEulerAngles({0.0f, 0.0f, static_cast<float>(side) * 16.0f});
    }
    // The radius of 0.39 is half of the 0.78 side, so the square panel becomes a disc. Keep the
    // two in step when resizing it.
    UiKit::Panel("Disc", look.Get(), at({0.0f, 0.08f}, {0.78f, 0.78f}),
                 {.top = looks[i].light,
                  .bottom = looks[i].dark,
                  .cornerRadius = s * 0.39f,
                  .outlineWidth = s * 0.07f,
                  .outlineColor = looks[i].rim,
                  .shadow = Hex(0x000000, 0.25f),
                  .isRaycastTarget = false});
    // A translucent highlight, up and to the left of the disc's centre; it comes last so that it
    // lies over the disc.
    UiKit::Panel("Shine", look.Get(), at({-0.08f, 0.16f}, {0.3f, 0.3f}),
                 {.top = WithAlpha(platform::Color::FromRgb(0xFFFFFF), 0.55f),
                  .cornerRadius = s * 0.15f,
                  .isRaycastTarget = false});
    badge->looks[i] = look;
  }
  // Runs after the loop, once all three slots of looks are filled.
  badge->Show(Medal::none);
  return badge;
}

}  // namespace game
