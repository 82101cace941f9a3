#pragma once

// Building blocks of the game's UI look: rounded panels with a soft shadow, bold labels and
// shaded buttons, all on the UI layer. A page builder names where each element goes (ui::Place)
// and how it looks (ui::PanelLook, ui::LabelLook, ui::ButtonLook, or one of the shared looks below).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "platform/core/GameObject.h"
#include "platform/render/TextLayout.h"
#include "platform/tween/Graphic.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {
namespace ui {

// Color::FromRgb for constants: the shared looks below are built at compile time, so no page's
// static set-up can read one before it exists.
constexpr platform::Color Hex(std::uint32_t rgb, float alpha = 1.0f) {
  return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
          static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
}

inline constexpr platform::Color kNoColor{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr platform::Color kSoftShadow = Hex(0x000000, 0.35f);
inline constexpr platform::Color kInk = Hex(0x2B2F45);  // text and outlines on light cards

// Points of a rectangle as fractions of it, y up.
inline constexpr glm::vec2 kTopLeft{0.0f, 1.0f};
inline constexpr glm::vec2 kTop{0.5f, 1.0f};
inline constexpr glm::vec2 kTopRight{1.0f, 1.0f};
inline constexpr glm::vec2 kLeft{0.0f, 0.5f};
inline constexpr glm::vec2 kCentre{0.5f, 0.5f};
inline constexpr glm::vec2 kRight{1.0f, 0.5f};
inline constexpr glm::vec2 kBottomLeft{0.0f, 0.0f};
inline constexpr glm::vec2 kBottom{0.5f, 0.0f};
inline constexpr glm::vec2 kBottomRight{1.0f, 0.0f};

// Where an element sits in its parent's rectangle, in canvas units (y up). The element's own point
// named by anchor lands offset away from the same point of its parent: {kTopRight, {-32, -32}, size}
// keeps it 32 units in from the parent's top and right edges, whatever the parent's width.
struct Place {
  glm::vec2 anchor = kCentre;
  glm::vec2 offset{0.0f, 0.0f};
  glm::vec2 size{100.0f, 100.0f};
  // The point the element turns and scales about and grows away from when its size changes; it does
  // not move the element. Unset: the anchor for panels, the centre for labels, buttons and coins.
  std::optional<glm::vec2> pivot{};
};

// The menu pages' grid on the 720-unit-high canvas (1280 wide by design, wider on wider screens):
// margins from the screen edges, the smallest button a thumb hits reliably, the smallest text read
// at arm's length.
inline constexpr float kMargin = 32.0f;
inline constexpr float kMinButtonHeight = 96.0f;
inline constexpr float kMinTextSize = 28.0f;

// The fixed corners of every menu page: back at the top left, the coin balance at the top right,
// the page's one primary button at the bottom right, under the right thumb.
inline constexpr Place kBackPlace{
    .anchor = kTopLeft, .offset = {kMargin, -kMargin}, .size = {kMinButtonHeight, kMinButtonHeight}};
inline constexpr Place kCoinBalancePlace{
    .anchor = kTopRight, .offset = {-kMargin, -kMargin}, .size = {260.0f, kMinButtonHeight}};
inline constexpr Place kPrimaryPlace{.anchor = kBottomRight, .offset = {-kMargin, kMargin}, .size = {320.0f, 112.0f}};

struct PanelLook {
  platform::Color top{};                    // the fill; with bottom, its colour at the top edge
  std::optional<platform::Color> bottom{};  // shaded top to bottom down to this colour
  float cornerRadius = 0.0f;
  float outlineWidth = 0.0f;
  platform::Color outlineColor = Hex(0x1E2233);
  platform::Color shadow = kNoColor;  // a soft drop shadow; alpha 0: none
  bool isRaycastTarget = true;        // takes presses, so nothing under it gets them
};

struct LabelLook {
  float fontSize = 32.0f;  // canvas units
  platform::Color color{};
  platform::FontStyle fontStyle = platform::FontStyle::Bold;
  platform::TextAnchor alignment = platform::TextAnchor::MiddleCenter;
  platform::Color shadow = kNoColor;
  glm::vec2 shadowOffset{2.0f, -2.0f};
  bool bestFit = false;  // shrinks the font until the text fits its box
};

struct ButtonLook {
  platform::Color top{};  // the face, shaded top to bottom
  platform::Color bottom{};
  platform::Color edge{};  // the outline
  float outlineWidth = 4.0f;
  std::optional<float> cornerRadius{};  // unset: 0.3 of the button's height
  std::optional<float> fontSize{};      // unset: 0.42 of the button's height
  platform::Color captionColor{};
  std::optional<platform::Color> captionShadow{};  // unset: the edge colour at 0.7 alpha
  platform::Color shadow = kSoftShadow;
};

// Shared looks.
// A light card with a dark rim: the help screen, the result pages, menu cards.
inline constexpr PanelLook kCard{.top = Hex(0xFFF8EC),
                                 .bottom = Hex(0xF0DFC2),
                                 .cornerRadius = 36.0f,
                                 .outlineWidth = 5.0f,
                                 .outlineColor = kInk,
                                 .shadow = kSoftShadow};
inline constexpr ButtonLook kGreenButton{.top = Hex(0x63D872), .bottom = Hex(0x2E9B45), .edge = Hex(0x1C5B2A)};
inline constexpr ButtonLook kOrangeButton{.top = Hex(0xFFB347), .bottom = Hex(0xE8742A), .edge = Hex(0x8A3E12)};
inline constexpr ButtonLook kBlueButton{.top = Hex(0x5BB8F5), .bottom = Hex(0x2F76C9), .edge = Hex(0x173E70)};
inline constexpr ButtonLook kGreyButton{.top = Hex(0xA9B1C2), .bottom = Hex(0x6F7789), .edge = Hex(0x343A48)};
// The one button a page leads to (play, race, buy).
inline constexpr ButtonLook kPrimaryButton = kGreenButton;

}  // namespace ui

class UiKit {
 public:
  static constexpr int kUiLayer = 5;

  static platform::Ref<platform::GameObject> Object(const std::string& name, platform::GameObject* parent);
  // Lays an element out at place; the element pivots about place.pivot, or defaultPivot when unset.
  static void Put(platform::UIElement& element, const ui::Place& place, glm::vec2 defaultPivot = ui::kCentre);
  static platform::Ref<platform::Image> Panel(const std::string& name, platform::GameObject* parent,
                                              const ui::Place& place, const ui::PanelLook& look);
  // A panel covering its parent that takes the presses meant for what lies behind it.
  static platform::Ref<platform::Image> Backdrop(const std::string& name, platform::GameObject* parent,
                                                 const ui::PanelLook& look);
  // A full-screen dark dimmer, alpha from 0 (clear) to 1 (opaque); a Backdrop.
  static platform::Ref<platform::Image> Dimmer(const std::string& name, platform::GameObject* parent, float alpha);
  // A popup: the Dimmer named name under parent (the popup's root, what is shown and hidden) with a
  // light card (ui::kCard) named cardName at cardPlace on it, where its contents go.
  struct Popup {
    platform::GameObject* root = nullptr;
    platform::GameObject* card = nullptr;
  };
  static Popup PopupCard(const std::string& name, platform::GameObject* parent, float dimAlpha,
                         const ui::Place& cardPlace, const std::string& cardName = "Card");
  // The text laid out in the place's box.
  static platform::Ref<platform::Text> Label(const std::string& name, platform::GameObject* parent,
                                             const std::string& text, const ui::Place& place,
                                             const ui::LabelLook& look);
  // A shaded button with its caption centred; onClick may be empty.
  static platform::Ref<platform::Button> MakeButton(const std::string& name, platform::GameObject* parent,
                                                    const std::string& caption, const ui::Place& place,
                                                    const ui::ButtonLook& look, std::function<void()> onClick);
  // A coin drawn from two discs, as wide as the place is high; it takes no presses.
  static platform::Ref<platform::Image> Coin(platform::GameObject* parent, const ui::Place& place);
};

}  // namespace game
