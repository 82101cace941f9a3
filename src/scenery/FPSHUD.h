#pragma once

// An on-screen frame counter on a text label: every updateInterval seconds the label shows the
// average frame rate of the window ("60 FPS"), red below 30, black otherwise. While the game is
// paused (no game time passes) the window runs on real time, so the counter keeps reading true.

#include "platform/core/Component.h"
#include "platform/ui/Text.h"

namespace game {

class FPSHUD : public platform::Component {  // NOLINT(readability-identifier-naming): the design's name
 public:
  static constexpr float kSlowFps = 30.0f;

  float updateInterval = 0.5f;
  float accum = 0.0f;
  int frames = 0;
  float timeleft = 0.0f;

 protected:
  void Start() override;
  void Update() override;

 private:
  platform::Ref<platform::Text> label;
};

// Shows and hides a frame counter with F3.
class FrameCounterToggle : public platform::Component {
 public:
  platform::Ref<platform::GameObject> counter;

 protected:
  void Update() override;
};

}  // namespace game
