#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Keys by their position on a US keyboard (scan codes), so WASD stays WASD on other layouts.
// The device's back key arrives as Escape.
// clang-format off: one row per group reads better than one name per line
enum class KeyCode {
  None = 0,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Alpha0,
  Alpha1,
  Alpha2,
  Alpha3,
  Alpha4,
  Alpha5,
  Alpha6,
  Alpha7,
  Alpha8,
  Alpha9,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  UpArrow,
  DownArrow,
  LeftArrow,
  RightArrow,
  Space,
  Return,
  Escape,
  Backspace,
  Tab,
  LeftShift,
  RightShift,
  LeftControl,
  RightControl,
  LeftAlt,
  RightAlt,
  Insert,
  Delete,
  Home,
  End,
  PageUp,
  PageDown,
  Count
};
// clang-format on

inline constexpr int kKeyCodeCount = static_cast<int>(KeyCode::Count);

// "LeftShift", "UpArrow", "W", "Alpha1"...
std::string KeyName(KeyCode key);
// Case-insensitive; also takes the short forms "Up", "Down", "Left", "Right", "Esc", "Enter",
// "Shift" and single digits. Unknown names give nothing.
std::optional<KeyCode> KeyFromName(std::string_view name);

}  // namespace platform
