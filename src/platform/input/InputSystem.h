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
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Engine.h"
#include "platform/input/ControlBinding.h"
#include "platform/input/KeyCode.h"
#include "platform/input/PadInput.h"
#include "platform/input/Touch.h"

union SDL_Event;

namespace platform {

class GameObject;
class GamepadDevices;

class InputSystem final : public EngineSystem {
 public:
  // Screen position (pixels, origin bottom-left) of a control object, or nothing when no camera
  // shows it.
  using ControlProjector = std::function<std::optional<glm::vec2>(const GameObject& control)>;
  using SettingReader = std::function<std::string(const std::string& key, const std::string& fallback)>;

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
  // Lines "<frame> key-down|key-up <Key>", "<frame> key-press <Key> [holdFrames]",
  // "<frame> touch-down|touch-move <id> <x> <y>", "<frame> touch-up <id>"; '#' starts a comment.
  // All or nothing: on an error nothing is scheduled and error names the line.
  [[nodiscard]] bool LoadScript(const std::string& text, std::string& error);
  // Drops scripted input not applied yet.
  void ClearScheduled() { scheduled.clear(); }

  // --- desktop control bindings ---
  // Replaces the binding of binding.control (or adds one).
  void SetBinding(const ControlBinding& binding);
  // From a setting text; unknown names are logged and left out (false then).
  bool SetBinding(const std::string& control, const std::string& text);
  // Reads "input.<control>" for each default control through reader, the default text as fallback.
  void ApplyBindingSettings(const SettingReader& reader);
  const std::vector<ControlBinding>& bindings() const { return controlBindings; }
  // How a control's screen position is found; by default ProjectThroughCamera.
  void SetControlProjector(ControlProjector projector) { controlProjector = std::move(projector); }
  // Through the enabled camera of highest depth that has the control's layer in its culling mask
  // and the control in front of it and inside its viewport.
  static std::optional<glm::vec2> ProjectThroughCamera(const GameObject& control);

  void BeginFrame() override;

 private:
  enum class Origin { Finger, Mouse, Script, Control };
  struct TouchKey {
    Origin origin = Origin::Script;
    std::int64_t device = 0;
    std::int64_t id = 0;
    bool operator==(const TouchKey&) const = default;
  };
  enum class RawKind { TouchDown, TouchMove, TouchUp, TouchCancel, KeyDown, KeyUp, PadDown, PadUp, MouseMove, ReleaseAll };
  struct RawInput {
    RawKind kind = RawKind::MouseMove;
    TouchKey touch;
    glm::vec2 position{0.0f};
    KeyCode key = KeyCode::None;
    unsigned keySource = 0;
    PadInput pad = PadInput::A;
    std::int64_t padDevice = 0;
  };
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

  static constexpr unsigned kKeyboard = 1;
  static constexpr unsigned kGamepad = 2;
  static constexpr unsigned kScript = 4;

  void Queue(RawInput input) { queued.push_back(input); }
  void Schedule(std::uint64_t frame, RawInput input);
  // Applies one input; false when it must wait for the next frame.
  bool Apply(const RawInput& input);
  void ApplyKey(KeyCode key, unsigned source, bool down);
  bool ApplyPad(std::int64_t device, PadInput pad, bool down);
  void ReleaseAll();
  void UpdateControls();
  TouchState* FindLive(const TouchKey& key);
  TouchState* FindAny(const TouchKey& key);
  int FreeFingerId() const;
  bool IsPadHeld(PadInput pad) const;
  // Gamepad side of SDL events, turned into pad switches.
  void HandlePadAxis(std::int64_t device, int axis, int value);
  void QueuePadSwitch(std::int64_t device, PadInput pad, bool down);

  Engine& engine;
  std::vector<RawInput> queued;
  std::vector<RawInput> carried;  // inputs that wait for the next frame
  std::vector<ScheduledInput> scheduled;
  std::uint64_t scheduleOrder = 0;

  std::vector<TouchState> states;
  std::vector<Touch> published;
  KeyState keys[kKeyCodeCount];
  PadState pads[kPadInputCount];
  // What the queued gamepad events have switched so far, per device (the event-time view).
  std::map<std::int64_t, unsigned> padSwitchesQueued;
  glm::vec2 mouse{0.0f};
  std::optional<glm::ivec2> fixedScreen;
  glm::vec2 pointerScale{1.0f};
  std::uint64_t frame = 0;

  std::vector<ControlBinding> controlBindings;
  ControlProjector controlProjector;
  std::unique_ptr<GamepadDevices> gamepads;
};

}  // namespace platform
