/*
 * Each enable starts two independent things: a slide for every listed element and a coroutine that
 * raises the alpha of the group added in Awake. The slides end at the elements' own places, so the
 * layout is the end state.
 */
#include "uimotion/MoveUI.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/tween/iTween.h"

namespace game {

platform::Ref<MoveUI> MoveUI::AddTo(platform::GameObject& page, Edges edges) {
  auto motion = page.AddComponent<MoveUI>();
  motion->top_UI = std::move(edges.top);
  motion->bottom_UI = std::move(edges.bottom);
  motion->right_UI = std::move(edges.right);
  motion->left_UI = std::move(edges.left);
  return motion;
}

void MoveUI::Awake() { _panelAlphaGroup = gameObject().AddComponent<platform::CanvasGroup>(); }

void MoveUI::SlideIn(const std::vector<platform::Ref<platform::GameObject>>& group, bool isVertical, float from) const {
  for (std::size_t i = 0; i < group.size(); ++i) {
    if (!group[i]) continue;
    platform::TweenArgs args;
    (isVertical ? args.y : args.x) = from;
    args.duration = time;
    // The index restarts in every group: the first element of each starts after 1 s.
    args.delay = delay * static_cast<float>(i) + 1.0f;
    args.local = true;
    args.easeType = easeEffect;
    platform::iTween::MoveFrom(*group[i], args);
  }
}

// The sign picks the side: positive starts above or to the right, negative below or to the left.
void MoveUI::OnEnable() {
  SlideIn(top_UI, true, moveFrom);
  SlideIn(bottom_UI, true, -moveFrom);
  SlideIn(right_UI, false, moveFrom);
  SlideIn(left_UI, false, -moveFrom);
  StartCoroutine("FadePanelAlpha", FadePanelAlpha(0.0f, 1.0f, alphaDuration));
}

platform::Routine MoveUI::FadePanelAlpha(float from, float to, float durationS) {
  // Counted in the clock's ticks, so the alpha lands on exactly `to` on the frame 2 s have passed.
  const std::int64_t durationUs = platform::Clock::ToMicros(durationS);
  std::int64_t elapsedUs = 0;
  for (;;) {
    if (!_panelAlphaGroup) co_return;
    // Strictly greater, so the loop makes one more pass after t has reached 1. A zero duration
    // still writes `to` on the first pass, as t is then 1 without a division.
    if (elapsedUs > durationUs) {
      _panelAlphaGroup->alpha = to;
      co_return;
    }
    // Time is added before the first write, so a 2 s fade with 20 ms frames begins at 0.01.
    elapsedUs += engine().clock().frameUs;
    const double t =
        durationUs > 0 ? std::clamp(static_cast<double>(elapsedUs) / static_cast<double>(durationUs), 0.0, 1.0) : 1.0;
    _panelAlphaGroup->alpha = from + (to - from) * static_cast<float>(t);
    co_await platform::NextFrame();
  }
}

}  // namespace game
