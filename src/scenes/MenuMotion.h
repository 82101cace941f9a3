#pragma once

// What moves on the menu pages, laid out after the pages themselves: on every show the title drops
// in, the corners drop from the top edge, cards and buttons grow in one after the other, side
// icons slide in from the left; PLAY's caption pulses; every button shrinks while held. Pages a
// player passes often are usable at once (keys and taps act mid-entrance) and at rest within
// kLongestEntranceS. The pause page and the surviving popups move on real time, since the pause
// and the exit page stop game time. The main menu's title follows the screen's ratio.

#include "platform/core/GameObject.h"

namespace game {

class MenuMotion {
 public:
  // Every entrance placed here is over this long after its page is shown.
  static constexpr float kLongestEntranceS = 0.8f;

  // The race's pause page (its dimmer), built inactive.
  static void PlaceOnPausePage(platform::GameObject& page);
  // The loading scene's surviving canvas: the loading page, menu ad, more-games popup and exit page.
  static void PlaceOnAdCanvas(platform::GameObject& canvas);
};

}  // namespace game
