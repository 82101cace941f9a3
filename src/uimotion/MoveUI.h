#pragma once

// Brings four groups of UI elements in from the four screen edges and fades the whole panel in,
// each time its object is enabled. Element i of a group starts after 1 + 0.2 x i s and slides
// 0.5 s; the panel's alpha runs from 0 to 1 over 2 s. All on game time: a paused game holds them.
// A disable restores nothing: elements still moving stay where the disable caught them.

#include <vector>

#include "platform/core/Component.h"
#include "platform/time/Routine.h"
#include "platform/tween/Ease.h"
#include "platform/ui/CanvasGroup.h"

namespace game {

class MoveUI : public platform::Component {
 public:
  std::vector<platform::Ref<platform::GameObject>> top_UI;     // NOLINT(readability-identifier-naming)
  std::vector<platform::Ref<platform::GameObject>> bottom_UI;  // NOLINT(readability-identifier-naming)
  std::vector<platform::Ref<platform::GameObject>> right_UI;   // NOLINT(readability-identifier-naming)
  std::vector<platform::Ref<platform::GameObject>> left_UI;    // NOLINT(readability-identifier-naming)

  // The groups of a page, for the one-line factory below.
  struct Edges {
    std::vector<platform::Ref<platform::GameObject>> top{};
    std::vector<platform::Ref<platform::GameObject>> bottom{};
    std::vector<platform::Ref<platform::GameObject>> right{};
    std::vector<platform::Ref<platform::GameObject>> left{};
  };
  // Call while the scene is built or on an inactive page, so the first enable sees the groups.
  static platform::Ref<MoveUI> AddTo(platform::GameObject& page, Edges edges);

  // The panel's overall alpha from `from` to `to` over durationS seconds of game time.
  platform::Routine FadePanelAlpha(float from, float to, float durationS);
  const platform::Ref<platform::CanvasGroup>& panelAlphaGroup() const { return _panelAlphaGroup; }

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  void SlideIn(const std::vector<platform::Ref<platform::GameObject>>& group, bool isVertical, float from) const;

  float time = 0.5f;
  float delay = 0.2f;
  float moveFrom = 3000.0f;
  platform::Ref<platform::CanvasGroup> _panelAlphaGroup;  // NOLINT(readability-identifier-naming)
  float alphaDuration = 2.0f;
  platform::EaseType easeEffect = platform::EaseType::easeOutExpo;
};

}  // namespace game
