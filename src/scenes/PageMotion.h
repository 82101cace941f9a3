#pragma once

// The entrances the page builders give their pages, on the objects the builder already holds. On
// every show a title drops in, the corners drop from the top edge, cards and buttons grow in one after
// the other, side icons slide in from the left; every button shrinks while held. Pages a player
// passes often are usable at once (keys and taps act mid-entrance) and at rest within
// kLongestEntranceS. Pages shown while game time stands still (the pause, the surviving popups)
// move on real time. Call these while the page is built, with the page inactive.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace game {

class PageMotion {
 public:
  using Objects = std::vector<platform::Ref<platform::GameObject>>;

  // Every menu entrance is over this long after its page is shown.
  static constexpr float kLongestEntranceS = 0.8f;
  // The corners sit 32 units in from the top edge: from 240 above it they start out of sight.
  static constexpr int kAboveTopY = 240;
  static constexpr int kBelowBottomY = -320;
  static constexpr int kLeftOfScreenX = -320;
  static constexpr int kTitleFromY = 560;

  // The object a component sits on, for the lists below.
  static platform::Ref<platform::GameObject> Of(const platform::Component& component) {
    return platform::Ref<platform::GameObject>(&component.gameObject());
  }

  // Grows the objects in turn: the first after firstS, the next stepS later, each over timeS.
  static void Grow(platform::GameObject& host, Objects objects, float firstS, float stepS, float timeS);
  // The same on real time.
  static void GrowOnRealTime(platform::GameObject& host, Objects objects, float firstS, float stepS, float timeS);
  // Each button shrinks while held.
  static void Press(const Objects& buttons);
  // The back (or settings) button and the coin balance drop from above the top edge, 0.2 s apart;
  // the page's title fades in between them.
  static void TopCorners(platform::GameObject& page, const platform::Ref<platform::GameObject>& corner,
                         const platform::Ref<platform::GameObject>& coinBalance,
                         const platform::Ref<platform::GameObject>& title);
  // A popup's card pops up (unless the popup grows by itself), then its buttons grow in turn and
  // shrink while held, all on real time.
  static void Popup(platform::GameObject& root, platform::GameObject& card, const Objects& buttons,
                    bool growsItself = false);
};

}  // namespace game
