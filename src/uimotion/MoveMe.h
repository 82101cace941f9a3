#pragma once

// Slides or grows a list of objects in, one after the other, each time its object is enabled:
// object i starts after (i + 1) x 0.2 s of game time and takes `time` seconds.

#include <vector>

#include "platform/core/Component.h"
#include "platform/tween/Ease.h"

namespace game {

class MoveMe : public platform::Component {
 public:
  enum class TweenType { scalable = 0, movable = 1 };
  enum class MoveAxis { X = 0, Y = 1 };  // NOLINT(readability-identifier-naming): the design's names

  static constexpr float kStaggerS = 0.2f;  // fixed, whatever `time` is

  TweenType tweenTypee = TweenType::scalable;
  MoveAxis axis = MoveAxis::X;
  int x = 0;  // local x the objects slide in from (axis X)
  int y = 0;  // local y the objects slide in from (axis Y); the reset's y on disable
  float time = 0.0f;
  std::vector<platform::Ref<platform::GameObject>> button;
  platform::EaseType easetype = platform::EaseType::easeInQuad;

  // One line for a page builder: slides the objects in from local y. Like every factory here, call it
  // while the scene is built or on an inactive page, so the first enable sees the fields.
  static platform::Ref<MoveMe> SlideInY(platform::GameObject& page,
                                        std::vector<platform::Ref<platform::GameObject>> objects, int fromY,
                                        float timeS, platform::EaseType ease);

  void TweenIn();

 protected:
  void OnEnable() override { TweenIn(); }
  void OnDisable() override;
};

}  // namespace game
