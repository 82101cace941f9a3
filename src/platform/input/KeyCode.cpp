/*
 * Turns key codes into text and text back into key codes through one table whose positions are the
 * enum's numeric values. The table must list the names in exactly the order of KeyCode, because
 * both directions index it by number. Short forms live in a separate list that is read only when
 * parsing, so they are accepted as input but not produced as output.
 */
#include "platform/input/KeyCode.h"

#include <array>
#include <utility>

#include "platform/core/TextCompare.h"

namespace platform {
namespace {

// clang-format off: one row per group reads better than one name per line
constexpr std::array<const char*, kKeyCodeCount> kNames = {
    "None",        "A",
    "B",           "C",
    "D",           "E",
    "F",           "G",
    "H",           "I",
    "J",           "K",
    "L",           "M",
    "N",           "O",
    "P",           "Q",
    "R",           "S",
    "T",           "U",
    "V",           "W",
    "X",           "Y",
    "Z",           "Alpha0",
    "Alpha1",      "Alpha2",
    "Alpha3",      "Alpha4",
    "Alpha5",      "Alpha6",
    "Alpha7",      "Alpha8",
    "Alpha9",      "F1",
    "F2",          "F3",
    "F4",          "F5",
    "F6",          "F7",
    "F8",          "F9",
    "F10",         "F11",
    "F12",         "UpArrow",
    "DownArrow",   "LeftArrow",
    "RightArrow",  "Space",
    "Return",      "Escape",
    "Backspace",   "Tab",
    "LeftShift",   "RightShift",
    "LeftControl", "RightControl",
    "LeftAlt",     "RightAlt",
    "Insert",      "Delete",
    "Home",        "End",
    "PageUp",      "PageDown",
};
// clang-format on

constexpr std::array<std::pair<const char*, KeyCode>, 11> kAliases = {{
    {"Up", KeyCode::UpArrow},
    {"Down", KeyCode::DownArrow},
    {"Left", KeyCode::LeftArrow},
    {"Right", KeyCode::RightArrow},
    {"Esc", KeyCode::Escape},
    {"Back", KeyCode::Escape},
    {"Enter", KeyCode::Return},
    {"Shift", KeyCode::LeftShift},
    {"Ctrl", KeyCode::LeftControl},
    {"Alt", KeyCode::LeftAlt},
    {"Del", KeyCode::Delete},
}};

}  // namespace

std::string KeyName(KeyCode key) {
  int index = static_cast<int>(key);
  // Count falls outside the table too, so it reads as "None" like any other stray value.
  if (index < 0 || index >= kKeyCodeCount) {
    return "None";
  }
  return kNames[static_cast<std::size_t>(index)];
}

std::optional<KeyCode> KeyFromName(std::string_view name) {
  // A lone digit is computed from Alpha0, which relies on Alpha0 to Alpha9 being consecutive: "7"
  // gives Alpha0 + 7, which is Alpha7.
  if (name.size() == 1 && name[0] >= '0' && name[0] <= '9') {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (name[0] - '0'));
  }
  // Starts at 1 to skip None, so the text "None" gives no key rather than KeyCode::None.
  for (int i = 1; i < kKeyCodeCount; ++i) {
    if (EqualsIgnoreCase(name, kNames[static_cast<std::size_t>(i)])) {
      return static_cast<KeyCode>(i);
    }
  }
  for (const auto& [alias, key] : kAliases) {
    if (EqualsIgnoreCase(name, alias)) {
      return key;
    }
  }
  return std::nullopt;
}

}  // namespace platform
