/*
 * Averages the frame rate over a window, writes it to a text label, and lets a key toggle a
 * counter object. Update adds one sample per frame to accum and frames until timeleft runs out,
 * then shows the mean and opens a new window.
 */
#include "scenery/FPSHUD.h"

#include <cstdio>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/time/Time.h"

namespace game {

void FPSHUD::Start() {
  label = GetComponent<platform::Text>();
  if (!label) {
    platform::Log::Warning("FPSHUD on '" + gameObject().name() + "' needs a Text component; switched off");
    SetEnabled(false);
    return;
  }
  timeleft = updateInterval;
}

void FPSHUD::Update() {
  const float dt = platform::Time::deltaTime();
  if (dt > 0.0f) {
    timeleft -= dt;
    // Dividing the time scale by the scaled frame time gives the real rate: at half speed, 0.5 /
    // (1/120 s) is 60.
    accum += platform::Time::timeScale() / dt;
  } else {
    // Paused: time scale over frame time is 0 / 0, so count the real frame instead.
    const float real = platform::Time::unscaledDeltaTime();
    // No real time has passed either, so there is nothing to divide by.
    if (real <= 0.0f) return;
    timeleft -= real;
    accum += 1.0f / real;
  }
  ++frames;
  if (timeleft > 0.0f) return;
  const float fps = accum / static_cast<float>(frames);
  char text[32];
  std::snprintf(text, sizeof text, "%.0f FPS", static_cast<double>(fps));
  label->text = text;
  label->color = fps < kSlowFps ? platform::Color{1.0f, 0.0f, 0.0f, 1.0f} : platform::Color{0.0f, 0.0f, 0.0f, 1.0f};
  accum = 0.0f;
  frames = 0;
  timeleft = updateInterval;
}

void FrameCounterToggle::Update() {
  if (counter && platform::Input::GetKeyDown(platform::KeyCode::F3)) counter->SetActive(!counter->activeSelf());
}

}  // namespace game
