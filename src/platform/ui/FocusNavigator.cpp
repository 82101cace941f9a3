/*
 * Moves a focus between buttons by keys and pad, and turns key presses into EventSystem pointer
 * presses. Each Update samples the pad, follows device and selection changes, and then, if Active
 * picks this navigator, handles directions, the press and the back key before placing the ring.
 * Which navigator has the keys is not stored: Active works it out again on each call from draw
 * order and enable order. The focus is held in current but read through focused(), which hides a
 * button that can no longer take it.
 */
#include "platform/ui/FocusNavigator.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/FocusRing.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIElement.h"

namespace platform {
namespace {

// Only the order matters: the navigator enabled last takes the keys.
std::uint64_t enableCounter = 0;

// The focus works on the target graphic's rectangle and falls back on an element of the button's
// own object. A button with neither gives nullptr, and IsFocusable rejects it.
UIElement* ElementOf(const Button& button) {
  Ref<UIElement> element = button.targetGraphic ? button.targetGraphic : button.gameObject().GetComponent<UIElement>();
  return element ? element.Get() : nullptr;
}

Canvas* CanvasOf(const GameObject& object) {
  Ref<Canvas> canvas = object.GetComponentInParent<Canvas>();
  return canvas ? canvas.Get() : nullptr;
}

// The centre of the button's rectangle in screen pixels, with the layout brought up to date.
std::optional<glm::vec2> ScreenCentre(const Button& button) {
  UIElement* element = ElementOf(button);
  Canvas* canvas = element != nullptr ? CanvasOf(element->gameObject()) : nullptr;
  if (canvas == nullptr) {
    return std::nullopt;
  }
  // rectMin, rectSize and canvasMatrix hold the last layout pass's results, so without this a page
  // just opened or moved would give old positions.
  canvas->UpdateLayout();
  glm::vec2 local = element->rectMin() + element->rectSize() * 0.5f;
  glm::vec4 onCanvas = element->canvasMatrix() * glm::vec4(local, 0.0f, 1.0f);
  return canvas->CanvasToScreen(glm::vec2(onCanvas));
}

struct Direction {
  KeyCode keys[2];
  PadInput pads[2];
  // Must have length one: Navigate takes a dot product with it and reads the result as pixels.
  glm::vec2 vector;
};

constexpr Direction kDirections[] = {
    {{KeyCode::UpArrow, KeyCode::W}, {PadInput::DpadUp, PadInput::LeftStickUp}, {0.0f, 1.0f}},
    {{KeyCode::DownArrow, KeyCode::S}, {PadInput::DpadDown, PadInput::LeftStickDown}, {0.0f, -1.0f}},
    {{KeyCode::LeftArrow, KeyCode::A}, {PadInput::DpadLeft, PadInput::LeftStickLeft}, {-1.0f, 0.0f}},
    {{KeyCode::RightArrow, KeyCode::D}, {PadInput::DpadRight, PadInput::LeftStickRight}, {1.0f, 0.0f}},
};

// Where an object is drawn among the UI: overlay canvases over camera ones, then by sorting
// order, then by hierarchy (a later sibling, or a child, over what comes before it). Larger is
// drawn later, on top.
struct DrawPlace {
  // The defaulted comparison goes through the members in declaration order, so these three must
  // stay in this order.
  int overlay = 0;
  int sortingOrder = 0;
  // Vectors compare element by element and a prefix is the smaller: {0, 2} < {0, 2, 1} < {0, 3},
  // so a child beats its parent and a later sibling beats both.
  std::vector<std::size_t> path;                       // sibling indices from the canvas down to the object
  auto operator<=>(const DrawPlace&) const = default;  // NOLINT(modernize-use-nullptr): a false report on <=>
};

// Walks up to the nearest object with a Canvas, noting the sibling index at each step, then
// reverses the list to read from the top down. An object that holds the canvas itself gets an
// empty path. With no canvas above, the walk ends at the root and the first two members stay 0.
DrawPlace PlaceOf(const GameObject& object) {
  DrawPlace place;
  std::vector<std::size_t> reversed;
  for (const GameObject* at = &object; at != nullptr; at = at->parent()) {
    if (Ref<Canvas> canvas = at->GetComponent<Canvas>()) {
      place.overlay = canvas->renderMode == CanvasRenderMode::ScreenSpaceOverlay ? 1 : 0;
      place.sortingOrder = canvas->sortingOrder;
      break;
    }
    const GameObject* parent = at->parent();
    if (parent == nullptr) {
      break;
    }
    const auto& siblings = parent->children();
    reversed.push_back(static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), at) - siblings.begin()));
  }
  place.path.assign(reversed.rbegin(), reversed.rend());
  return place;
}

}  // namespace

FocusNavigator* FocusNavigator::Active(Engine& engine) {
  FocusNavigator* best = nullptr;
  DrawPlace bestPlace;
  for (const Ref<FocusNavigator>& navigator : engine.FindObjectsOfType<FocusNavigator>()) {
    // The HasWork test lets a page with no focusable button and no onBack leave the keys to a page
    // under it.
    if (!navigator || !navigator->isActiveAndEnabled() || !navigator->HasWork()) {
      continue;
    }
    DrawPlace place = PlaceOf(navigator->gameObject());
    if (best == nullptr || place > bestPlace || (place == bestPlace && navigator->enableOrder > best->enableOrder)) {
      best = navigator.Get();
      bestPlace = std::move(place);
    }
  }
  return best;
}

bool FocusNavigator::TakesBackKey(Engine& engine) {
  const EventSystem* events = EventSystem::current();
  // A handler that has already run may have closed its page, and Active would then answer for
  // another one. The frame stamp still tells later callers that this key is used.
  if (events != nullptr && events->backKeyTakenFrame == Time::frameCount()) return true;
  const FocusNavigator* top = Active(engine);
  return top != nullptr && top->onBack;
}

// Searches all navigators again on each call, so the answer can change within one Update, for
// example when onBack closes this page.
bool FocusNavigator::isActive() const { return Active(engine()) == this; }

bool FocusNavigator::HasWork() const { return onBack || !FocusableButtons().empty(); }

Button* FocusNavigator::focused() const { return current && IsFocusable(*current) ? current.Get() : nullptr; }

bool FocusNavigator::isRingShown() const { return ring && ring->activeInHierarchy(); }

// Stores the button untested, since focused() tests it at each read. A ring that is already
// showing moves at once, not at the next Update.
void FocusNavigator::Focus(Button* button) {
  current = button;
  PlaceRing();
}

bool FocusNavigator::IsFocusable(const Button& button) const {
  if (!button.IsInteractable() || ElementOf(button) == nullptr) {
    return false;
  }
  Canvas* canvas = CanvasOf(button.gameObject());
  return canvas != nullptr && canvas->IsShown();
}

std::vector<Button*> FocusNavigator::FocusableButtons() const {
  std::vector<Button*> buttons;
  for (const Ref<Button>& button : gameObject().GetComponentsInChildren<Button>()) {
    if (button && IsFocusable(*button)) {
      buttons.push_back(button.Get());
    }
  }
  return buttons;
}

void FocusNavigator::OnEnable() {
  enableOrder = ++enableCounter;
  // A page opened while the player uses keys shows where Enter will press at once.
  InputSystem& input = InputSystem::Of(engine());
  ringShown = showRingAtStart || input.lastDevice() == InputDevice::Keys;
  // Counts earlier device changes as seen. Otherwise the first Update could call ShowRing for an
  // old one and undo showRingAtStart.
  seenDeviceChanges = input.lastDeviceChanges();
  hasPadState = false;
  isPressing = false;
  if (EventSystem* events = EventSystem::current()) {
    lastSelection = events->currentSelectedGameObject();
  }
}

void FocusNavigator::OnDisable() {
  // Update no longer runs to see the key come up, so the release that matches PointerDownOn is
  // sent here.
  if (isPressing) {
    PressUp();
  }
  if (ring) {
    ring->SetActive(false);
  }
}

bool FocusNavigator::WentDown(PadInput pad) const {
  auto index = static_cast<std::size_t>(pad);
  return hasPadState && padHeld[index] && !padWasHeld[index];
}

void FocusNavigator::Update() {
  InputSystem& input = InputSystem::Of(engine());
  // Sampled even while another navigator has the keys, so an input already held when this one
  // takes over is not a new press.
  padWasHeld = padHeld;
  for (int i = 0; i < kPadInputCount; ++i) {
    padHeld[static_cast<std::size_t>(i)] = input.IsPadInputHeld(static_cast<PadInput>(i));
  }
  if (!hasPadState) {
    padWasHeld = padHeld;  // a pad held before the page opened is not a press on it
    hasPadState = true;
  }

  // The ring is for keys: a finger or the mouse takes it away, the next key brings it back.
  if (input.lastDeviceChanges() != seenDeviceChanges) {
    seenDeviceChanges = input.lastDeviceChanges();
    ShowRing(input.lastDevice() == InputDevice::Keys);
  }
  // A pointer press changes the selection: the focus follows it.
  if (EventSystem* events = EventSystem::current()) {
    GameObject* selected = events->currentSelectedGameObject();
    // Acts once per change of selection, so the keys can move the focus on without being pulled
    // back each frame.
    if (selected != lastSelection.Get()) {
      lastSelection = selected;
      Ref<Button> pressed = selected != nullptr ? selected->GetComponent<Button>() : Ref<Button>();
      if (pressed && IsFocusable(*pressed) && selected->GetComponentInParent<FocusNavigator>().Get() == this) {
        current = pressed;
      }
    }
  }

  if (!isActive()) {
    if (isPressing) {
      PressUp();
    }
    PlaceRing();
    return;
  }
  // Done before the keys are read, so a press in this same frame already lands on the replacement
  // button.
  if (!focused()) {
    std::vector<Button*> buttons = FocusableButtons();
    current = firstSelected && IsFocusable(*firstSelected) ? firstSelected.Get()
              : buttons.empty()                            ? nullptr
                                                           : buttons.front();
  }

  for (const Direction& direction : kDirections) {
    // Directions are handled in turn: Up and Right in one frame make two moves, the second from
    // where the first ended.
    bool down = Input::GetKeyDown(direction.keys[0]) || Input::GetKeyDown(direction.keys[1]) ||
                WentDown(direction.pads[0]) || WentDown(direction.pads[1]);
    if (down) {
      ShowRing(true);
      Navigate(direction.vector);
    }
  }

  bool pressDown = Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Space) || WentDown(PadInput::A);
  bool pressHeld =
      Input::GetKey(KeyCode::Return) || Input::GetKey(KeyCode::Space) || padHeld[static_cast<std::size_t>(PadInput::A)];
  // Return, Space and A share one press, which ends when none of them is held. The release is
  // tested before the new press, so a press begun below is not ended by this test until the next
  // Update.
  if (isPressing && !pressHeld) {
    PressUp();
  }
  if (pressDown && !isPressing) {
    ShowRing(true);
    PressDown();
  }
  EventSystem* events = EventSystem::current();
  const std::uint64_t frame = Time::frameCount();
  if (Input::GetKeyDown(KeyCode::Escape) && onBack && (events == nullptr || events->backKeyTakenFrame != frame)) {
    // Stamped before the handler runs, so a navigator that gets the keys through it and updates
    // later in this frame does not take the same Escape.
    if (events != nullptr) events->backKeyTakenFrame = frame;
    // The copy keeps the function alive while it runs, even if onBack is replaced or cleared
    // meanwhile.
    auto handler = onBack;  // the handler may close this page
    handler();
  }
  PlaceRing();
}

// Gives each button ahead a score and moves to the lowest; on a tie the earlier in hierarchy order
// wins. With nothing ahead the focus stays, without wrapping round.
void FocusNavigator::Navigate(glm::vec2 direction) {
  Button* from = focused();
  std::optional<glm::vec2> origin = from != nullptr ? ScreenCentre(*from) : std::nullopt;
  if (!origin) {
    return;
  }
  Button* best = nullptr;
  float bestScore = std::numeric_limits<float>::infinity();
  for (Button* candidate : FocusableButtons()) {
    std::optional<glm::vec2> at = candidate != from ? ScreenCentre(*candidate) : std::nullopt;
    if (!at) {
      continue;
    }
    glm::vec2 offset = *at - *origin;
    float along = glm::dot(offset, direction);
    if (along < 1.0f) {
      continue;  // not ahead in this direction
    }
    // The distance from the line of travel counts double. Going right, a button at offset (100, 0)
    // scores 100 and one at (60, 40) scores 60 + 80 = 140, so the farther one wins.
    float aside = glm::length(offset - direction * along);
    // Straight ahead wins over a nearer button far off the line.
    float score = along + aside * 2.0f;
    if (score < bestScore) {
      bestScore = score;
      best = candidate;
    }
  }
  if (best != nullptr) {
    current = best;
  }
}

void FocusNavigator::PressDown() {
  Button* button = focused();
  EventSystem* events = EventSystem::current();
  std::optional<glm::vec2> at = button != nullptr ? ScreenCentre(*button) : std::nullopt;
  if (!at || events == nullptr) {
    return;
  }
  pressPoint = *at;
  // Set before the call, so if the press leads to OnDisable the release is still sent.
  isPressing = true;
  events->PointerDownOn(kPointerId, *button, pressPoint);
  // The selection made by this press counts as seen, so Update does not take it for a pointer's.
  lastSelection = events->currentSelectedGameObject();
}

void FocusNavigator::PressUp() {
  // Cleared first: if the click closes the page, OnDisable must not send a second release.
  isPressing = false;
  // The press was made on the button itself, so its release needs no hit test wherever it moved.
  if (EventSystem* events = EventSystem::current()) {
    events->PointerUp(kPointerId, pressPoint);
    lastSelection = events->currentSelectedGameObject();
  }
}

void FocusNavigator::ShowRing(bool shown) { ringShown = shown; }

void FocusNavigator::PlaceRing() {
  // isActive comes after the cheap tests because it searches all navigators.
  Button* button = isActiveAndEnabled() && ringShown && isActive() ? focused() : nullptr;
  if (button == nullptr) {
    if (ring) {
      ring->SetActive(false);
    }
    return;
  }
  UIElement* element = ElementOf(*button);
  if (!ring) {
    ring = engine().CreateGameObject("FocusRing", &element->gameObject());
    ring->AddComponent<FocusRing>();
  }
  if (ring->parent() != &element->gameObject()) {
    ring->SetParent(&element->gameObject(), false);
  }
  // Last child: drawn over the button's own label and icon.
  if (element->gameObject().children().back() != ring.Get()) {
    ring->SetParent(nullptr, false);
    ring->SetParent(&element->gameObject(), false);
  }
  Ref<FocusRing> look = ring->GetComponent<FocusRing>();
  look->Stretch();
  // After Stretch, size is added to the parent's span: a padding of 8 gives 16, so a 200 by 80
  // button gets a 216 by 96 ring.
  look->size = glm::vec2(ringPadding * 2.0f);
  look->color = ringColor;
  look->ringWidth = ringWidth;
  Ref<Image> image = element->gameObject().GetComponent<Image>();
  // A rounded image's radius grows by the padding to keep the ring's curve parallel to it: 20 with
  // a padding of 8 gives 28.
  look->cornerRadius = image && image->cornerRadius > 0.0f ? image->cornerRadius + ringPadding : ringCornerRadius;
  ring->transform().SetLocalPosition(glm::vec3(0.0f));
  ring->transform().SetLocalScale(glm::vec3(1.0f));
  ring->SetActive(true);
}

}  // namespace platform
