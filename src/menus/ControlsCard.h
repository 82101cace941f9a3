#pragma once

// The settings page's CONTROLS card: what drives the bike and the pages, with the keys and
// gamepad buttons as this run binds them (the input.* settings) and the touch controls of a phone.
// The labels are filled each time the card is shown. Its HOW TO RIDE button brings the first
// race's help card back for the next race.

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Text.h"

namespace game {

class ControlsCard : public platform::Component {
 public:
  struct Row {
    std::string action;
    std::string keys;
    std::string pad;
    std::string touch;
  };
  struct Labels {
    platform::Ref<platform::Text> keys;
    platform::Ref<platform::Text> pad;
  };

  std::vector<Labels> rows;                // in the order of Rows()
  platform::Ref<platform::Text> helpNote;  // under HOW TO RIDE

  // What the card lists, read from input's bindings.
  static std::vector<Row> Rows(const platform::InputSystem& input);
  // "Up", "Left Shift", "Enter"; "RT", "D-pad ↑", "stick ←", "A".
  static std::string KeyText(platform::KeyCode key);
  static std::string PadText(platform::PadInput pad);

  void Open();
  void Close();
  // The help card shows again before the next race.
  void ShowHelpAgain();

 protected:
  void OnEnable() override;
};

}  // namespace game
