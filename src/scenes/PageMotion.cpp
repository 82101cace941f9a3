/*
 * Turns the page builders' timings in seconds into settings on uimotion components, which then
 * play the entrances. Grow and GrowOnRealTime differ just in the component they add, and Popup
 * joins the real-time growth with Press.
 */
#include "scenes/PageMotion.h"

#include <utility>

#include "uimotion/ButtonAnimation.h"
#include "uimotion/CrossFade.h"
#include "uimotion/MoveMe.h"
#include "uimotion/ScaleMe.h"
#include "uimotion/ScaleUI.h"

namespace game {

using platform::GameObject;
using platform::Ref;

void PageMotion::Grow(GameObject& host, Objects objects, float firstS, float stepS, float timeS) {
  auto grow = ScaleMe::AddTo(host, std::move(objects));
  grow->time = timeS;
  grow->buttonQueDelay = stepS;
  grow->delay = firstS / stepS;
}

void PageMotion::GrowOnRealTime(GameObject& host, Objects objects, float firstS, float stepS, float timeS) {
  auto grow = ScaleUI::AddTo(host, std::move(objects));
  grow->time = timeS;
  grow->buttonQueDelay = stepS;
  grow->delay = firstS / stepS;
}

void PageMotion::Press(const Objects& buttons) {
  for (const Ref<GameObject>& button : buttons) {
    if (button) ButtonAnimation::AddTo(*button);
  }
}

void PageMotion::TopCorners(GameObject& page, const Ref<GameObject>& corner, const Ref<GameObject>& coinBalance,
                            const Ref<GameObject>& title) {
  MoveMe::SlideInY(page, {corner, coinBalance}, kAboveTopY, 0.3f, platform::EaseType::easeOutCubic);
  // A page without a title passes an empty reference and gets no fade.
  if (title) CrossFade::AddTo(*title, false, 0.1f)->duration = 0.3f;
}

// With three buttons the starts fall at 0.15, 0.21 and 0.27 s and the last ends at 0.57 s, within
// kLongestEntranceS. The first starts while the card is halfway through its own 0.3 s.
void PageMotion::Popup(GameObject& root, GameObject& card, const Objects& buttons, bool growsItself) {
  if (!growsItself) GrowOnRealTime(root, {Ref<GameObject>(&card)}, 0.0f, 0.1f, 0.3f);
  GrowOnRealTime(card, buttons, 0.15f, 0.06f, 0.3f);
  Press(buttons);
}

}  // namespace game
