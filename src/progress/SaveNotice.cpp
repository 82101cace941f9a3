/*
 * Shows a panel when the preference store reports that it cannot save, and fades it in and out by
 * one clock, elapsedS. Update polls the store's state, then advances the clock while the panel is
 * active. hasShown is static, so the mark outlives this component and a new instance does not
 * repeat the notice.
 */
#include "progress/SaveNotice.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/time/Time.h"

namespace game {

using platform::StoreState;

void SaveNotice::Start() {
  if (panel) panel->SetActive(false);
}

void SaveNotice::Update() {
  const StoreState state = platform::PreferenceStore::Current().state();
  if (state == StoreState::Saving) {
    hasShown = false;  // a later failure is news again
    // Saving again: whatever is left of the showing is the fade out.
    if (isShowing()) elapsedS = std::max(elapsedS, shownS - fadeS);
  } else if (state == StoreState::CannotSave && !hasShown && panel) {
    hasShown = true;
    elapsedS = 0.0f;
    panel->SetActive(true);
    platform::Log::Info("menu: progress cannot be saved now; the notice shows");
  }
  if (!isShowing()) return;
  elapsedS += platform::Time::deltaTime();
  const float fade = std::max(fadeS, 0.001f);
  // The nearer end of the showing sets the alpha: with 6 s shown and a 0.4 s fade, both 0.2 s and
  // 5.8 s give 0.5.
  const float alpha = std::clamp(std::min(elapsedS, shownS - elapsedS) / fade, 0.0f, 1.0f);
  if (group) group->alpha = alpha;
  if (elapsedS >= shownS) panel->SetActive(false);
}

}  // namespace game
