/*
 * Drives the input system and checks what game code would read from the static Input class. Input
 * enters as SDL events through HandleEvent, as Inject calls, or as actions scheduled for a frame,
 * singly or from a script; stepping the engine then turns it into key, touch and mouse state for
 * that frame. Bindings add a second path, in which a held key or gamepad input becomes a virtual
 * touch at the screen position of a named control. The fixtures build on each other: an empty
 * scene, then controls with a simple projection, or controls seen through real cameras.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "platform/storage/Settings.h"

namespace {
using namespace platform;

// Loads an empty scene before each test and silences the log on stderr, since several tests
// provoke errors on purpose. The destructor turns the echo back on because that switch is global.
struct InputFixture : ::testing::Test {
  InputFixture() {
    Log::SetEchoToStderr(false);
    engine.RegisterScene("Empty", 0, [](Engine&) {});
    engine.LoadScene(0);
    engine.ApplyPendingSceneLoad();
  }
  ~InputFixture() override { Log::SetEchoToStderr(true); }

  void Step(int frames = 1) { engine.StepFrames(frames); }
  // The frame number the next Step will run.
  std::uint64_t NextFrame() const { return engine.clock().frameCount + 1; }

  // Value-initialising the event zeroes the other fields, so it is not a repeat. Events go
  // straight to HandleEvent, without SDL's own queue.
  static SDL_Event KeyEvent(Uint32 type, SDL_Scancode code) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.scancode = code;
    return event;
  }
  // SDL counts y from the top of the window. A mouse event that SDL makes from a finger carries
  // SDL_TOUCH_MOUSEID in which.
  static SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.which = which;
    event.button.x = x;
    event.button.y = y;
    return event;
  }
  // SDL gives finger positions as fractions of the window, 0 to 1, with y growing downwards.
  static SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.touchId = 7;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
  }
  // The value is narrowed to SDL's 16-bit axis range, -32768 to 32767. The default pad id matches
  // the one in PadButton and in the unplug test, so they all speak of one device.
  static SDL_Event PadAxis(SDL_GameControllerAxis axis, int value, SDL_JoystickID pad = 3) {
    SDL_Event event{};
    event.type = SDL_CONTROLLERAXISMOTION;
    event.caxis.which = pad;
    event.caxis.axis = static_cast<Uint8>(axis);
    event.caxis.value = static_cast<Sint16>(value);
    return event;
  }
  static SDL_Event PadButton(Uint32 type, SDL_GameControllerButton button, SDL_JoystickID pad = 3) {
    SDL_Event event{};
    event.type = type;
    event.cbutton.which = pad;
    event.cbutton.button = static_cast<Uint8>(button);
    return event;
  }

  Engine engine;
  // Has to stay below engine: members are initialised in the order they are declared, and this one
  // needs a finished engine.
  InputSystem& input = InputSystem::Of(engine);
};

TEST_F(InputFixture, KeyDownOnlyOnItsFrameHeldUntilUp) {
  input.ScheduleKeyDown(2, KeyCode::LeftShift);
  input.ScheduleKeyUp(5, KeyCode::LeftShift);
  struct Expect {
    bool down, held, up;
  };
  // One row per frame. On the release frame held is already false and up is true, for that one
  // frame.
  const Expect frames[] = {
      {false, false, false},  // 1
      {true, true, false},    // 2
      {false, true, false},   // 3
      {false, true, false},   // 4
      {false, false, true},   // 5
      {false, false, false},  // 6
  };
  // Scheduled frame numbers start at 1, so row i describes frame i + 1.
  for (std::size_t i = 0; i < std::size(frames); ++i) {
    Step();
    SCOPED_TRACE("frame " + std::to_string(i + 1));
    EXPECT_EQ(Input::GetKeyDown(KeyCode::LeftShift), frames[i].down);
    EXPECT_EQ(Input::GetKey(KeyCode::LeftShift), frames[i].held);
    EXPECT_EQ(Input::GetKeyUp(KeyCode::LeftShift), frames[i].up);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
  }
}

// Both events arrive before a frame has run. The press is shown on the first frame and the release
// put off to the second; applied together they would cancel out and game code would see no press.
TEST_F(InputFixture, KeyPressedAndReleasedWithinOneFrameIsNotLost) {
  input.HandleEvent(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE));
  input.HandleEvent(KeyEvent(SDL_KEYUP, SDL_SCANCODE_ESCAPE));
  Step();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
  Step();
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
}

TEST_F(InputFixture, KeyboardEventsMapByPositionAndIgnoreRepeats) {
  input.HandleEvent(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_AC_BACK));  // Android's back key
  input.HandleEvent(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_W));
  Step();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::W));
  SDL_Event repeat = KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_W);
  // The system sends repeats while a key stays down. They must not count as new presses, yet the
  // key has to remain held.
  repeat.key.repeat = 1;
  input.HandleEvent(repeat);
  Step();
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::W));
  EXPECT_TRUE(Input::GetKey(KeyCode::W));
  EXPECT_TRUE(Input::anyKey());
}

// Reads the boost key the way the bike does: inside physics steps.
class ShiftProbe : public Component {
 public:
  int stepDowns = 0;
  int frameDowns = 0;

 protected:
  // Update and FixedUpdate count separately, because a physics step may come one or more frames
  // after the key went down.
  void FixedUpdate() override { stepDowns += Input::GetKeyDown(KeyCode::LeftShift) ? 1 : 0; }
  void Update() override { frameDowns += Input::GetKeyDown(KeyCode::LeftShift) ? 1 : 0; }
};

TEST_F(InputFixture, PhysicsStepsSeeEveryPressExactlyOnce) {
  // 60 frames and 50 steps a second: some frames run no step, some two.
  auto object = engine.CreateGameObject("Probe");
  auto probe = object->AddComponent<ShiftProbe>();
  Step();
  for (int press = 0; press < 12; ++press) {
    input.InjectKeyDown(KeyCode::LeftShift);
    Step();
    input.InjectKeyUp(KeyCode::LeftShift);
    // The pause of 1, 2 or 3 frames shifts the presses against the steps, so they land on
    // different points of the rhythm. A press on a frame without a step has to wait for the next
    // step, even if the key is up by then.
    Step(press % 3 + 1);
  }
  EXPECT_EQ(probe->frameDowns, 12);
  EXPECT_EQ(probe->stepDowns, 12);

  // Frames longer than a step run several steps: only the first one sees the press.
  input.InjectKeyDown(KeyCode::LeftShift);
  // One frame of 50 ms covers at least two steps of 20 ms, yet the count rises by one, from 12 to
  // 13.
  engine.Step(0.05);
  EXPECT_EQ(probe->stepDowns, 13);
}

TEST_F(InputFixture, ScriptedTouchGoesThroughItsPhases) {
  // The arguments are frame, finger, position and phase. Nothing is scheduled for frame 3, so the
  // touch has to turn Stationary there by itself.
  input.ScheduleTouch(1, 4, {100, 200}, TouchPhase::Began);
  input.ScheduleTouch(2, 4, {110, 200}, TouchPhase::Moved);
  input.ScheduleTouch(4, 4, {110, 200}, TouchPhase::Ended);
  const TouchPhase phases[] = {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Stationary, TouchPhase::Ended};
  for (TouchPhase phase : phases) {
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    Touch touch = Input::GetTouch(0);
    EXPECT_EQ(touch.phase, phase);
    // The scheduled finger 4 is reported as 0: ids are handed out from the lowest free one, not
    // taken from the source.
    EXPECT_EQ(touch.fingerId, 0);
  }
  EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(110, 200));
  // An Ended touch is still listed for its own frame and is gone on the next.
  Step();
  EXPECT_EQ(Input::touchCount(), 0);
}

// As with keys, one frame shows one phase of a tap. The Ended waits for the second frame, so code
// that looks for Began does not miss it.
TEST_F(InputFixture, TapWithinOneFrameShowsBeganThenEnded) {
  input.InjectTouch(0, {5, 5}, TouchPhase::Began);
  input.InjectTouch(0, {5, 5}, TouchPhase::Ended);
  Step();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  Step();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  Step();
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputFixture, MouseIsOneTouchWithBottomLeftOrigin) {
  input.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 50));
  input.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 300, 300, SDL_TOUCH_MOUSEID));  // a finger's echo
  Step();
  ASSERT_EQ(Input::touchCount(), 1);
  // The position is the middle of the pixel, with y turned to count from the bottom: 100 + 0.5,
  // and 720 - 50.5 = 669.5. The echoed click at (300, 300) adds no second touch.
  EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(100.5f, 720 - 50.5f));
  EXPECT_EQ(Input::mousePosition(), glm::vec2(100.5f, 720 - 50.5f));

  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.x = 120;
  motion.motion.y = 50;
  // The held left button marks this motion as a drag, so it moves the touch.
  motion.motion.state = SDL_BUTTON_LMASK;
  input.HandleEvent(motion);
  Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(20, 0));

  input.HandleEvent(MouseButton(SDL_MOUSEBUTTONUP, 120, 50));
  Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  Step();
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputFixture, FingersGetTheLowestFreeIds) {
  input.SetScreenSize(1000, 500);
  input.HandleEvent(Finger(SDL_FINGERDOWN, 1001, 0.25f, 0.0f));
  input.HandleEvent(Finger(SDL_FINGERDOWN, 1002, 0.5f, 1.0f));
  Step();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  // Fractions are scaled by the 1000 by 500 screen and y is flipped: 0.25 gives 250, and 0 at the
  // top gives 500.
  EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(250, 500));
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
  EXPECT_EQ(Input::GetTouch(1).position, glm::vec2(500, 0));

  input.HandleEvent(Finger(SDL_FINGERUP, 1001, 0.25f, 0.0f));
  // Two frames are needed: the first still reports the lifted finger as Ended, the second drops it
  // and frees id 0.
  Step(2);
  input.HandleEvent(Finger(SDL_FINGERDOWN, 1003, 0.1f, 0.1f));
  Step();
  ASSERT_EQ(Input::touchCount(), 2);
  // Index and id are different things. The remaining finger moves up to index 0 but keeps id 1,
  // while the new finger takes the free id 0 and is listed last.
  EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
}

TEST_F(InputFixture, FocusLossLiftsFingersAndKeys) {
  input.HandleEvent(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_UP));
  input.HandleEvent(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f));
  Step();
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  input.HandleEvent(focus);
  Step();
  EXPECT_FALSE(Input::GetKey(KeyCode::UpArrow));
  // Losing focus acts as a release, since the real key-up would go to another window and the key
  // would stay held.
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::UpArrow));
  ASSERT_EQ(Input::touchCount(), 1);
  // The lifted finger ends as Canceled rather than Ended, so game code can tell it from a
  // completed tap.
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
  Step();
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputFixture, TouchIndexOutOfRangeLogsAndGivesNoFinger) {
  Step();
  LogCapture log;
  // An id of -1 marks the empty touch returned for a bad index; indexes beyond the count and
  // negative ones are handled alike.
  EXPECT_EQ(Input::GetTouch(0).fingerId, -1);
  EXPECT_EQ(Input::GetTouch(-1).fingerId, -1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "out of range"));
}

// --- desktop bindings ---

struct BindingFixture : InputFixture {
  BindingFixture() {
    // The controls sit in the world; this projection stands in for the camera that shows them.
    input.SetControlProjector([](const GameObject& control) -> std::optional<glm::vec2> {
      glm::vec3 p = control.transform().position();
      return glm::vec2(p.x * 100.0f, p.y * 100.0f);
    });
    // The objects are found by name, so these names must match those of the bindings.
    const std::pair<const char*, float> controls[] = {
        {"ForwardInput", 10}, {"BackwardInput", 8}, {"LeftLean", 1}, {"RightLean", 3}};
    for (auto [name, x] : controls) {
      engine.CreateGameObject(name)->transform().SetPosition({x, 1, 0});
    }
  }
};

TEST_F(BindingFixture, HeldKeyPutsAVirtualTouchOnTheNamedControl) {
  struct Case {
    KeyCode key;
    glm::vec2 at;
  };
  const Case cases[] = {{KeyCode::UpArrow, {1000, 100}},
                        {KeyCode::W, {1000, 100}},
                        {KeyCode::S, {800, 100}},
                        {KeyCode::LeftArrow, {100, 100}},
                        {KeyCode::D, {300, 100}}};
  // The four frames show Began, Stationary, Ended and then nothing, so the next key starts without
  // touches left over.
  for (const Case& c : cases) {
    SCOPED_TRACE(KeyName(c.key));
    input.InjectKeyDown(c.key);
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).position, c.at);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    input.InjectKeyUp(c.key);
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Step();
    EXPECT_EQ(Input::touchCount(), 0) << "touches are cleared once the key is released";
  }
}

TEST_F(BindingFixture, TwoControlsHeldTogetherAreTwoTouches) {
  input.InjectKeyDown(KeyCode::UpArrow);
  input.InjectKeyDown(KeyCode::LeftArrow);
  Step();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_NE(Input::GetTouch(0).fingerId, Input::GetTouch(1).fingerId);
  // Up and W both held: still one touch on the control.
  input.InjectKeyDown(KeyCode::W);
  input.InjectKeyUp(KeyCode::LeftArrow);
  Step();
  input.InjectKeyUp(KeyCode::UpArrow);
  // Also gives the LeftArrow touch, whose key went up earlier, time to end and disappear.
  Step(2);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(1000, 100));
}

TEST_F(BindingFixture, NoControlInTheSceneNoTouch) {
  // An inactive control cannot be found, so there is no place for a touch. The key itself still
  // reads as held.
  engine.Find("ForwardInput")->SetActive(false);
  input.InjectKeyDown(KeyCode::UpArrow);
  Step();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_TRUE(Input::GetKey(KeyCode::UpArrow));
}

TEST_F(BindingFixture, BindingsComeFromSettings) {
  LogCapture log;
  // Called with a setting's name and the default text; returning the fallback leaves that binding
  // as it was.
  input.ApplyBindingSettings([](const std::string& key, const std::string& fallback) -> std::string {
    if (key == "input.ForwardInput") {
      // Spaces around names are dropped. The unknown Jump is logged and left out, while the names
      // beside it still take effect.
      return " Space , PadA, Jump ";
    }
    if (key == "input.LeftLean") {
      return "";  // unbound
    }
    return fallback;
  });
  EXPECT_TRUE(log.Contains(LogLevel::Error, "input binding input.ForwardInput: unknown input 'Jump'"));

  // UpArrow was replaced by the new list and LeftArrow's control has no inputs, so of these three
  // keys just DownArrow makes a touch.
  input.InjectKeyDown(KeyCode::UpArrow);
  input.InjectKeyDown(KeyCode::LeftArrow);
  input.InjectKeyDown(KeyCode::DownArrow);
  Step();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(800, 100));  // BackwardInput kept its default
  input.InjectKeyDown(KeyCode::Space);
  Step();
  ASSERT_EQ(Input::touchCount(), 2);
  // Touches are listed in the order they began, so the newer one for ForwardInput comes second.
  EXPECT_EQ(Input::GetTouch(1).position, glm::vec2(1000, 100));
}

TEST(InputSettings, ANewInputSystemTakesTheCurrentSettings) {
  // The current settings are shared by the process. The copy is put back at the end, so later
  // tests do not see the override.
  const Settings saved = Settings::Current();
  Settings changed = saved;
  ASSERT_TRUE(changed.Override("input.RightLean", "E, PadB"));
  Settings::SetCurrent(changed);
  {
    // Created after SetCurrent, because the bindings are taken from the settings when the input
    // system is made.
    Engine engine;
    const auto& bindings = InputSystem::Of(engine).bindings();
    auto right = std::find_if(bindings.begin(), bindings.end(), [](auto& b) { return b.control == "RightLean"; });
    ASSERT_NE(right, bindings.end());
    EXPECT_EQ(right->ToText(), "E, PadB");
    // A binding without an override keeps its default inputs.
    EXPECT_EQ(bindings.front().ToText(), "UpArrow, W, PadRightTrigger, PadDpadUp");
  }
  Settings::SetCurrent(saved);
}

TEST_F(BindingFixture, GamepadTriggerStickAndButtons) {
  // About 92% of the axis range, and the stick on the next line about 61% to the left; both are
  // far enough to count as pushed.
  input.HandleEvent(PadAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 30000));
  input.HandleEvent(PadAxis(SDL_CONTROLLER_AXIS_LEFTX, -20000));
  input.HandleEvent(PadButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_B));
  Step();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(1000, 100));
  EXPECT_EQ(Input::GetTouch(1).position, glm::vec2(100, 100));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape)) << "B is the back key";

  // Between the two thresholds the stick stays pushed; below 40% it lets go.
  input.HandleEvent(PadAxis(SDL_CONTROLLER_AXIS_LEFTX, -15000));
  input.HandleEvent(PadAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1000));
  input.HandleEvent(PadButton(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_B));
  Step(2);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(100, 100));
  EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
  // About 31%, below the release point. The second of the two frames is the one without the ended
  // touch.
  input.HandleEvent(PadAxis(SDL_CONTROLLER_AXIS_LEFTX, -10000));
  Step(2);
  EXPECT_EQ(Input::touchCount(), 0);
}

// The restart action: once per press, from R or pad Y, rebound by its setting; it holds no control.
TEST_F(BindingFixture, TheRestartActionFiresOnceAPressFromItsKeyOrPadButton) {
  // Steps the engine and writes one character per frame, R where the action fired and a dot where
  // it did not, so a whole run is compared as one string.
  const auto restartFrames = [this](int frames) {
    std::string seen;
    for (int i = 0; i < frames; ++i) {
      Step();
      seen += input.IsActionDown(ControlBinding::kRestart) ? 'R' : '.';
    }
    return seen;
  };
  input.HandleEvent(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_R));
  EXPECT_EQ(restartFrames(3), "R..") << "held down, it restarts once";
  EXPECT_EQ(Input::touchCount(), 0);
  input.HandleEvent(KeyEvent(SDL_KEYUP, SDL_SCANCODE_R));
  // The pad button follows after the key was released, so this is a new press and fires again.
  input.HandleEvent(PadButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_Y));
  EXPECT_EQ(restartFrames(2), "R.");
  EXPECT_FALSE(input.IsActionDown("jump")) << "an action nobody bound";

  LogCapture log;
  input.ApplyBindingSettings([](const std::string& key, const std::string& fallback) -> std::string {
    return key == "input.restart" ? "Backspace, Warp" : fallback;
  });
  EXPECT_TRUE(log.Contains(LogLevel::Error, "input binding input.restart: unknown input 'Warp'"));
  // The setting replaces the default inputs. The unknown name is logged and dropped, and the valid
  // one stays.
  ASSERT_EQ(input.actionBindings().size(), 1U);
  EXPECT_EQ(input.actionBindings()[0].ToText(), "Backspace");
  // Y has been down since the earlier check. It is released here so that pressing it again below
  // is a new press, which must still do nothing.
  input.HandleEvent(PadButton(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_Y));
  input.HandleEvent(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_BACKSPACE));
  EXPECT_EQ(restartFrames(1), "R");
  input.HandleEvent(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_R));
  input.HandleEvent(PadButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_Y));
  EXPECT_EQ(restartFrames(2), "..") << "the defaults were rebound away";
}

TEST_F(BindingFixture, UnpluggedGamepadLetsGo) {
  input.HandleEvent(PadAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767));
  Step();
  ASSERT_EQ(Input::touchCount(), 1);
  SDL_Event removed{};
  removed.type = SDL_CONTROLLERDEVICEREMOVED;
  removed.cdevice.which = 3;
  // No event brings the trigger back to zero, so the removal itself has to release what the pad
  // held. The id is the one PadAxis uses by default.
  input.HandleEvent(removed);
  Step(2);
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_FALSE(input.IsPadInputHeld(PadInput::RightTrigger));
}

// The controls seen through real cameras, as in the race scene: the touch lands where a ray from
// the controls camera hits the control again.
struct CameraBindingFixture : InputFixture {
  static constexpr int kControlsLayer = 5;
  CameraBindingFixture() {
    auto cameraObject = engine.CreateGameObject("UICamera");
    cameraObject->transform().SetPosition({0, 0, -10});
    controlsCamera = cameraObject->AddComponent<Camera>();
    controlsCamera->orthographic = true;
    controlsCamera->orthographicSize = 5;
    controlsCamera->depth = 1;
    // The two masks complement each other: the controls camera sees this one layer and the world
    // camera everything else, so the control shows in just one of them.
    controlsCamera->cullingMask = LayerBit(kControlsLayer);
    auto worldObject = engine.CreateGameObject("World camera");
    worldObject->transform().SetPosition({100, 0, -10});
    worldCamera = worldObject->AddComponent<Camera>();
    worldCamera->cullingMask = ~LayerBit(kControlsLayer);
    control = engine.CreateGameObject("ForwardInput");
    control->SetLayer(kControlsLayer);
    // Right of and below the middle of the controls camera, which stands at the origin in x and y.
    // With y counted from the bottom, the touch lies beyond 640 in x and under 360 in y.
    control->transform().SetPosition({6, -3, 0});
  }
  Ref<Camera> controlsCamera;
  Ref<Camera> worldCamera;
  Ref<GameObject> control;
};

TEST_F(CameraBindingFixture, VirtualTouchRaysBackOntoTheControl) {
  input.InjectKeyDown(KeyCode::W);
  Step();
  ASSERT_EQ(Input::touchCount(), 1);
  glm::vec2 at = Input::GetTouch(0).position;
  EXPECT_EQ(at, glm::vec2(controlsCamera->WorldToScreenPoint(control->transform().position())));
  EXPECT_GT(at.x, 640.0f);
  EXPECT_LT(at.y, 360.0f);
  // The opposite direction of the projection, as touch controls use it: from the screen point back
  // into the world.
  Ray ray = controlsCamera->ScreenPointToRay(at);
  glm::vec3 toControl = control->transform().position() - ray.origin;
  // Taking away the part of toControl that runs along the ray leaves the distance to the side of
  // it. Near zero means the ray passes through the control. This needs a ray direction of length
  // 1.
  glm::vec3 offLine = toControl - ray.direction * glm::dot(toControl, ray.direction);
  EXPECT_LT(glm::length(offLine), 1e-3f);
}

TEST_F(CameraBindingFixture, NoCameraShowsTheControlNoTouch) {
  // Four ways for a control to exist without being seen. The key must then make no touch at all,
  // rather than one at a meaningless place.
  const std::pair<const char*, std::function<void(CameraBindingFixture&)>> cases[] = {
      {"camera disabled", [](CameraBindingFixture& f) { f.controlsCamera->SetEnabled(false); }},
      {"layer not seen",
       [](CameraBindingFixture& f) {
         f.control->SetLayer(0);
         // Layer 0 is in the world camera's mask, so that camera is switched off to leave the
         // control's new layer without a viewer.
         f.worldCamera->SetEnabled(false);
       }},
      {"behind the camera",
       [](CameraBindingFixture& f) {
         // The camera stands at z = -10 and sees the control at z = 0, so z = -20 lies behind it.
         f.control->transform().SetPosition({0, 0, -20});
       }},
      {"outside the view",
       [](CameraBindingFixture& f) {
         f.control->transform().SetPosition({30, 0, 0});
       }},
  };
  for (const auto& [name, change] : cases) {
    SCOPED_TRACE(name);
    change(*this);
    input.InjectKeyDown(KeyCode::UpArrow);
    Step();
    EXPECT_EQ(Input::touchCount(), 0);
    input.InjectKeyUp(KeyCode::UpArrow);
    Step();
    // Undoes every change a case can make, not just the last one, so the cases stay independent of
    // their order.
    controlsCamera->SetEnabled(true);
    worldCamera->SetEnabled(true);
    control->SetLayer(kControlsLayer);
    control->transform().SetPosition({6, -3, 0});
  }
}

// --- scripts ---

TEST_F(InputFixture, ScriptSchedulesKeysAndTouches) {
  std::string error;
  // A line holds a frame number, an action and its arguments. Text after # and empty lines are
  // skipped. key-press needs no separate key-up: without a hold it is down on frame 2 and released
  // on frame 3.
  ASSERT_TRUE(
      input.LoadScript("# boost, then a tap\n"
                       "2 key-press LeftShift\n"
                       "3 touch-down 0 10 20   # finger\n"
                       "\n"
                       "4 touch-up 0\n",
                       error))
      << error;
  // Each Step runs one frame of the script, starting with frame 1, where nothing is scheduled.
  Step();
  EXPECT_FALSE(Input::GetKey(KeyCode::LeftShift));
  Step();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::LeftShift));
  Step();
  EXPECT_FALSE(Input::GetKey(KeyCode::LeftShift));
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(10, 20));
  Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(InputFixture, BadScriptNamesTheLineAndSchedulesNothing) {
  const std::pair<const char*, const char*> cases[] = {
      {"1 key-down Up\nx key-down Up\n", "line 2: bad frame number 'x'"},
      {"1 key-down Hyper\n", "line 1: unknown key 'Hyper'"},
      {"1 key-down\n", "line 1: key-down takes a key name"},
      {"1 key-press Up 0\n", "line 1: bad hold '0'"},
      {"1 touch-down 0 10\n", "line 1: touch-down takes an id, x and y"},
      {"1 touch-move 0 10 1e\n", "line 1: bad position"},
      {"1 jump\n", "line 1: unknown action 'jump'"},
      {"-1 key-down Up\n", "line 1: bad frame number '-1'"},
  };
  for (auto [script, message] : cases) {
    SCOPED_TRACE(script);
    std::string error;
    EXPECT_FALSE(input.LoadScript(script, error));
    EXPECT_NE(error.find(message), std::string::npos) << error;
  }
  // Runs past frame 1, the frame the valid line asked for, so a key scheduled from a refused
  // script would show up as held.
  Step(3);
  EXPECT_FALSE(Input::anyKey());
}

}  // namespace
