#pragma once

// The menu pages' shared pieces, in the UI kit's look: a full-page backdrop, the page title, the
// coin balance (top right), the back button (top left) and stat bars.

#include <functional>
#include <string>

#include "content/ui/UiKit.h"
#include "progress/MedalBadge.h"

namespace game {
namespace ui {

inline constexpr PanelLook kBalanceLook{.top = Hex(0x2A3048, 0.92f),
                                        .bottom = Hex(0x1A1E2E, 0.92f),
                                        .cornerRadius = 30.0f,
                                        .outlineWidth = 4.0f,
                                        .outlineColor = Hex(0x0E1018),
                                        .shadow = kSoftShadow};
inline constexpr LabelLook kTitleLook{
    .fontSize = 64.0f, .color = Hex(0xFFF1D0), .shadow = Hex(0x2A1538, 0.6f), .shadowOffset = {4.0f, -5.0f}};
inline constexpr LabelLook kCardTitleLook{.fontSize = 40.0f, .color = kInk};
inline constexpr LabelLook kBodyLook{
    .fontSize = 28.0f, .color = Hex(0x4A4F66), .fontStyle = platform::FontStyle::Normal};

}  // namespace ui

class MenuKit {
 public:
  // A page's own background: covers the screen and takes the presses meant for what lies behind.
  static platform::Ref<platform::Image> PageBackdrop(platform::GameObject* page, platform::Color top,
                                                     platform::Color bottom);
  // The page's title, centred at the top between the back button and the coin balance.
  static platform::Ref<platform::Text> Title(platform::GameObject* page, const std::string& text);
  // The coin balance at the top right; returns its number label.
  static platform::Ref<platform::Text> CoinBalance(platform::GameObject* page);
  // The round back button at the top left.
  static platform::Ref<platform::Button> BackButton(platform::GameObject* page, const std::string& name,
                                                    std::function<void()> onClick);
  // A labelled bar whose fill (returned) is value (0..1) of the track's width.
  static platform::Ref<platform::Image> StatBar(platform::GameObject* parent, const std::string& label,
                                                const ui::Place& place, float value);
  // A padlock drawn from shapes, centred in place.
  static platform::Ref<platform::GameObject> Padlock(platform::GameObject* parent, const ui::Place& place);
  // A medal badge (a disc on a ribbon, for bronze, silver and gold) centred in place, showing none
  // until told; returns its MedalBadge.
  static platform::Ref<game::MedalBadge> MedalIcon(platform::GameObject* parent, const ui::Place& place);
};

}  // namespace game
