#pragma once

// Touches, keys, the gamepad and the desktop stand-ins for the on-screen controls, gathered once
// per frame.
//
// Raw input (SDL events handed over by the window loop, scripted input from tests and headless
// runs) is queued and applied at the start of the next frame (BeginFrame), so every component of
// a frame sees the same touches and keys. A press and a release that arrive within one frame are
// spread over two frames: a quick tap is never lost, GetKey is true on the frame of GetKeyDown.
//
// Physics steps do not line up with frames (at 60 frames and 50 steps a second some frames have
// no step and some two), so a key press read inside a physics step is reported to exactly one
// step: the first one after the frame of the press. Everywhere else GetKeyDown is true on the
// frame of the press only.
//
// Desktop controls: while a bound key or gamepad input is held, a virtual touch sits on the screen
// position of the control object of that name, projected through the camera that shows it, so the
// game sees what a finger on a phone would give it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Engine.h"
#include "platform/input/ControlBinding.h"
#include "platform/input/DesktopControls.h"
#include "platform/input/KeyCode.h"
#include "platform/input/PadInput.h"
#include "platform/input/RawInput.h"
#include "platform/input/SdlEventTranslator.h"
#include "platform/input/Touch.h"

union SDL_Event;

namespace platform {

// What the player used last: a finger or the mouse pressing the screen, or a key or gamepad
// input going down (scripted keys count as keys, scripted touches as the pointer).
enum class InputDevice { Pointer, Keys };

class InputSystem final : public EngineSystem {
 public:
  using ControlProjector = DesktopControls::Projector;
  using SettingReader = DesktopControls::SettingReader;

  explicit InputSystem(Engine& engine);
  ~InputSystem() override;
  InputSystem(const InputSystem&) = delete;
  InputSystem& operator=(const InputSystem&) = delete;

  // The engine's input system, added on first use with the bindings of the current settings.
  static InputSystem& Of(Engine& engine);

  // --- window loop ---
  // Keyboard, mouse (left button as one touch), fingers, game controllers and focus loss (which
  // lifts every finger and key). Applied at the start of the next frame.
  void HandleEvent(const SDL_Event& event);
  // The pixel size of the screen touches are measured on: the render system's screen (1280x720
  // when none is open) unless set here. Mouse coordinates in window units are scaled to pixels by
  // the window's own size, or by pointerScale for events that name no window.
  void SetScreenSize(int widthPx, int heightPx);
  glm::ivec2 screenSize() const;
  void SetPointerScale(glm::vec2 pixelsPerWindowUnit) { pointerScale = pixelsPerWindowUnit; }

  // --- reading (also through the Input facade) ---
  int touchCount() const { return static_cast<int>(published.size()); }
  // An index outside [0, touchCount) logs an error and gives a touch with fingerId -1.
  Touch GetTouch(int index) const;
  const std::vector<Touch>& touches() const { return published; }
  bool GetKey(KeyCode key) const;
  bool GetKeyDown(KeyCode key) const;
  bool GetKeyUp(KeyCode key) const;
  bool anyKey() const;
  bool anyKeyDown() const;
  glm::vec2 mousePosition() const { return mouse; }
  bool IsPadInputHeld(PadInput input) const;
  // Went down this frame (from no device holding it).
  bool IsPadInputDown(PadInput input) const;
  InputDevice lastDevice() const { return lastUsed; }
  // Counts every change of lastDevice, so a reader can tell a new press from an old state.
  std::uint64_t lastDeviceChanges() const { return deviceChanges; }

  // Setting "input.keys_release" (true unless it reads false): an input held by a desktop
  // control's key falls back once the key is let go, instead of standing while any touch stays.
  // Read by the game's controls; kept here beside the bindings it belongs to.
  bool keysRelease() const { return doKeysRelease; }
  void SetKeysRelease(bool value) { doKeysRelease = value; }

  // --- scripted input ---
  // Frames are the engine's frame numbers (clock().frameCount; the first Step is frame 1). Input
  // for the current or a past frame applies at the start of the next frame. touchId names the
  // scripted touch; the touch itself gets the lowest free fingerId like any other.
  void InjectTouch(int touchId, glm::vec2 positionPx, TouchPhase phase);
  void ScheduleTouch(std::uint64_t frame, int touchId, glm::vec2 positionPx, TouchPhase phase);
  void InjectKeyDown(KeyCode key);
  void InjectKeyUp(KeyCode key);
  // The key goes down on that frame and stays held until a ScheduleKeyUp.
  void ScheduleKeyDown(std::uint64_t frame, KeyCode key);
  void ScheduleKeyUp(std::uint64_t frame, KeyCode key);
  // Down on frame, up holdFrames later.
  void ScheduleKeyPress(std::uint64_t frame, KeyCode key, int holdFrames = 1);
  // An input script (see InputScript.h). All or nothing: on an error nothing is scheduled and
  // error names the line.
  [[nodiscard]] bool LoadScript(const std::string& text, std::string& error);
  // Drops scripted input not applied yet.
  void ClearScheduled() { scheduled.clear(); }

  // --- desktop control bindings (see DesktopControls.h) ---
  void SetBinding(const ControlBinding& binding) { controls.SetBinding(binding); }
  bool SetBinding(const std::string& control, const std::string& text) { return controls.SetBinding(control, text); }
  // Reads "input.<control>" for every control and action through reader, the default as fallback.
  void ApplyBindingSettings(const SettingReader& reader);
  const std::vector<ControlBinding>& bindings() const { return controls.bindings(); }
  // Actions (ControlBinding::ActionDefaults, "input.<action>" settings): true on the frame one of
  // the action's keys or pad inputs went down; false for an action nobody bound.
  bool IsActionDown(std::string_view action) const;
  // Replaces the binding of binding.control among the actions (or adds one).
  void SetActionBinding(const ControlBinding& binding);
  const std::vector<ControlBinding>& actionBindings() const { return actions; }
  // How a control's screen position is found; by default the camera that shows it (CameraPick).
  void SetControlProjector(ControlProjector projector) { controls.SetProjector(std::move(projector)); }

  void BeginFrame() override;

 private:
  using Origin = TouchKey::Origin;
  using RawKind = RawInput::Kind;
  struct ScheduledInput {
    std::uint64_t frame = 0;
    std::uint64_t order = 0;
    RawInput input;
  };
  struct TouchState {
    TouchKey key;
    Touch touch;
    std::uint64_t beganFrame = 0;
  };
  struct KeyState {
    unsigned heldBy = 0;  // bit per source: keyboard, gamepad, script
    std::uint64_t downFrame = 0;
    std::uint64_t upFrame = 0;
    std::int64_t downAfterFixedUs = -1;  // clock().fixedUs when the press was applied
    std::int64_t upAfterFixedUs = -1;
  };
  struct PadState {
    std::vector<std::int64_t> heldBy;  // the devices holding this input
    std::uint64_t downFrame = 0;
  };

  void Schedule(std::uint64_t frame, RawInput input);
  // Applies one input; false when it must wait for the next frame.
  bool Apply(const RawInput& input);
  void ApplyKey(KeyCode key, unsigned source, bool down);
  bool ApplyPad(std::int64_t device, PadInput pad, bool down);
  void ReleaseAll();
  void ApplyActionSettings(const SettingReader& reader);
  void UpdateControls();
  void NoteDevice(InputDevice device);
  TouchState* FindLive(const TouchKey& key);
  TouchState* FindAny(const TouchKey& key);
  int FreeFingerId() const;
  bool IsPadHeld(PadInput pad) const;

  Engine& engine;
  std::vector<RawInput> queued;
  std::vector<RawInput> carried;  // inputs that wait for the next frame
  std::vector<ScheduledInput> scheduled;
  std::uint64_t scheduleOrder = 0;

  std::vector<TouchState> states;
  std::vector<Touch> published;
  KeyState keys[kKeyCodeCount];
  PadState pads[kPadInputCount];
  glm::vec2 mouse{0.0f};
  std::optional<glm::ivec2> fixedScreen;
  glm::vec2 pointerScale{1.0f};
  std::uint64_t frame = 0;
  InputDevice lastUsed = InputDevice::Pointer;
  std::uint64_t deviceChanges = 0;
  bool doKeysRelease = true;

  SdlEventTranslator events;
  DesktopControls controls;
  std::vector<ControlBinding> actions;
};

}  // namespace platform
