#include "platform/input/InputSystem.h"

#include <algorithm>
#include <charconv>
#include <sstream>

#include <SDL.h>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/input/GamepadDevices.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/storage/Settings.h"

namespace platform {
namespace {

KeyCode Offset(KeyCode first, int by) { return static_cast<KeyCode>(static_cast<int>(first) + by); }

std::optional<KeyCode> FromScancode(SDL_Scancode code) {
  if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) {
    return Offset(KeyCode::A, code - SDL_SCANCODE_A);
  }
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

// Pad buttons that also act as keys: B and Back are the back key, X boosts like left Shift.
struct PadKey {
  PadInput pad;
  KeyCode key;
};
constexpr PadKey kPadKeys[] = {
    {PadInput::B, KeyCode::Escape}, {PadInput::Back, KeyCode::Escape}, {PadInput::X, KeyCode::LeftShift}};

// An axis switches on past half way and off again below 40%, so a stick resting near the
// threshold does not flicker.
constexpr int kAxisOn = 16384;
constexpr int kAxisOff = 13107;

unsigned Bit(PadInput pad) { return 1u << static_cast<unsigned>(pad); }

bool IsValid(KeyCode key) {
  int index = static_cast<int>(key);
  return index > 0 && index < kKeyCodeCount;
}

bool IsLive(const Touch& touch) { return touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Canceled; }

template <typename T>
bool ParseNumber(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

}  // namespace

InputSystem::InputSystem(Engine& owner)
    : engine(owner), controlBindings(ControlBinding::Defaults()), gamepads(std::make_unique<GamepadDevices>()) {
  ApplyBindingSettings([](const std::string& key, const std::string& fallback) {
    return Settings::Current().Get(key, fallback);
  });
}

std::optional<glm::vec2> InputSystem::ProjectThroughCamera(const GameObject& control) {
  // The camera drawn last over the control's position is the one a finger would touch it through.
  glm::vec3 world = control.transform().position();
  std::optional<glm::vec2> best;
  float bestDepth = 0.0f;
  for (const Ref<Camera>& camera : control.engine().FindObjectsOfType<Camera>()) {
    if (!camera->IsActiveAndEnabled() || (camera->cullingMask & LayerBit(control.layer())) == 0) {
      continue;
    }
    glm::vec3 screenPoint = camera->WorldToScreenPoint(world);
    glm::vec4 rect = camera->pixelRect();
    bool isSeen = screenPoint.z >= camera->nearClip && screenPoint.z <= camera->farClip &&
                  screenPoint.x >= rect.x && screenPoint.x <= rect.x + rect.z && screenPoint.y >= rect.y &&
                  screenPoint.y <= rect.y + rect.w;
    if (isSeen && (!best || camera->depth >= bestDepth)) {
      best = glm::vec2(screenPoint);
      bestDepth = camera->depth;
    }
  }
  return best;
}

InputSystem::~InputSystem() = default;

InputSystem& InputSystem::Of(Engine& engine) {
  if (auto* system = engine.GetSystem<InputSystem>()) {
    return *system;
  }
  return engine.AddSystem(std::make_unique<InputSystem>(engine));
}

void InputSystem::SetScreenSize(int widthPx, int heightPx) {
  if (widthPx <= 0 || heightPx <= 0) {
    Log::Error("input: screen size must be positive, got " + std::to_string(widthPx) + "x" +
               std::to_string(heightPx));
    return;
  }
  fixedScreen = glm::ivec2(widthPx, heightPx);
}

glm::ivec2 InputSystem::screenSize() const {
  return fixedScreen ? *fixedScreen : glm::ivec2(RenderSystem::ScreenSizeOf(engine));
}

void InputSystem::HandleEvent(const SDL_Event& event) {
  const glm::ivec2 screen = screenSize();
  auto mousePixels = [this, screen](int x, int y, Uint32 windowId) {
    // Mouse events count in window units; a high-density screen has more pixels than that.
    glm::vec2 scale = pointerScale;
    int width = 0;
    int height = 0;
    if (SDL_Window* window = windowId != 0 ? SDL_GetWindowFromID(windowId) : nullptr) {
      SDL_GetWindowSize(window, &width, &height);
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
      if (event.key.repeat != 0) {
        break;
      }
      if (auto key = FromScancode(event.key.keysym.scancode)) {
        RawInput input;
        input.kind = event.type == SDL_KEYDOWN ? RawKind::KeyDown : RawKind::KeyUp;
        input.key = *key;
        input.keySource = kKeyboard;
        Queue(input);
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
      input.kind = RawKind::MouseMove;
      Queue(input);
      input.kind = event.type == SDL_MOUSEBUTTONDOWN ? RawKind::TouchDown : RawKind::TouchUp;
      input.touch = mouseTouch;
      Queue(input);
      break;
    }
    case SDL_MOUSEMOTION: {
      if (event.motion.which == SDL_TOUCH_MOUSEID) {
        break;
      }
      RawInput input;
      input.position = mousePixels(event.motion.x, event.motion.y, event.motion.windowID);
      input.kind = RawKind::MouseMove;
      Queue(input);
      if ((event.motion.state & SDL_BUTTON_LMASK) != 0) {
        input.kind = RawKind::TouchMove;
        input.touch = mouseTouch;
        Queue(input);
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
      input.kind = event.type == SDL_FINGERDOWN   ? RawKind::TouchDown
                   : event.type == SDL_FINGERUP ? RawKind::TouchUp
                                                  : RawKind::TouchMove;
      input.touch = {Origin::Finger, static_cast<std::int64_t>(event.tfinger.touchId),
                     static_cast<std::int64_t>(event.tfinger.fingerId)};
      input.position = {event.tfinger.x * static_cast<float>(screen.x),
                        (1.0f - event.tfinger.y) * static_cast<float>(screen.y)};
      Queue(input);
      break;
    }
    case SDL_CONTROLLERDEVICEADDED:
      gamepads->Added(event.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED: {
      gamepads->Removed(event.cdevice.which);
      // Whatever the pad held is let go, or the bike would keep driving.
      std::int64_t device = event.cdevice.which;
      unsigned held = padSwitchesQueued[device];
      for (int i = 0; i < kPadInputCount; ++i) {
        if ((held & Bit(static_cast<PadInput>(i))) != 0) {
          QueuePadSwitch(device, static_cast<PadInput>(i), false);
        }
      }
      padSwitchesQueued.erase(device);
      break;
    }
    case SDL_CONTROLLERAXISMOTION:
      HandlePadAxis(event.caxis.which, event.caxis.axis, event.caxis.value);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (auto pad = FromButton(event.cbutton.button)) {
        QueuePadSwitch(event.cbutton.which, *pad, event.type == SDL_CONTROLLERBUTTONDOWN);
      }
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // Releases arrive in the other window: lift everything now so nothing stays held.
        RawInput input;
        input.kind = RawKind::ReleaseAll;
        Queue(input);
        padSwitchesQueued.clear();
      }
      break;
    default:
      break;
  }
}

void InputSystem::HandlePadAxis(std::int64_t device, int axis, int value) {
  unsigned held = padSwitchesQueued[device];
  auto update = [&](PadInput pad, bool pushed) {
    bool was = (held & Bit(pad)) != 0;
    if (pushed != was) {
      QueuePadSwitch(device, pad, pushed);
    }
  };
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
      update(PadInput::LeftStickLeft, pushedPast(PadInput::LeftStickLeft, -value));
      update(PadInput::LeftStickRight, pushedPast(PadInput::LeftStickRight, value));
      break;
    case SDL_CONTROLLER_AXIS_LEFTY:  // SDL's y grows downwards
      update(PadInput::LeftStickUp, pushedPast(PadInput::LeftStickUp, -value));
      update(PadInput::LeftStickDown, pushedPast(PadInput::LeftStickDown, value));
      break;
    default:
      break;
  }
}

void InputSystem::QueuePadSwitch(std::int64_t device, PadInput pad, bool down) {
  unsigned& held = padSwitchesQueued[device];
  held = down ? (held | Bit(pad)) : (held & ~Bit(pad));
  RawInput input;
  input.kind = down ? RawKind::PadDown : RawKind::PadUp;
  input.pad = pad;
  input.padDevice = device;
  Queue(input);
}

Touch InputSystem::GetTouch(int index) const {
  if (index < 0 || index >= touchCount()) {
    Log::Error("Input.GetTouch: index " + std::to_string(index) + " is out of range (touchCount " +
               std::to_string(touchCount()) + ")");
    return Touch{};
  }
  return published[static_cast<std::size_t>(index)];
}

bool InputSystem::GetKey(KeyCode key) const {
  return IsValid(key) && keys[static_cast<int>(key)].heldBy != 0;
}

bool InputSystem::GetKeyDown(KeyCode key) const {
  if (!IsValid(key)) {
    return false;
  }
  const KeyState& state = keys[static_cast<int>(key)];
  const Clock& clock = engine.clock();
  if (clock.isInFixedStep) {
    return state.downAfterFixedUs >= 0 && clock.fixedUs == state.downAfterFixedUs + clock.fixedStepUs;
  }
  return state.downFrame != 0 && state.downFrame == frame;
}

bool InputSystem::GetKeyUp(KeyCode key) const {
  if (!IsValid(key)) {
    return false;
  }
  const KeyState& state = keys[static_cast<int>(key)];
  const Clock& clock = engine.clock();
  if (clock.isInFixedStep) {
    return state.upAfterFixedUs >= 0 && clock.fixedUs == state.upAfterFixedUs + clock.fixedStepUs;
  }
  return state.upFrame != 0 && state.upFrame == frame;
}

bool InputSystem::anyKey() const {
  for (int i = 1; i < kKeyCodeCount; ++i) {
    if (keys[i].heldBy != 0) {
      return true;
    }
  }
  return false;
}

bool InputSystem::anyKeyDown() const {
  for (int i = 1; i < kKeyCodeCount; ++i) {
    if (GetKeyDown(static_cast<KeyCode>(i))) {
      return true;
    }
  }
  return false;
}

bool InputSystem::IsPadInputHeld(PadInput input) const {
  int index = static_cast<int>(input);
  return index >= 0 && index < kPadInputCount && !pads[index].heldBy.empty();
}

void InputSystem::Schedule(std::uint64_t atFrame, RawInput input) {
  scheduled.push_back({atFrame, scheduleOrder++, input});
}

void InputSystem::InjectTouch(int touchId, glm::vec2 positionPx, TouchPhase phase) {
  ScheduleTouch(0, touchId, positionPx, phase);
}

void InputSystem::ScheduleTouch(std::uint64_t atFrame, int touchId, glm::vec2 positionPx, TouchPhase phase) {
  RawInput input;
  switch (phase) {
    case TouchPhase::Began: input.kind = RawKind::TouchDown; break;
    case TouchPhase::Moved:
    case TouchPhase::Stationary: input.kind = RawKind::TouchMove; break;
    case TouchPhase::Ended: input.kind = RawKind::TouchUp; break;
    case TouchPhase::Canceled: input.kind = RawKind::TouchCancel; break;
  }
  input.touch = {Origin::Script, 0, touchId};
  input.position = positionPx;
  Schedule(atFrame, input);
}

void InputSystem::InjectKeyDown(KeyCode key) { ScheduleKeyDown(0, key); }
void InputSystem::InjectKeyUp(KeyCode key) { ScheduleKeyUp(0, key); }

void InputSystem::ScheduleKeyDown(std::uint64_t atFrame, KeyCode key) {
  RawInput input;
  input.kind = RawKind::KeyDown;
  input.key = key;
  input.keySource = kScript;
  Schedule(atFrame, input);
}

void InputSystem::ScheduleKeyUp(std::uint64_t atFrame, KeyCode key) {
  RawInput input;
  input.kind = RawKind::KeyUp;
  input.key = key;
  input.keySource = kScript;
  Schedule(atFrame, input);
}

void InputSystem::ScheduleKeyPress(std::uint64_t atFrame, KeyCode key, int holdFrames) {
  ScheduleKeyDown(atFrame, key);
  ScheduleKeyUp(atFrame + static_cast<std::uint64_t>(std::max(holdFrames, 1)), key);
}

bool InputSystem::LoadScript(const std::string& text, std::string& error) {
  std::vector<std::function<void()>> actions;
  std::istringstream lines(text);
  std::string line;
  int lineNumber = 0;
  auto fail = [&](const std::string& why) {
    error = "input script line " + std::to_string(lineNumber) + ": " + why;
    return false;
  };
  while (std::getline(lines, line)) {
    ++lineNumber;
    if (auto hash = line.find('#'); hash != std::string::npos) {
      line.erase(hash);
    }
    std::istringstream words(line);
    std::vector<std::string> tokens;
    for (std::string word; words >> word;) {
      tokens.push_back(word);
    }
    if (tokens.empty()) {
      continue;
    }
    std::uint64_t atFrame = 0;
    if (!ParseNumber(tokens[0], atFrame)) {
      return fail("bad frame number '" + tokens[0] + "'");
    }
    if (tokens.size() < 2) {
      return fail("missing action");
    }
    const std::string& action = tokens[1];
    if (action == "key-down" || action == "key-up" || action == "key-press") {
      bool isPress = action == "key-press";
      if (tokens.size() < 3 || tokens.size() > (isPress ? 4u : 3u)) {
        return fail(action + " takes a key name" + (isPress ? " and an optional hold in frames" : ""));
      }
      auto key = KeyFromName(tokens[2]);
      if (!key || *key == KeyCode::None) {
        return fail("unknown key '" + tokens[2] + "'");
      }
      int hold = 1;
      if (tokens.size() == 4 && (!ParseNumber(tokens[3], hold) || hold < 1)) {
        return fail("bad hold '" + tokens[3] + "'");
      }
      KeyCode k = *key;
      if (action == "key-down") {
        actions.push_back([this, atFrame, k] { ScheduleKeyDown(atFrame, k); });
      } else if (action == "key-up") {
        actions.push_back([this, atFrame, k] { ScheduleKeyUp(atFrame, k); });
      } else {
        actions.push_back([this, atFrame, k, hold] { ScheduleKeyPress(atFrame, k, hold); });
      }
    } else if (action == "touch-down" || action == "touch-move" || action == "touch-up") {
      bool hasPosition = action != "touch-up";
      if (tokens.size() != (hasPosition ? 5u : 3u)) {
        return fail(action + (hasPosition ? " takes an id, x and y" : " takes an id"));
      }
      int id = 0;
      if (!ParseNumber(tokens[2], id)) {
        return fail("bad touch id '" + tokens[2] + "'");
      }
      glm::vec2 position{0.0f};
      if (hasPosition && (!ParseNumber(tokens[3], position.x) || !ParseNumber(tokens[4], position.y))) {
        return fail("bad position '" + tokens[3] + " " + tokens[4] + "'");
      }
      TouchPhase phase = action == "touch-down"   ? TouchPhase::Began
                         : action == "touch-up" ? TouchPhase::Ended
                                                  : TouchPhase::Moved;
      actions.push_back([this, atFrame, id, position, phase] { ScheduleTouch(atFrame, id, position, phase); });
    } else {
      return fail("unknown action '" + action + "'");
    }
  }
  for (auto& schedule : actions) {
    schedule();
  }
  error.clear();
  return true;
}

void InputSystem::SetBinding(const ControlBinding& binding) {
  for (auto& existing : controlBindings) {
    if (existing.control == binding.control) {
      existing = binding;
      return;
    }
  }
  controlBindings.push_back(binding);
}

bool InputSystem::SetBinding(const std::string& control, const std::string& text) {
  std::vector<std::string> unknown;
  ControlBinding binding = ControlBinding::Parse(control, text, unknown);
  for (const auto& name : unknown) {
    Log::Error("input binding " + ControlBinding::SettingKey(control) + ": unknown input '" + name +
               "' left out");
  }
  SetBinding(binding);
  return unknown.empty();
}

void InputSystem::ApplyBindingSettings(const SettingReader& reader) {
  for (const auto& binding : ControlBinding::Defaults()) {
    SetBinding(binding.control, reader(ControlBinding::SettingKey(binding.control), binding.ToText()));
  }
}

InputSystem::TouchState* InputSystem::FindAny(const TouchKey& key) {
  for (auto& state : states) {
    if (state.key == key) {
      return &state;
    }
  }
  return nullptr;
}

InputSystem::TouchState* InputSystem::FindLive(const TouchKey& key) {
  TouchState* state = FindAny(key);
  return state != nullptr && IsLive(state->touch) ? state : nullptr;
}

int InputSystem::FreeFingerId() const {
  for (int id = 0;; ++id) {
    bool used = std::any_of(states.begin(), states.end(), [id](const TouchState& s) { return s.touch.fingerId == id; });
    if (!used) {
      return id;
    }
  }
}

void InputSystem::ApplyKey(KeyCode key, unsigned source, bool down) {
  if (!IsValid(key)) {
    return;
  }
  KeyState& state = keys[static_cast<int>(key)];
  if (down) {
    if ((state.heldBy & source) != 0) {
      return;
    }
    bool wasHeld = state.heldBy != 0;
    state.heldBy |= source;
    if (!wasHeld) {
      state.downFrame = frame;
      state.downAfterFixedUs = engine.clock().fixedUs;
    }
  } else {
    if ((state.heldBy & source) == 0) {
      return;
    }
    state.heldBy &= ~source;
    if (state.heldBy == 0) {
      state.upFrame = frame;
      state.upAfterFixedUs = engine.clock().fixedUs;
    }
  }
}

bool InputSystem::IsPadHeld(PadInput pad) const { return !pads[static_cast<int>(pad)].heldBy.empty(); }

bool InputSystem::ApplyPad(std::int64_t device, PadInput pad, bool down) {
  PadState& state = pads[static_cast<int>(pad)];
  auto it = std::find(state.heldBy.begin(), state.heldBy.end(), device);
  if (down) {
    if (it != state.heldBy.end()) {
      return true;
    }
    if (state.heldBy.empty()) {
      state.downFrame = frame;
    }
    state.heldBy.push_back(device);
  } else {
    if (it == state.heldBy.end()) {
      return true;
    }
    if (state.downFrame == frame) {
      return false;
    }
    state.heldBy.erase(it);
  }
  for (const PadKey& mapped : kPadKeys) {
    if (mapped.pad != pad) {
      continue;
    }
    bool held = std::any_of(std::begin(kPadKeys), std::end(kPadKeys),
                            [&](const PadKey& other) { return other.key == mapped.key && IsPadHeld(other.pad); });
    ApplyKey(mapped.key, kGamepad, held);
  }
  return true;
}

void InputSystem::ReleaseAll() {
  for (auto& state : states) {
    if ((state.key.origin == Origin::Finger || state.key.origin == Origin::Mouse) && IsLive(state.touch)) {
      state.touch.phase = TouchPhase::Canceled;
    }
  }
  for (int i = 1; i < kKeyCodeCount; ++i) {
    ApplyKey(static_cast<KeyCode>(i), kKeyboard, false);
    ApplyKey(static_cast<KeyCode>(i), kGamepad, false);
  }
  for (auto& pad : pads) {
    pad.heldBy.clear();
  }
}

bool InputSystem::Apply(const RawInput& input) {
  auto moveTo = [](TouchState& state, glm::vec2 position) {
    state.touch.deltaPosition += position - state.touch.position;
    state.touch.position = position;
    if (state.touch.phase != TouchPhase::Began) {
      state.touch.phase =
          state.touch.deltaPosition != glm::vec2(0.0f) ? TouchPhase::Moved : TouchPhase::Stationary;
    }
  };
  switch (input.kind) {
    case RawKind::TouchDown: {
      if (TouchState* existing = FindAny(input.touch)) {
        if (!IsLive(existing->touch)) {
          return false;  // lifted this frame: the new press starts on the next one
        }
        moveTo(*existing, input.position);
        return true;
      }
      TouchState state;
      state.key = input.touch;
      state.touch.fingerId = FreeFingerId();
      state.touch.position = input.position;
      state.touch.phase = TouchPhase::Began;
      state.beganFrame = frame;
      states.push_back(state);
      return true;
    }
    case RawKind::TouchMove:
      if (TouchState* state = FindLive(input.touch)) {
        moveTo(*state, input.position);
      }
      return true;
    case RawKind::TouchUp:
    case RawKind::TouchCancel: {
      TouchState* state = FindLive(input.touch);
      if (state == nullptr) {
        return true;
      }
      if (state->beganFrame == frame) {
        return false;  // a tap within one frame still shows as Began first
      }
      if (input.kind == RawKind::TouchUp && input.touch.origin != Origin::Script) {
        moveTo(*state, input.position);
      }
      state->touch.phase = input.kind == RawKind::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
      return true;
    }
    case RawKind::KeyDown:
      ApplyKey(input.key, input.keySource, true);
      return true;
    case RawKind::KeyUp: {
      if (!IsValid(input.key)) {
        return true;
      }
      const KeyState& state = keys[static_cast<int>(input.key)];
      if (state.downFrame == frame && (state.heldBy & input.keySource) != 0) {
        return false;
      }
      ApplyKey(input.key, input.keySource, false);
      return true;
    }
    case RawKind::PadDown:
    case RawKind::PadUp:
      return ApplyPad(input.padDevice, input.pad, input.kind == RawKind::PadDown);
    case RawKind::MouseMove:
      mouse = input.position;
      return true;
    case RawKind::ReleaseAll:
      ReleaseAll();
      return true;
  }
  return true;
}

void InputSystem::UpdateControls() {
  for (std::size_t i = 0; i < controlBindings.size(); ++i) {
    const ControlBinding& binding = controlBindings[i];
    bool held = std::any_of(binding.keys.begin(), binding.keys.end(), [this](KeyCode k) { return GetKey(k); }) ||
                std::any_of(binding.pads.begin(), binding.pads.end(), [this](PadInput p) { return IsPadHeld(p); });
    TouchKey key{Origin::Control, 0, static_cast<std::int64_t>(i)};
    TouchState* existing = FindLive(key);
    if (!held) {
      if (existing != nullptr) {
        existing->touch.phase = TouchPhase::Ended;
      }
      continue;
    }
    std::optional<glm::vec2> position;
    if (GameObject* control = engine.Find(binding.control)) {
      position = controlProjector ? controlProjector(*control) : ProjectThroughCamera(*control);
    }
    if (!position) {
      // The control is gone or out of every camera's view: the finger slides off it.
      if (existing != nullptr) {
        existing->touch.phase = TouchPhase::Canceled;
      }
      continue;
    }
    if (existing != nullptr) {
      existing->touch.deltaPosition = *position - existing->touch.position;
      existing->touch.position = *position;
      existing->touch.phase =
          existing->touch.deltaPosition != glm::vec2(0.0f) ? TouchPhase::Moved : TouchPhase::Stationary;
      continue;
    }
    TouchState state;
    state.key = key;
    state.touch.fingerId = FreeFingerId();
    state.touch.position = *position;
    state.touch.phase = TouchPhase::Began;
    state.beganFrame = frame;
    states.push_back(state);
  }
}

void InputSystem::BeginFrame() {
  frame = engine.clock().frameCount;

  // Touches that ended last frame are gone; the rest start the frame standing still.
  states.erase(std::remove_if(states.begin(), states.end(), [](const TouchState& s) { return !IsLive(s.touch); }),
               states.end());
  for (auto& state : states) {
    state.touch.deltaPosition = glm::vec2(0.0f);
    state.touch.phase = TouchPhase::Stationary;
  }

  std::vector<RawInput> batch;
  batch.swap(carried);
  std::vector<ScheduledInput> due;
  auto firstLater = std::stable_partition(scheduled.begin(), scheduled.end(),
                                          [this](const ScheduledInput& s) { return s.frame <= frame; });
  due.assign(scheduled.begin(), firstLater);
  scheduled.erase(scheduled.begin(), firstLater);
  std::stable_sort(due.begin(), due.end(), [](const ScheduledInput& a, const ScheduledInput& b) {
    return a.frame != b.frame ? a.frame < b.frame : a.order < b.order;
  });
  for (auto& item : due) {
    batch.push_back(item.input);
  }
  batch.insert(batch.end(), queued.begin(), queued.end());
  queued.clear();

  // Once an input of a touch, key or pad switch waits, the later ones of the same wait too.
  auto sameTarget = [](const RawInput& a, const RawInput& b) {
    switch (a.kind) {
      case RawKind::TouchDown:
      case RawKind::TouchMove:
      case RawKind::TouchUp:
      case RawKind::TouchCancel:
        return (b.kind == RawKind::TouchDown || b.kind == RawKind::TouchMove || b.kind == RawKind::TouchUp ||
                b.kind == RawKind::TouchCancel) &&
               a.touch == b.touch;
      case RawKind::KeyDown:
      case RawKind::KeyUp:
        return (b.kind == RawKind::KeyDown || b.kind == RawKind::KeyUp) && a.key == b.key;
      case RawKind::PadDown:
      case RawKind::PadUp:
        return (b.kind == RawKind::PadDown || b.kind == RawKind::PadUp) && a.pad == b.pad &&
               a.padDevice == b.padDevice;
      default:
        return false;
    }
  };
  for (const RawInput& input : batch) {
    bool blocked = std::any_of(carried.begin(), carried.end(),
                               [&](const RawInput& waiting) { return sameTarget(waiting, input); });
    if (blocked || !Apply(input)) {
      carried.push_back(input);
    }
  }

  UpdateControls();

  published.clear();
  for (const auto& state : states) {
    published.push_back(state.touch);
  }
}

}  // namespace platform
