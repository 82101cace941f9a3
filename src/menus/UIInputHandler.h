#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/tween/Ease.h"

namespace game {

// The button dispatcher: a button wired to StringName(name) clicks at once, squeezes to 0.8 over
// 0.05 s on real time (so also under the exit page) and springs back 0.1 s later, and its action
// runs 0.4 s (game time) after the press. Every press keeps its own name and button, so two
// presses within 0.4 s each run their own action once.
class UIInputHandler : public platform::Component {
 public:
  platform::EaseType effectType = platform::EaseType::easeInQuad;

  void StringName(const std::string& name);
  // The action of a dispatched name (DispatchNames.h), from one table of name, log line and action;
  // an unknown name does nothing.
  static void Dispatch(const std::string& name);
  // How many rows of the table act on name, and how many rows it has.
  static int RowsFor(const std::string& name);
  static int RowCount();

  static constexpr double kActionDelayS = 0.4;
  static constexpr double kReleaseDelayS = 0.1;
  static constexpr float kSqueezeS = 0.05f;
  static constexpr float kSqueezeScale = 0.8f;

 private:
  void ButtonDownAnim(const platform::Ref<platform::GameObject>& button);
  void ButtonUpAnim(const platform::Ref<platform::GameObject>& button);

  platform::Ref<platform::GameObject> buttonObject;
  std::string buttonName;
};

}  // namespace game
