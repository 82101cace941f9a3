/*
 * Checks which object gets a press, who hears its release and when a button clicks or becomes the
 * selection. Touches are injected in screen pixels, the engine steps, and probes on the objects
 * write the events they receive into one list while button listeners write to another. The tests
 * go from overlapping panels over labels, disabled buttons and groups to several fingers, other
 * screen sizes, and objects with colliders seen by cameras below the UI.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/Text.h"

namespace {
using namespace platform;

// Records the pointer events its object receives.
class PointerProbe : public Component {
 public:
  // Has to point at a list before the first press, as the handlers use it unchecked.
  std::vector<std::string>* log = nullptr;
  // Writes two names: the object that hears the event, then the one the event reports as pressed.
  void OnPointerDown(const PointerEvent& e) override { log->push_back("down " + name() + " " + e.pressed->name()); }
  void OnPointerUp(const PointerEvent& e) override { log->push_back("up " + name() + " " + e.pressed->name()); }
};

class PointerRouting : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.RegisterScene("Test", 0, [](Engine&) {});
    engine.LoadScene(0);
    // The load is carried out before the canvas is made, so the canvas is created in the loaded
    // scene.
    engine.ApplyPendingSceneLoad();
    EventSystem::Of(engine);
    canvas = engine.CreateGameObject("Canvas");
    canvas->AddComponent<Canvas>();
  }
  // A panel of the given size whose centre sits at canvas point `at` (origin at the centre).
  Ref<GameObject> Panel(const std::string& name, glm::vec2 at, glm::vec2 size, GameObject* parent = nullptr) {
    // Without a parent the panel goes straight under the canvas, where a later panel is drawn over
    // an earlier one.
    auto object = engine.CreateGameObject(name, parent != nullptr ? parent : canvas.Get());
    auto image = object->AddComponent<Image>();
    image->size = size;
    image->SetAnchoredPosition(at);
    object->AddComponent<PointerProbe>()->log = &events;
    return object;
  }
  Ref<Button> ButtonAt(const std::string& name, glm::vec2 at) {
    // The button covers 100 to each side and 40 up and down from its centre; the points in the
    // tests rely on that.
    auto object = Panel(name, at, {200, 80});
    auto button = object->AddComponent<Button>();
    button->AddListener([this, name] { clicks.push_back(name); });
    return button;
  }
  // Canvas point to screen pixels at 1280x720 (origin bottom-left).
  static glm::vec2 Screen(glm::vec2 canvasPoint) { return canvasPoint + glm::vec2(640, 360); }
  void Press(glm::vec2 at, int id = 0) {
    InputSystem::Of(engine).InjectTouch(id, Screen(at), TouchPhase::Began);
    engine.StepFrames(1);
  }
  // Drags the finger to `at`, then lifts it there.
  void Release(glm::vec2 at, int id = 0) {
    // The move gets a frame of its own before the lift, so the finger is known to be at the new
    // place when it ends.
    InputSystem::Of(engine).InjectTouch(id, Screen(at), TouchPhase::Moved);
    engine.StepFrames(1);
    InputSystem::Of(engine).InjectTouch(id, Screen(at), TouchPhase::Ended);
    engine.StepFrames(2);
  }
  GameObject* Selected() { return EventSystem::current()->currentSelectedGameObject(); }

  Engine engine;
  Ref<GameObject> canvas;
  std::vector<std::string> events;
  std::vector<std::string> clicks;
};

TEST_F(PointerRouting, PressGoesToTheTopMostObjectAndItsReleaseFollowsIt) {
  Panel("Back", {0, 0}, {400, 400});
  Panel("Front", {100, 0}, {200, 200});  // later sibling: drawn over Back
  // Both panels cover this point, as Front spans x from 0 to 200 inside Back's -200 to 200. The
  // later points at x = -150 lie in Back alone.
  Press({120, 0});
  Release({-150, 150});  // released over Back only: still Front's release
  Press({-150, 0});
  Release({-150, 0});
  Press({500, 300});  // nothing there
  Release({500, 300});
  EXPECT_EQ(events, (std::vector<std::string>{"down Front Front", "up Front Front", "down Back Back", "up Back Back"}));
}

TEST_F(PointerRouting, InactiveAndNonTargetElementsLetPressesThrough) {
  Panel("Back", {0, 0}, {400, 400});
  auto hidden = Panel("Hidden", {0, 0}, {200, 200});
  hidden->SetActive(false);
  auto label = engine.CreateGameObject("Label", canvas.Get());
  label->AddComponent<Text>()->text = "over everything";  // labels take no presses
  // Hidden lies over this point too and would win as the later sibling if it were active.
  Press({0, 0});
  Release({0, 0});
  EXPECT_EQ(events, (std::vector<std::string>{"down Back Back", "up Back Back"}));
}

TEST_F(PointerRouting, ButtonClicksOnReleaseOverItAndBecomesTheSelection) {
  ButtonAt("Play", {0, 0});
  ButtonAt("Shop", {0, -200});
  Press({0, 0});
  EXPECT_EQ(Selected()->name(), "Play");
  EXPECT_TRUE(clicks.empty()) << "a click waits for the release";
  // Still inside the 200 by 80 button, so a small slip of the finger does not lose the click.
  Release({10, 5});
  EXPECT_EQ(clicks, std::vector<std::string>{"Play"});

  Press({0, -200});
  EXPECT_EQ(Selected()->name(), "Shop");
  Release({400, 300});  // dragged off: no click
  EXPECT_EQ(clicks, std::vector<std::string>{"Play"});
  // Only the click is lost by dragging off; the selection was made on the press and stays.
  EXPECT_EQ(Selected()->name(), "Shop");

  Press({500, 300});  // empty space clears the selection
  Release({500, 300});
  EXPECT_EQ(Selected(), nullptr);
}

TEST_F(PointerRouting, PressOnAButtonsLabelPressesTheButton) {
  auto play = ButtonAt("Play", {0, 0});
  auto label = engine.CreateGameObject("Caption", &play->gameObject());
  auto text = label->AddComponent<Text>();
  // Makes the text take presses, and stretching it covers the button, so the hit lands on the
  // caption. The caption has no handler, so the press must go up to the parent, which is then also
  // the object reported as pressed.
  text->raycastTarget = true;
  text->text = "PLAY";
  text->Stretch();
  Press({0, 0});
  Release({0, 0});
  EXPECT_EQ(clicks, std::vector<std::string>{"Play"});
  EXPECT_EQ(events.front(), "down Play Play");
}

TEST_F(PointerRouting, NonInteractableButtonNeitherClicksNorSelects) {
  auto locked = ButtonAt("Locked", {0, 0});
  locked->interactable = false;
  Press({0, 0});
  // The selection is made on the press, so it is checked before the finger lifts.
  EXPECT_EQ(Selected(), nullptr);
  Release({0, 0});
  EXPECT_TRUE(clicks.empty());
  // The object still hears the press (press feedback components rely on it).
  EXPECT_EQ(events, (std::vector<std::string>{"down Locked Locked", "up Locked Locked"}));

  locked->interactable = true;
  Press({0, 0});
  Release({0, 0});
  EXPECT_EQ(clicks, std::vector<std::string>{"Locked"});
}

TEST_F(PointerRouting, CanvasGroupsSwitchOffButtonsOrLetPressesThrough) {
  auto behind = ButtonAt("Behind", {0, 0});
  auto panel = engine.CreateGameObject("Panel", canvas.Get());
  auto group = panel->AddComponent<CanvasGroup>();
  auto front = engine.CreateGameObject("Front", panel.Get());
  front->AddComponent<Image>()->size = {300, 300};
  auto frontButton = front->AddComponent<Button>();
  frontButton->AddListener([this] { clicks.push_back("Front"); });

  // Front lies over Behind in the same spot. Switching the group off stops the click but the image
  // still takes the press.
  group->interactable = false;
  Press({0, 0});
  Release({0, 0});
  EXPECT_TRUE(clicks.empty()) << "the panel covers Behind but its button is off";

  // The group stays non-interactable; letting rays through is what opens the way to Behind.
  group->blocksRaycasts = false;
  Press({0, 0});
  Release({0, 0});
  EXPECT_EQ(clicks, std::vector<std::string>{"Behind"});
}

TEST_F(PointerRouting, TwoFingersPressTwoButtonsAtOnce) {
  ButtonAt("Left", {-300, 0});
  ButtonAt("Right", {300, 0});
  InputSystem& input = InputSystem::Of(engine);
  input.InjectTouch(1, Screen({-300, 0}), TouchPhase::Began);
  input.InjectTouch(2, Screen({300, 0}), TouchPhase::Began);
  engine.StepFrames(1);
  // The finger that came second lifts first. Each release has to find the button of its own
  // finger, which gives Right before Left.
  input.InjectTouch(2, Screen({300, 0}), TouchPhase::Ended);
  engine.StepFrames(2);
  input.InjectTouch(1, Screen({-300, 0}), TouchPhase::Ended);
  engine.StepFrames(2);
  EXPECT_EQ(clicks, (std::vector<std::string>{"Right", "Left"}));
}

TEST_F(PointerRouting, AWiderScreenShowsMoreAtTheSidesAtTheSameScale) {
  ASSERT_TRUE(RenderSystem::Of(engine).OpenHeadless(1440, 720));  // 2:1
  auto edge = Panel("Edge", {-50, 0}, {100, 100});
  // Anchored to the middle of the right edge, so the panel moves with the width: its centre is at
  // 1440 - 50 = 1390 and half the height, 360.
  edge->GetComponent<Image>()->SetAnchor({1.0f, 0.5f});
  Ref<Canvas> c = canvas->GetComponent<Canvas>();
  EXPECT_FLOAT_EQ(c->scaleFactor(), 1.0f);
  EXPECT_FLOAT_EQ(c->canvasSize().x, 1440.0f);
  InputSystem::Of(engine).InjectTouch(0, {1390, 360}, TouchPhase::Began);
  engine.StepFrames(1);
  EXPECT_EQ(events, std::vector<std::string>{"down Edge Edge"});
  // On a 1920x1080 screen everything scales by 1.5.
  ASSERT_TRUE(RenderSystem::Of(engine).ResizeHeadless(1920, 1080));
  EXPECT_FLOAT_EQ(c->scaleFactor(), 1.5f);
  EXPECT_EQ(EventSystem::Of(engine).ObjectUnder({1920 - 75, 540}), edge.Get());
}

TEST_F(PointerRouting, BelowTheUiPressesReachColliderObjectsSeenByACamera) {
  // The race's on-screen controls: their own orthographic camera above the world camera.
  auto worldCameraObject = engine.CreateGameObject("MainCamera");
  worldCameraObject->transform().SetPosition({0, 0, -10});
  auto worldCamera = worldCameraObject->AddComponent<Camera>();
  // The two masks split the layers: this camera leaves out layer 8 and the controls camera sees
  // nothing else, so a press found through one camera cannot hit the other's objects.
  worldCamera->cullingMask = ~LayerBit(8);
  auto controlsObject = engine.CreateGameObject("UICamera");
  controlsObject->transform().SetPosition({100, 0, -10});
  auto controls = controlsObject->AddComponent<Camera>();
  controls->orthographic = true;
  controls->depth = 1;
  controls->clearFlags = CameraClearFlags::Depth;
  controls->cullingMask = LayerBit(8);
  auto control = [&](const std::string& name, glm::vec3 at, int layer) {
    auto object = engine.CreateGameObject(name);
    object->SetLayer(layer);
    object->transform().SetPosition(at);
    // The box has no depth, so flat colliders must be hit as well.
    object->AddComponent<BoxCollider>()->size = {1.5f, 1.5f, 0.0f};
    object->AddComponent<PointerProbe>()->log = &events;
    return object;
  };
  auto forward = control("ForwardInput", {106, -3, 0}, 8);
  control("BackwardInput", {94, -3, 0}, 8);
  auto crate = control("Crate", {0, 0, 0}, 0);  // in the world, under the controls
  // Projects through the camera that shows the object and drops the depth, which gives the pixel
  // to touch.
  auto screenOf = [](Camera& camera, GameObject& object) {
    return glm::vec2(camera.WorldToScreenPoint(object.transform().position()));
  };

  InputSystem& input = InputSystem::Of(engine);
  input.InjectTouch(1, screenOf(*controls, *forward), TouchPhase::Began);
  // The crate is not on the controls camera's layer, so this press has to fall through to the
  // world camera below.
  input.InjectTouch(2, screenOf(*worldCamera, *crate), TouchPhase::Began);
  engine.StepFrames(1);
  // Only the first finger lifts; the second stays down, so the crate gets no up event.
  input.InjectTouch(1, screenOf(*controls, *forward), TouchPhase::Ended);
  engine.StepFrames(2);
  EXPECT_EQ(events, (std::vector<std::string>{"down ForwardInput ForwardInput", "down Crate Crate",
                                              "up ForwardInput ForwardInput"}));

  // A UI panel over the control takes the press instead.
  events.clear();
  glm::vec2 at = screenOf(*controls, *forward);
  // Taking off half the screen size turns the pixel back into a canvas point, the reverse of
  // Screen().
  Panel("Pause", at - glm::vec2(640, 360), {200, 200});
  input.InjectTouch(3, at, TouchPhase::Began);
  engine.StepFrames(1);
  EXPECT_EQ(events, std::vector<std::string>{"down Pause Pause"});
  // With the controls camera off, its layer takes no presses.
  controls->SetEnabled(false);
  EXPECT_EQ(EventSystem::Of(engine).ObjectUnder(at + glm::vec2(0, 200)), nullptr);
}

}  // namespace
