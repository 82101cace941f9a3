/*
 * Drives a page of buttons by injected keys, pad events and touches, and checks which button holds
 * the focus and what gets clicked. The fixture builds a canvas with one navigator over five
 * buttons; input goes into the InputSystem, takes effect when the engine steps, and comes out as
 * focus changes, as pointer events in one list and as clicks in another. A key or button press
 * therefore needs a frame while it is down and another after it comes up. Further pages are added
 * in some tests to see which navigator gets the keys.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/FocusRing.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvent.h"

namespace {
using namespace platform;

class DownProbe : public Component {
 public:
  // Must be set before the first press, since the handlers use it without a check; ButtonAt does
  // so as it adds the component.
  std::vector<std::string>* log = nullptr;
  void OnPointerDown(const PointerEvent&) override { log->push_back("down " + gameObject().name()); }
  void OnPointerUp(const PointerEvent&) override { log->push_back("up " + gameObject().name()); }
};

// A page of buttons laid out as
//         Top
//   Left  Mid  Right
//         Low
// under a navigator on the canvas.
class FocusFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.RegisterScene("Test", 0, [](Engine&) {});
    engine.LoadScene(0);
    // The scene load is applied before the first object is made, so the page is built in the scene
    // just loaded.
    engine.ApplyPendingSceneLoad();
    // Called for its effect alone; the tests reach the event system later through
    // EventSystem::current().
    EventSystem::Of(engine);
    canvas = engine.CreateGameObject("Canvas");
    canvas->AddComponent<Canvas>();
    page = engine.CreateGameObject("Page", canvas.Get());
    navigator = page->AddComponent<FocusNavigator>();
    // The order matters twice: Mid comes first in the hierarchy and so gets the first focus, and
    // the tests pick buttons by index (0 Mid, 1 Top, 2 Left, 3 Right, 4 Low). Low stands 40 to the
    // right, so moving up and down has to work without exact alignment.
    for (auto [name, at] : std::vector<std::pair<std::string, glm::vec2>>{
             {"Mid", {0, 0}}, {"Top", {0, 200}}, {"Left", {-300, 0}}, {"Right", {300, 0}}, {"Low", {40, -200}}}) {
      buttons.push_back(ButtonAt(page.Get(), name, at));
    }
  }
  // The new button is not added to the buttons list, so further pages can use this without
  // shifting the indices. The probe and the listener record separately: a press shows in events
  // even when no click follows.
  Ref<Button> ButtonAt(GameObject* parent, const std::string& name, glm::vec2 at) {
    auto object = engine.CreateGameObject(name, parent);
    auto image = object->AddComponent<Image>();
    image->size = {200, 96};
    image->SetAnchoredPosition(at);
    object->AddComponent<DownProbe>()->log = &events;
    auto button = object->AddComponent<Button>();
    button->AddListener([this, name] { clicks.push_back(name); });
    return button;
  }
  // Steps between down and up so that the press and the release are seen in different frames; the
  // click belongs to the release.
  void Key(KeyCode key) {
    InputSystem::Of(engine).InjectKeyDown(key);
    engine.StepFrames(1);
    InputSystem::Of(engine).InjectKeyUp(key);
    engine.StepFrames(1);
  }
  static SDL_Event PadButton(Uint32 type, SDL_GameControllerButton button) {
    SDL_Event event{};
    event.type = type;
    event.cbutton.which = 1;
    event.cbutton.button = static_cast<Uint8>(button);
    return event;
  }
  // Goes in as raw SDL events, unlike Key, so the handling of controller events is covered as
  // well.
  void Pad(SDL_GameControllerButton button) {
    InputSystem::Of(engine).HandleEvent(PadButton(SDL_CONTROLLERBUTTONDOWN, button));
    engine.StepFrames(1);
    InputSystem::Of(engine).HandleEvent(PadButton(SDL_CONTROLLERBUTTONUP, button));
    engine.StepFrames(1);
  }
  // Gives a word for the empty focus, so that a failed check prints a name instead of following a
  // null pointer.
  std::string Focused() const {
    Button* button = navigator->focused();
    return button != nullptr ? button->gameObject().name() : "none";
  }

  Engine engine;
  Ref<GameObject> canvas;
  Ref<GameObject> page;
  Ref<FocusNavigator> navigator;
  std::vector<Ref<Button>> buttons;
  std::vector<std::string> events;
  std::vector<std::string> clicks;
};

TEST_F(FocusFixture, ArrowsAndPadMoveTheFocusByScreenPosition) {
  // The focus is only chosen once a frame has run.
  engine.StepFrames(1);
  EXPECT_EQ(Focused(), "Mid") << "the first button in hierarchy order";
  struct Move {
    KeyCode key;
    std::string expected;
  };
  // Up from Low goes to Mid straight above, not to Top further along the same line.
  const std::vector<Move> moves = {{KeyCode::RightArrow, "Right"},
                                   {KeyCode::RightArrow, "Right"},
                                   {KeyCode::LeftArrow, "Mid"},
                                   {KeyCode::A, "Left"},
                                   {KeyCode::D, "Mid"},
                                   {KeyCode::DownArrow, "Low"},
                                   {KeyCode::UpArrow, "Mid"},
                                   {KeyCode::W, "Top"},
                                   {KeyCode::UpArrow, "Top"}};
  // The rows build on each other, each starting where the last one ended. The second Right and the
  // last Up have no button further on and must leave the focus where it is.
  for (const Move& move : moves) {
    Key(move.key);
    EXPECT_EQ(Focused(), move.expected) << KeyName(move.key);
  }
  Pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  EXPECT_EQ(Focused(), "Mid");
  Pad(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
  EXPECT_EQ(Focused(), "Left");
  EXPECT_TRUE(clicks.empty());
}

TEST_F(FocusFixture, EnterSpaceAndPadAPressThroughThePointerPath) {
  // Set before the first frame, because that frame picks the starting focus; otherwise it would be
  // Mid.
  navigator->firstSelected = buttons[3];  // Right
  engine.StepFrames(1);
  EXPECT_EQ(Focused(), "Right");

  InputSystem::Of(engine).InjectKeyDown(KeyCode::Return);
  // Two frames with the key held must still give a single down event.
  engine.StepFrames(2);
  EXPECT_TRUE(buttons[3]->isPressed()) << "held: the pressed look, no click yet";
  EXPECT_TRUE(clicks.empty());
  EXPECT_EQ(events, std::vector<std::string>{"down Right"});
  EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(), &buttons[3]->gameObject());
  InputSystem::Of(engine).InjectKeyUp(KeyCode::Return);
  engine.StepFrames(1);
  EXPECT_FALSE(buttons[3]->isPressed());
  EXPECT_EQ(clicks, std::vector<std::string>{"Right"});
  EXPECT_EQ(events, (std::vector<std::string>{"down Right", "up Right"}));

  Key(KeyCode::Space);
  Pad(SDL_CONTROLLER_BUTTON_A);
  EXPECT_EQ(clicks, (std::vector<std::string>{"Right", "Right", "Right"}));
  EXPECT_EQ(Input::touchCount(), 0) << "a key press is no touch the game would read";
}

TEST_F(FocusFixture, ButtonsThatCannotBePressedAreSkippedAndTheFocusMovesOn) {
  // With Mid out, the next in hierarchy order is Top.
  buttons[0]->interactable = false;  // Mid
  engine.StepFrames(1);
  EXPECT_EQ(Focused(), "Top");
  Key(KeyCode::DownArrow);
  EXPECT_EQ(Focused(), "Low") << "past the button that cannot be pressed";
  // The focused button itself goes away. Mid is still not interactable, so the focus comes to Top.
  buttons[4]->gameObject().SetActive(false);
  engine.StepFrames(1);
  EXPECT_EQ(Focused(), "Top");
  Key(KeyCode::Return);
  EXPECT_EQ(clicks, std::vector<std::string>{"Top"});

  // A press whose button goes away before the key comes up clicks nothing.
  InputSystem::Of(engine).InjectKeyDown(KeyCode::Return);
  engine.StepFrames(2);
  // Top takes the press and is switched off while the key is still held, so the list must keep
  // just the earlier click.
  buttons[1]->interactable = false;
  InputSystem::Of(engine).InjectKeyUp(KeyCode::Return);
  engine.StepFrames(2);
  EXPECT_EQ(clicks, std::vector<std::string>{"Top"});
}

TEST_F(FocusFixture, BackGoesToThePageHandlerFromEscapeAndPadB) {
  int backs = 0;
  navigator->onBack = [&] { ++backs; };
  engine.StepFrames(1);
  Key(KeyCode::Escape);
  EXPECT_EQ(backs, 1);
  Pad(SDL_CONTROLLER_BUTTON_B);
  EXPECT_EQ(backs, 2);
  EXPECT_TRUE(clicks.empty());
}

TEST_F(FocusFixture, APageOpenedOverAnotherTakesTheKeysAndGivesThemBack) {
  engine.StepFrames(1);
  auto popup = engine.CreateGameObject("Popup", canvas.Get());
  auto popupNavigator = popup->AddComponent<FocusNavigator>();
  int popupBacks = 0;
  // The handler hides its own page while the key is being handled, which is what hands the keys
  // back to the page below.
  popupNavigator->onBack = [&] {
    popup->SetActive(false);
    ++popupBacks;
  };
  ButtonAt(popup.Get(), "Ok", {0, -300});
  engine.StepFrames(1);
  EXPECT_EQ(FocusNavigator::Active(engine), popupNavigator.Get());

  Key(KeyCode::Return);
  EXPECT_EQ(clicks, std::vector<std::string>{"Ok"});
  Key(KeyCode::RightArrow);
  // Focused() asks the first page's navigator. It kept its place under the popup, and goes on from
  // Mid once the popup is closed.
  EXPECT_EQ(Focused(), "Mid") << "the page below did not move";
  Key(KeyCode::Escape);
  EXPECT_EQ(popupBacks, 1);
  EXPECT_EQ(FocusNavigator::Active(engine), navigator.Get());
  Key(KeyCode::RightArrow);
  EXPECT_EQ(Focused(), "Right");
}

TEST_F(FocusFixture, ThePageDrawnOnTopTakesTheKeysWhenItOpenedFirst) {
  // A card built over the page, opened before the page's own navigator is enabled.
  auto card = engine.CreateGameObject("Card", canvas.Get());
  card->AddComponent<FocusNavigator>();
  ButtonAt(card.Get(), "Continue", {0, -300});
  engine.StepFrames(1);
  // Switching the page off and on makes its navigator the latest one enabled, so going by enable
  // order alone would pick the wrong page. The card is the later sibling and is drawn above.
  page->SetActive(false);
  page->SetActive(true);  // enabled last, drawn below
  engine.StepFrames(1);
  Key(KeyCode::Return);
  EXPECT_EQ(clicks, std::vector<std::string>{"Continue"});

  // An overlay canvas of a higher sorting order is on top of both.
  auto upper = engine.CreateGameObject("Upper");
  upper->AddComponent<Canvas>()->sortingOrder = 5;
  upper->AddComponent<FocusNavigator>();
  ButtonAt(upper.Get(), "Ok", {0, 300});
  engine.StepFrames(1);
  Key(KeyCode::Return);
  EXPECT_EQ(clicks, (std::vector<std::string>{"Continue", "Ok"}));
}

TEST_F(FocusFixture, TheRingShowsFromTheFirstKeyUntilAPointerPress) {
  engine.StepFrames(1);
  EXPECT_FALSE(navigator->isRingShown()) << "no ring for a finger that has not used a key";
  Key(KeyCode::RightArrow);
  ASSERT_TRUE(navigator->isRingShown());
  Ref<FocusRing> ring = buttons[3]->gameObject().GetComponentInChildren<FocusRing>();
  ASSERT_TRUE(ring);
  // Brings the layout up to date before the rectangle is read. The padding is 8 on each side: 200
  // + 16 by 96 + 16.
  canvas->GetComponent<Canvas>()->UpdateLayout();
  EXPECT_EQ(ring->rectSize(), glm::vec2(216, 112)) << "the button's rectangle and the padding";

  // A finger on Top: the focus goes there and the ring goes away.
  InputSystem& input = InputSystem::Of(engine);
  // Top's centre at canvas (0, 200) is pixel (640, 560), counted from the bottom left of a
  // 1280x720 screen.
  input.InjectTouch(0, glm::vec2(640, 560), TouchPhase::Began);
  engine.StepFrames(1);
  input.InjectTouch(0, glm::vec2(640, 560), TouchPhase::Ended);
  engine.StepFrames(2);
  EXPECT_EQ(clicks, std::vector<std::string>{"Top"});
  EXPECT_EQ(Focused(), "Top");
  EXPECT_FALSE(navigator->isRingShown());
  EXPECT_FALSE(ring->gameObject().activeInHierarchy());

  navigator->showRingAtStart = true;
  // The page is enabled anew so that the start setting gets applied; no key is pressed before the
  // check.
  page->SetActive(false);
  page->SetActive(true);
  engine.StepFrames(1);
  EXPECT_TRUE(navigator->isRingShown());
}

TEST_F(FocusFixture, WorksWhileGameTimeStands) {
  // Frames go on while game time stands still, so moving and pressing must not wait for scaled
  // time.
  engine.clock().timeScale = 0.0;
  engine.StepFrames(1);
  Key(KeyCode::DownArrow);
  Key(KeyCode::Return);
  EXPECT_EQ(clicks, std::vector<std::string>{"Low"});
}

}  // namespace
