#pragma once

// SDL events as raw inputs: keys by scan code (repeats dropped), the left mouse button as one
// touch, fingers, game controllers (buttons, the triggers and the left stick as switches) and
// focus loss (which lets go of everything). Platform-internal.
//
// The translator keeps the event-time view of each controller: which switches the events handed
// over so far have turned on. That is what a stick's hysteresis and an unplugged controller's
// release are decided on, since the input system applies the queued inputs only at the next frame.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/input/RawInput.h"

union SDL_Event;

namespace platform {

class GamepadDevices;

class SdlEventTranslator {
 public:
  SdlEventTranslator();
  ~SdlEventTranslator();
  SdlEventTranslator(const SdlEventTranslator&) = delete;
  SdlEventTranslator& operator=(const SdlEventTranslator&) = delete;

  // Appends what the event means to out (nothing for events that carry no input). Positions are
  // in pixels of a screen of screenPx; mouse coordinates count in window units and are scaled by
  // the window's own size, or by pointerScale for events that name no window.
  void Translate(const SDL_Event& event, glm::ivec2 screenPx, glm::vec2 pointerScale, std::vector<RawInput>& out);

 private:
  void TranslatePadAxis(std::int64_t device, int axis, int value, std::vector<RawInput>& out);
  void SwitchPad(std::int64_t device, PadInput pad, bool down, std::vector<RawInput>& out);

  std::map<std::int64_t, unsigned> padSwitchesQueued;  // a bit per PadInput, per device
  std::unique_ptr<GamepadDevices> gamepads;
};

}  // namespace platform
