/*
 * Translates SDL events one at a time into raw inputs appended to the caller's list, with
 * positions converted to screen pixels counted from the bottom left. Keys, mouse and fingers are
 * translated from the event alone. Controllers also need memory: a bit mask per device records
 * which switches are on, and axis motion, unplugging and focus loss read or reset it. Buttons and
 * axes both go through SwitchPad, so the mask and the queued inputs change together.
 */
#include "platform/input/SdlEventTranslator.h"

#include <optional>

#include <SDL.h>

#include "platform/input/GamepadDevices.h"

namespace platform {
namespace {

using Kind = RawInput::Kind;
using Origin = TouchKey::Origin;

// Works only while the KeyCode run starting at first is consecutive and in the same order as SDL's
// scan codes.
KeyCode Offset(KeyCode first, int by) { return static_cast<KeyCode>(static_cast<int>(first) + by); }

std::optional<KeyCode> FromScancode(SDL_Scancode code) {
  if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) {
    return Offset(KeyCode::A, code - SDL_SCANCODE_A);
  }
  // SDL places 0 after 9, while KeyCode places Alpha0 before Alpha1, so 0 can't join this range
  // and has its own case below.
  if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9) {
    return Offset(KeyCode::Alpha1, code - SDL_SCANCODE_1);
  }
  if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12) {
    return Offset(KeyCode::F1, code - SDL_SCANCODE_F1);
  }
  switch (code) {
    case SDL_SCANCODE_0: return KeyCode::Alpha0;
    case SDL_SCANCODE_UP: return KeyCode::UpArrow;
    case SDL_SCANCODE_DOWN: return KeyCode::DownArrow;
    case SDL_SCANCODE_LEFT: return KeyCode::LeftArrow;
    case SDL_SCANCODE_RIGHT: return KeyCode::RightArrow;
    case SDL_SCANCODE_SPACE: return KeyCode::Space;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: return KeyCode::Return;
    case SDL_SCANCODE_ESCAPE:
    case SDL_SCANCODE_AC_BACK: return KeyCode::Escape;  // Android's back key
    case SDL_SCANCODE_BACKSPACE: return KeyCode::Backspace;
    case SDL_SCANCODE_TAB: return KeyCode::Tab;
    case SDL_SCANCODE_LSHIFT: return KeyCode::LeftShift;
    case SDL_SCANCODE_RSHIFT: return KeyCode::RightShift;
    case SDL_SCANCODE_LCTRL: return KeyCode::LeftControl;
    case SDL_SCANCODE_RCTRL: return KeyCode::RightControl;
    case SDL_SCANCODE_LALT: return KeyCode::LeftAlt;
    case SDL_SCANCODE_RALT: return KeyCode::RightAlt;
    case SDL_SCANCODE_INSERT: return KeyCode::Insert;
    case SDL_SCANCODE_DELETE: return KeyCode::Delete;
    case SDL_SCANCODE_HOME: return KeyCode::Home;
    case SDL_SCANCODE_END: return KeyCode::End;
    case SDL_SCANCODE_PAGEUP: return KeyCode::PageUp;
    case SDL_SCANCODE_PAGEDOWN: return KeyCode::PageDown;
    default: return std::nullopt;
  }
}

std::optional<PadInput> FromButton(int button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return PadInput::A;
    case SDL_CONTROLLER_BUTTON_B: return PadInput::B;
    case SDL_CONTROLLER_BUTTON_X: return PadInput::X;
    case SDL_CONTROLLER_BUTTON_Y: return PadInput::Y;
    case SDL_CONTROLLER_BUTTON_BACK: return PadInput::Back;
    case SDL_CONTROLLER_BUTTON_START: return PadInput::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return PadInput::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return PadInput::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadInput::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadInput::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadInput::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadInput::DpadRight;
    default: return std::nullopt;
  }
}

// An axis switches on past half way and off again below 40%, so a stick resting near the
// threshold does not flicker.
constexpr int kAxisOn = 16384;
constexpr int kAxisOff = 13107;

// One bit per input. The 18 inputs fit an unsigned of 32 bits; a PadInput beyond that width would
// need a wider mask.
unsigned Bit(PadInput pad) { return 1u << static_cast<unsigned>(pad); }

}  // namespace

SdlEventTranslator::SdlEventTranslator() : gamepads(std::make_unique<GamepadDevices>()) {}

// Defined here, where GamepadDevices is a complete type. The header only declares that class, and
// unique_ptr can't delete an incomplete type.
SdlEventTranslator::~SdlEventTranslator() = default;

void SdlEventTranslator::Translate(const SDL_Event& event, glm::ivec2 screen, glm::vec2 pointerScale,
                                   std::vector<RawInput>& out) {
  // With a 1280x720 window on a 2560x1440 screen the scale is 2, so a click at (100, 50) becomes x
  // = 100.5 * 2 = 201 and y = 1440 - 50.5 * 2 = 1339.
  auto mousePixels = [screen, pointerScale](int x, int y, Uint32 windowId) {
    // Mouse events count in window units; a high-density screen has more pixels than that.
    glm::vec2 scale = pointerScale;
    int width = 0;
    int height = 0;
    if (SDL_Window* window = windowId != 0 ? SDL_GetWindowFromID(windowId) : nullptr) {
      SDL_GetWindowSize(window, &width, &height);
      // A window reporting a zero size would cause a division by zero, so pointerScale stays in
      // force, as it does when no window is found.
      if (width > 0 && height > 0) {
        scale = glm::vec2(screen) / glm::vec2(width, height);
      }
    }
    // The centre of the pixel, flipped to a bottom-left origin.
    return glm::vec2((static_cast<float>(x) + 0.5f) * scale.x,
                     static_cast<float>(screen.y) - (static_cast<float>(y) + 0.5f) * scale.y);
  };
  const TouchKey mouseTouch{Origin::Mouse, 0, 0};
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Auto-repeat sends further key-down events while a key is held; only the first counts as a
      // press.
      if (event.key.repeat != 0) {
        break;
      }
      if (auto key = FromScancode(event.key.keysym.scancode)) {
        RawInput input;
        input.kind = event.type == SDL_KEYDOWN ? Kind::KeyDown : Kind::KeyUp;
        input.key = *key;
        input.keySource = RawInput::kKeyboard;
        out.push_back(input);
      }
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) {
        break;  // a finger already reported as a touch, or not the button that touches
      }
      RawInput input;
      input.position = mousePixels(event.button.x, event.button.y, event.button.windowID);
      // The move goes first, so the pointer position is up to date before the touch begins or ends
      // there. The same struct is then reused for the touch.
      input.kind = Kind::MouseMove;
      out.push_back(input);
      input.kind = event.type == SDL_MOUSEBUTTONDOWN ? Kind::TouchDown : Kind::TouchUp;
      input.touch = mouseTouch;
      out.push_back(input);
      break;
    }
    case SDL_MOUSEMOTION: {
      if (event.motion.which == SDL_TOUCH_MOUSEID) {
        break;
      }
      RawInput input;
      input.position = mousePixels(event.motion.x, event.motion.y, event.motion.windowID);
      input.kind = Kind::MouseMove;
      out.push_back(input);
      // Moving with the left button up only moves the pointer; a drag also moves the mouse touch.
      if ((event.motion.state & SDL_BUTTON_LMASK) != 0) {
        input.kind = Kind::TouchMove;
        input.touch = mouseTouch;
        out.push_back(input);
      }
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) {
        break;  // the mouse, already reported as the mouse touch
      }
      RawInput input;
      input.kind = event.type == SDL_FINGERDOWN ? Kind::TouchDown
                   : event.type == SDL_FINGERUP ? Kind::TouchUp
                                                : Kind::TouchMove;
      input.touch = {Origin::Finger, static_cast<std::int64_t>(event.tfinger.touchId),
                     static_cast<std::int64_t>(event.tfinger.fingerId)};
      // SDL gives finger positions as fractions of the window with y growing downwards: (0.25,
      // 0.25) on a 1280x720 screen becomes (320, 540).
      input.position = {event.tfinger.x * static_cast<float>(screen.x),
                        (1.0f - event.tfinger.y) * static_cast<float>(screen.y)};
      out.push_back(input);
      break;
    }
    // In SDL, which is a device index in an added event but an instance id in the removed, axis
    // and button events. The switch masks are keyed by the instance id.
    case SDL_CONTROLLERDEVICEADDED: gamepads->Added(event.cdevice.which); break;
    case SDL_CONTROLLERDEVICEREMOVED: {
      gamepads->Removed(event.cdevice.which);
      // Whatever the pad held is let go, or the bike would keep driving.
      std::int64_t device = event.cdevice.which;
      // A copy, because SwitchPad clears bits in the map entry while the loop runs. A device
      // without an entry gets an empty mask here and so queues no releases.
      unsigned held = padSwitchesQueued[device];
      for (int i = 0; i < kPadInputCount; ++i) {
        if ((held & Bit(static_cast<PadInput>(i))) != 0) {
          SwitchPad(device, static_cast<PadInput>(i), false, out);
        }
      }
      // Comes after the loop, since SwitchPad would create the entry again.
      padSwitchesQueued.erase(device);
      break;
    }
    case SDL_CONTROLLERAXISMOTION: TranslatePadAxis(event.caxis.which, event.caxis.axis, event.caxis.value, out); break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      // Buttons without a PadInput, such as the stick clicks, are dropped here.
      if (auto pad = FromButton(event.cbutton.button)) {
        SwitchPad(event.cbutton.which, *pad, event.type == SDL_CONTROLLERBUTTONDOWN, out);
      }
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // Releases arrive in the other window: lift everything now so nothing stays held.
        RawInput input;
        input.kind = Kind::ReleaseAll;
        out.push_back(input);
        // ReleaseAll stands in for the single releases, so the masks must start empty too. A
        // trigger still pulled then counts as off, and its next motion event past the upper
        // threshold queues a new press.
        padSwitchesQueued.clear();
      }
      break;
    default: break;
  }
}

// Turns an axis value into switch changes and queues something only when a switch flips, so a
// stream of motion events on one side of the threshold adds nothing. The mask is read once at the
// start; that is enough because each switch is looked at once per call.
void SdlEventTranslator::TranslatePadAxis(std::int64_t device, int axis, int value, std::vector<RawInput>& out) {
  unsigned held = padSwitchesQueued[device];
  auto update = [&](PadInput pad, bool pushed) {
    bool was = (held & Bit(pad)) != 0;
    if (pushed != was) {
      SwitchPad(device, pad, pushed, out);
    }
  };
  // The threshold depends on the switch's own state. At 15000 a switch that is off stays off,
  // since it needs more than 16384, while one that is on stays on until the amount falls to 13107
  // or below.
  auto pushedPast = [&](PadInput pad, int amount) {
    bool was = (held & Bit(pad)) != 0;
    return amount > (was ? kAxisOff : kAxisOn);
  };
  switch (axis) {
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
      update(PadInput::LeftTrigger, pushedPast(PadInput::LeftTrigger, value));
      break;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
      update(PadInput::RightTrigger, pushedPast(PadInput::RightTrigger, value));
      break;
    case SDL_CONTROLLER_AXIS_LEFTX:
      // One axis drives two opposite switches, with the value negated for the negative side. A
      // jump from -20000 to 20000 releases left and presses right in the same call. The value is
      // an int by now, so negating SDL's minimum of -32768 can't overflow.
      update(PadInput::LeftStickLeft, pushedPast(PadInput::LeftStickLeft, -value));
      update(PadInput::LeftStickRight, pushedPast(PadInput::LeftStickRight, value));
      break;
    case SDL_CONTROLLER_AXIS_LEFTY:  // SDL's y grows downwards
      update(PadInput::LeftStickUp, pushedPast(PadInput::LeftStickUp, -value));
      update(PadInput::LeftStickDown, pushedPast(PadInput::LeftStickDown, value));
      break;
    default: break;
  }
}

// Records the new state in the device's mask and queues the matching input. It doesn't check for a
// change itself; TranslatePadAxis does that before calling.
void SdlEventTranslator::SwitchPad(std::int64_t device, PadInput pad, bool down, std::vector<RawInput>& out) {
  unsigned& held = padSwitchesQueued[device];
  held = down ? (held | Bit(pad)) : (held & ~Bit(pad));
  RawInput input;
  input.kind = down ? Kind::PadDown : Kind::PadUp;
  input.pad = pad;
  input.padDevice = device;
  out.push_back(input);
}

}  // namespace platform
