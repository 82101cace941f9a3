#pragma once

// Throws its own object in from the left each time it is enabled: placed at local x -1000 at once,
// then, after moveDelay, carried to local x moveTo in moveTime seconds of game time on easeInBack
// (a short pull-back first). Only the X axis moves: with Y or Z the object stays at x -1000.

#include "platform/core/Component.h"

namespace game {

class MoveFromScript : public platform::Component {
 public:
  enum class moveFromAxis { X = 0, Y = 1, Z = 2 };  // NOLINT(readability-identifier-naming): the design's names

  static constexpr float kStartX = -1000.0f;

  moveFromAxis moveAxis = moveFromAxis::X;
  float moveTo = 0.0f;
  float moveDelay = 0.1f;
  float moveTime = 0.5f;

  // Call while the scene is built or on an inactive object, so the first enable sees moveTo.
  static platform::Ref<MoveFromScript> AddTo(platform::GameObject& object, float restX);

 protected:
  void OnEnable() override;
};

}  // namespace game
