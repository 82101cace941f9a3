#pragma once

// The race HUD's shared looks: the bar's panels, the text shadows, the result cards' notes and
// time line, and the places of the buttons at the foot of a result card.

#include "content/ui/UiKit.h"

namespace game {
namespace hudlook {

// The bar stays on screen the whole race: opaque and without soft shadows, which the software
// renderer pays for on every frame.
inline constexpr ui::PanelLook kHudBar{.top = ui::Hex(0x2A3048),
                                       .bottom = ui::Hex(0x1A1E2E),
                                       .cornerRadius = 22.0f,
                                       .outlineWidth = 3.0f,
                                       .outlineColor = ui::Hex(0x0E1018)};
inline constexpr platform::Color kHudTextShadow = ui::Hex(0x000000, 0.5f);
inline constexpr platform::Color kCountDownShadow = ui::Hex(0x2A1538, 0.6f);
inline constexpr ui::LabelLook kCardNote{
    .fontSize = 26.0f, .color = ui::Hex(0x4A4F66), .fontStyle = platform::FontStyle::Normal};
inline constexpr ui::LabelLook kTimeLine{.fontSize = 32.0f, .color = ui::Hex(0x4A4F66)};
// The buttons side by side at the foot of a result card: three, or two wider ones.
inline constexpr glm::vec2 kCardButtonSize{176.0f, ui::kMinButtonHeight};
inline constexpr ui::Place kLeftCardButton{.offset = {-192.0f, -140.0f}, .size = kCardButtonSize};
inline constexpr ui::Place kMiddleCardButton{.offset = {0.0f, -140.0f}, .size = kCardButtonSize};
inline constexpr ui::Place kRightCardButton{.offset = {192.0f, -140.0f}, .size = kCardButtonSize};
inline constexpr ui::Place kWideLeftCardButton{.offset = {-140.0f, -140.0f}, .size = {250.0f, ui::kMinButtonHeight}};
inline constexpr ui::Place kWideRightCardButton{.offset = {140.0f, -140.0f}, .size = {250.0f, ui::kMinButtonHeight}};

}  // namespace hudlook
}  // namespace game
