#pragma once

// Tilts the rider's picture with the lean input, so a player sees the rider throw his weight back
// or over the bars. Only the picture turns (about the hips); the crash sensor stays put.

#include "platform/core/Component.h"

namespace game {

class BikeController;

class RiderLean : public platform::Component {
 public:
  platform::Ref<BikeController> bike;
  platform::Ref<platform::GameObject> pose;  // the picture, hips at its origin
  float maxDegrees = 18.0f;
  float followRate = 10.0f;  // fraction of the way per second

 protected:
  void Update() override;

 private:
  float angle = 0.0f;
};

}  // namespace game
