/*
 * Collects raw input from SDL events, scripts and bound controls, and turns it into one steady
 * picture of touches, keys and pads per frame. Events and scheduled inputs only wait in lists
 * until BeginFrame applies them in order, lets held bindings drive virtual touches, and copies the
 * touches out for readers. An input that would hide an earlier one in the same frame is carried to
 * the next, so a quick tap is still seen as a press and then a release. Key state also remembers
 * the physics time of each change, which lets queries inside a fixed step answer for that step.
 */
#include "platform/input/InputSystem.h"

#include <algorithm>
#include <span>

#include "platform/core/Log.h"
#include "platform/input/InputScript.h"
#include "platform/render/RenderSystem.h"
#include "platform/storage/Settings.h"

namespace platform {
namespace {

// Guards the indexing of keys. Index 0 is no usable key, which is why the loops over all keys
// start at 1.
bool IsValid(KeyCode key) {
  int index = static_cast<int>(key);
  return index > 0 && index < kKeyCodeCount;
}

// An ended or cancelled touch stays in states until the next BeginFrame so that readers see its
// last phase; this tells it apart from one still on the screen.
bool IsLive(const Touch& touch) { return touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Canceled; }

}  // namespace

InputSystem::InputSystem(Engine& owner) : engine(owner) {
  controls.ApplySettings(
      [](const std::string& key, const std::string& fallback) { return Settings::Current().Get(key, fallback); });
  const std::string release = Settings::Current().Get("input.keys_release", "true");
  // Only the exact texts count: "False" is logged and then read as true, because the line below
  // compares with "false" alone.
  if (release != "true" && release != "false") {
    Log::Error("input: input.keys_release must be true or false, got '" + release + "'; using true");
  }
  doKeysRelease = release != "false";
  ApplyActionSettings(
      [](const std::string& key, const std::string& fallback) { return Settings::Current().Get(key, fallback); });
}

void InputSystem::ApplyBindingSettings(const SettingReader& reader) {
  controls.ApplySettings(reader);
  ApplyActionSettings(reader);
}

// Starts from the default actions, so the reader is asked about those names only. If it returns an
// empty text, the action ends up with no inputs and cannot fire.
void InputSystem::ApplyActionSettings(const SettingReader& reader) {
  for (const ControlBinding& action : ControlBinding::ActionDefaults()) {
    const std::string key = ControlBinding::SettingKey(action.control);
    std::vector<std::string> unknown;
    SetActionBinding(ControlBinding::Parse(action.control, reader(key, action.ToText()), unknown));
    for (const std::string& name : unknown)
      Log::Error("input binding " + key + ": unknown input '" + name + "' left out");
  }
}

// Replaces by name, so applying settings again does not pile up several bindings for one action.
void InputSystem::SetActionBinding(const ControlBinding& binding) {
  for (ControlBinding& existing : actions) {
    if (existing.control == binding.control) {
      existing = binding;
      return;
    }
  }
  actions.push_back(binding);
}

// Any one input going down is enough, even while another of the same action is held: with R held,
// pressing pad Y triggers a restart again. An action without a binding gives false.
bool InputSystem::IsActionDown(std::string_view action) const {
  for (const ControlBinding& binding : actions) {
    if (binding.control != action) continue;
    for (KeyCode key : binding.keys) {
      if (GetKeyDown(key)) return true;
    }
    for (PadInput pad : binding.pads) {
      if (IsPadInputDown(pad)) return true;
    }
  }
  return false;
}

// The counter moves only on a switch, so a run of inputs from the same kind of device leaves it
// alone. Pads are reported as Keys by Apply.
void InputSystem::NoteDevice(InputDevice device) {
  if (device != lastUsed) {
    lastUsed = device;
    ++deviceChanges;
  }
}

InputSystem::~InputSystem() = default;

// Creates the system on first use and hands its ownership to the engine; later calls return the
// same one.
InputSystem& InputSystem::Of(Engine& engine) {
  if (auto* system = engine.GetSystem<InputSystem>()) {
    return *system;
  }
  return engine.AddSystem(std::make_unique<InputSystem>(engine));
}

// A rejected size leaves the earlier one in force. An accepted one takes the place of the render
// system's size in screenSize.
void InputSystem::SetScreenSize(int widthPx, int heightPx) {
  if (widthPx <= 0 || heightPx <= 0) {
    Log::Error("input: screen size must be positive, got " + std::to_string(widthPx) + "x" + std::to_string(heightPx));
    return;
  }
  fixedScreen = glm::ivec2(widthPx, heightPx);
}

glm::ivec2 InputSystem::screenSize() const {
  return fixedScreen ? *fixedScreen : glm::ivec2(RenderSystem::ScreenSizeOf(engine));
}

// Only queues the translated input; game code sees nothing of it before the next BeginFrame.
void InputSystem::HandleEvent(const SDL_Event& event) { events.Translate(event, screenSize(), pointerScale, queued); }

Touch InputSystem::GetTouch(int index) const {
  if (index < 0 || index >= touchCount()) {
    Log::Error("Input.GetTouch: index " + std::to_string(index) + " is out of range (touchCount " +
               std::to_string(touchCount()) + ")");
    return Touch{};
  }
  return published[static_cast<std::size_t>(index)];
}

bool InputSystem::GetKey(KeyCode key) const { return IsValid(key) && keys[static_cast<int>(key)].heldBy != 0; }

bool InputSystem::GetKeyDown(KeyCode key) const {
  if (!IsValid(key)) {
    return false;
  }
  const KeyState& state = keys[static_cast<int>(key)];
  const Clock& clock = engine.clock();
  // Inside a physics step the press belongs to the first step after it, not to the frame. With a
  // step of 20000, a press noted at fixedUs 40000 shows only in the step where fixedUs is 60000,
  // so it is neither lost in a frame without steps nor repeated in a frame with several. A
  // negative time means no press yet.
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

// The held test cannot miss a short press, because ApplyPad puts off a release that arrives in the
// frame of the press.
bool InputSystem::IsPadInputDown(PadInput input) const {
  int index = static_cast<int>(input);
  return IsPadInputHeld(input) && pads[index].downFrame == frame;
}

// The running order number keeps inputs for the same frame in the order they were scheduled.
void InputSystem::Schedule(std::uint64_t atFrame, RawInput input) {
  scheduled.push_back({atFrame, scheduleOrder++, input});
}

// Frame 0 is already due, so the input is applied at the next BeginFrame, ahead of due inputs with
// a higher frame number.
void InputSystem::InjectTouch(int touchId, glm::vec2 positionPx, TouchPhase phase) {
  ScheduleTouch(0, touchId, positionPx, phase);
}

void InputSystem::ScheduleTouch(std::uint64_t atFrame, int touchId, glm::vec2 positionPx, TouchPhase phase) {
  RawInput input;
  switch (phase) {
    case TouchPhase::Began: input.kind = RawKind::TouchDown; break;
    case TouchPhase::Moved:
    // A stationary touch is sent as a move; if the position is unchanged, Apply gives it the
    // Stationary phase again.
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
  input.keySource = RawInput::kScript;
  Schedule(atFrame, input);
}

void InputSystem::ScheduleKeyUp(std::uint64_t atFrame, KeyCode key) {
  RawInput input;
  input.kind = RawKind::KeyUp;
  input.key = key;
  input.keySource = RawInput::kScript;
  Schedule(atFrame, input);
}

// A press at frame 10 with holdFrames 3 is released at frame 13. Zero or negative values count as
// 1, so the release always falls on a later frame than the press.
void InputSystem::ScheduleKeyPress(std::uint64_t atFrame, KeyCode key, int holdFrames) {
  ScheduleKeyDown(atFrame, key);
  ScheduleKeyUp(atFrame + static_cast<std::uint64_t>(std::max(holdFrames, 1)), key);
}

// The whole text is parsed before anything is scheduled, so a script with a bad line schedules
// nothing.
bool InputSystem::LoadScript(const std::string& text, std::string& error) {
  std::optional<std::vector<InputScript::Entry>> entries = InputScript::Parse(text, error);
  if (!entries) {
    return false;
  }
  for (const InputScript::Entry& entry : *entries) {
    switch (entry.action) {
      case InputScript::Action::KeyDown: ScheduleKeyDown(entry.frame, entry.key); break;
      case InputScript::Action::KeyUp: ScheduleKeyUp(entry.frame, entry.key); break;
      case InputScript::Action::KeyPress: ScheduleKeyPress(entry.frame, entry.key, entry.holdFrames); break;
      case InputScript::Action::Touch: ScheduleTouch(entry.frame, entry.touchId, entry.position, entry.phase); break;
    }
  }
  return true;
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

// Gives the lowest number not in use: with 0 and 2 taken, the result is 1. A touch that ended this
// frame still occupies its number until the next BeginFrame.
int InputSystem::FreeFingerId() const {
  for (int id = 0;; ++id) {
    bool used = std::any_of(states.begin(), states.end(), [id](const TouchState& s) { return s.touch.fingerId == id; });
    if (!used) {
      return id;
    }
  }
}

// heldBy is a set of bits, one per source, and a key is down while any bit is set. Only the first
// source to press and the last to let go stamp the times: if keyboard and script both hold W,
// releasing one changes no edge. Repeated presses or releases from one source are ignored.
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

// Returns false only when a release must wait for the next frame; repeats return true because
// nothing is left to do. Several devices can hold the same input, and it goes down only with the
// first of them.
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
  const std::span<const PadKey> padKeys = PadKeys();
  for (const PadKey& mapped : padKeys) {
    if (mapped.pad != pad) {
      continue;
    }
    // The key follows all pad inputs mapped to it, not just this one: with B and Back both held,
    // letting go of B keeps Escape down.
    bool held = std::any_of(padKeys.begin(), padKeys.end(),
                            [&](const PadKey& other) { return other.key == mapped.key && IsPadHeld(other.pad); });
    ApplyKey(mapped.key, RawInput::kGamepad, held);
  }
  return true;
}

// Script touches and script-held keys are kept. Control touches need no handling here, since
// UpdateControls ends them once nothing holds their binding.
void InputSystem::ReleaseAll() {
  for (auto& state : states) {
    if ((state.key.origin == Origin::Finger || state.key.origin == Origin::Mouse) && IsLive(state.touch)) {
      state.touch.phase = TouchPhase::Canceled;
    }
  }
  for (int i = 1; i < kKeyCodeCount; ++i) {
    ApplyKey(static_cast<KeyCode>(i), RawInput::kKeyboard, false);
    ApplyKey(static_cast<KeyCode>(i), RawInput::kGamepad, false);
  }
  // Cleared directly, as the gamepad's hold on the keys has just been taken away above.
  for (auto& pad : pads) {
    pad.heldBy.clear();
  }
}

// Returns false when the input has to wait for the next frame, in which case BeginFrame keeps it;
// true means it is done with, even if it had no effect.
bool InputSystem::Apply(const RawInput& input) {
  auto moveTo = [](TouchState& state, glm::vec2 position) {
    // Moves within a frame add up: going from x 10 to 14 and then 13 gives a delta of 3. A touch
    // that began this frame keeps its Began phase.
    state.touch.deltaPosition += position - state.touch.position;
    state.touch.position = position;
    if (state.touch.phase != TouchPhase::Began) {
      state.touch.phase = state.touch.deltaPosition != glm::vec2(0.0f) ? TouchPhase::Moved : TouchPhase::Stationary;
    }
  };
  switch (input.kind) {
    case RawKind::TouchDown: {
      // A second press of a touch that is still down counts as a move, so one key never has two
      // live touches.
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
      NoteDevice(InputDevice::Pointer);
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
      // A script's touch-up carries no position of its own, so the touch ends where it last was.
      if (input.kind == RawKind::TouchUp && input.touch.origin != Origin::Script) {
        moveTo(*state, input.position);
      }
      state->touch.phase = input.kind == RawKind::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
      return true;
    }
    case RawKind::KeyDown:
      if (IsValid(input.key)) {
        NoteDevice(InputDevice::Keys);
      }
      ApplyKey(input.key, input.keySource, true);
      return true;
    case RawKind::KeyUp: {
      if (!IsValid(input.key)) {
        return true;
      }
      const KeyState& state = keys[static_cast<int>(input.key)];
      // A release in the frame of the press waits, so the key reads as held for at least one
      // frame. A source that does not hold the key has nothing to wait for.
      if (state.downFrame == frame && (state.heldBy & input.keySource) != 0) {
        return false;
      }
      ApplyKey(input.key, input.keySource, false);
      return true;
    }
    case RawKind::PadDown: NoteDevice(InputDevice::Keys); return ApplyPad(input.padDevice, input.pad, true);
    case RawKind::PadUp: return ApplyPad(input.padDevice, input.pad, false);
    case RawKind::MouseMove: mouse = input.position; return true;
    case RawKind::ReleaseAll: ReleaseAll(); return true;
  }
  return true;
}

// Keeps one virtual touch per binding, from the first held input to the last release. It has to
// run after the frame's inputs are applied, so that a key pressed now starts its touch now.
void InputSystem::UpdateControls() {
  const std::vector<ControlBinding>& bindings = controls.bindings();
  for (std::size_t i = 0; i < bindings.size(); ++i) {
    const ControlBinding& binding = bindings[i];
    bool held = std::any_of(binding.keys.begin(), binding.keys.end(), [this](KeyCode k) { return GetKey(k); }) ||
                std::any_of(binding.pads.begin(), binding.pads.end(), [this](PadInput p) { return IsPadHeld(p); });
    // The touch is tied to the binding's place in the list, so that order must not change while a
    // control is held.
    TouchKey key{Origin::Control, 0, static_cast<std::int64_t>(i)};
    TouchState* existing = FindLive(key);
    if (!held) {
      if (existing != nullptr) {
        existing->touch.phase = TouchPhase::Ended;
      }
      continue;
    }
    std::optional<glm::vec2> position = controls.ScreenPositionOf(engine, binding);
    // While the input stays held, a new touch begins as soon as the control can be seen again.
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
    state.touch.isVirtual = true;
    state.beganFrame = frame;
    states.push_back(state);
  }
}

// Must run once the clock shows the new frame number, since every press and release is stamped
// with it.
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
  // Older inputs go first: those carried over, then due scripted ones, then device events. The
  // swap also empties carried for this frame's leftovers.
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
      case RawKind::KeyUp: return (b.kind == RawKind::KeyDown || b.kind == RawKind::KeyUp) && a.key == b.key;
      case RawKind::PadDown:
      case RawKind::PadUp:
        return (b.kind == RawKind::PadDown || b.kind == RawKind::PadUp) && a.pad == b.pad && a.padDevice == b.padDevice;
      default: return false;
    }
  };
  // Down, up, down of one touch in frame 7 shows Began in 7, Ended in 8 and a new Began in 9: the
  // up waits for the press to be seen, and the second down waits behind it, then for the ended
  // touch to go.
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
