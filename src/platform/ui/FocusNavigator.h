#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/input/PadInput.h"
#include "platform/tween/Graphic.h"

namespace platform {

class Button;
class FocusRing;

// Keyboard and gamepad focus for the buttons of a page; put it on a canvas or a page's root.
//
// The navigator that takes the keys (Active) is the active one drawn on top: on the overlay
// canvas of the highest sorting order, then the latest in hierarchy order (a later sibling, or a
// child, over what comes before it), then the one enabled last. So a page opened over another
// takes the keys and gives them back when it closes, and a card over a button keeps its keys. Its buttons are the
// interactable ones below its object on a shown canvas. Arrows, WASD, the d-pad and the left
// stick move the focus to the nearest button in that direction by screen position; Enter, Space
// and the gamepad's A press the focused button through the EventSystem, the path a pointer takes
// (pressed look and OnPointerDown on the key going down, the click on its release if the button
// is still under that point). Escape (the back key, the gamepad's B) calls onBack.
//
// The focus starts on firstSelected, else the first button in hierarchy order, and moves on by
// itself when its button goes away. A pointer press on one of the buttons moves the focus there.
// The ring around the focused button shows while the player uses keys or a pad (from the start
// when the page opens after a key, or with showRingAtStart) and goes at a finger or mouse press. Runs on real frames:
// time scale 0 does not stop it.
class FocusNavigator : public Component {
 public:
  std::function<void()> onBack;
  Ref<Button> firstSelected;
  bool showRingAtStart = false;
  Color ringColor = Color::FromRgb(0xFFD23F);
  float ringWidth = 6.0f;
  // How far the ring stands outside the button's rectangle, canvas units.
  float ringPadding = 8.0f;
  float ringCornerRadius = 20.0f;

  // The navigator taking keys now, or nullptr.
  static FocusNavigator* Active(Engine& engine);
  // Whether this frame's back key is a navigator's: one has taken it already, or the one taking
  // keys has an onBack and will. Other users of the back key leave it alone then.
  static bool TakesBackKey(Engine& engine);
  bool isActive() const;

  Button* focused() const;
  bool isRingShown() const;
  // Moves the focus (nullptr clears it until the next key); shows nothing by itself.
  void Focus(Button* button);
  // The buttons the focus can move between now, in hierarchy order.
  std::vector<Button*> FocusableButtons() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  static constexpr int kPointerId = -1000;  // the EventSystem's id for presses made by keys

  bool HasWork() const;
  void Navigate(glm::vec2 direction);
  void PressDown();
  void PressUp();
  void ShowRing(bool shown);
  void PlaceRing();
  bool IsFocusable(const Button& button) const;
  bool WentDown(PadInput pad) const;

  std::uint64_t enableOrder = 0;
  Ref<Button> current;
  Ref<GameObject> ring;
  Ref<GameObject> lastSelection;
  bool ringShown = false;
  bool isPressing = false;
  glm::vec2 pressPoint{0.0f};
  std::uint64_t seenDeviceChanges = 0;
  bool hasPadState = false;
  std::array<bool, kPadInputCount> padHeld{};
  std::array<bool, kPadInputCount> padWasHeld{};
};

}  // namespace platform
