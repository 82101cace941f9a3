#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"

namespace game {

// The menu's word that progress cannot be saved now. While the preference store cannot write its
// file, the panel shows once, for shownS game seconds with a fade at each end, the first time a
// menu scene comes up; it is shown again only after a notice has seen the store saving in between.
// It fades out early once the store saves again. It takes no presses.
class SaveNotice : public platform::Component {
 public:
  // This run's failure to save has been shown (true until the store saves again).
  inline static bool hasShown = false;

  platform::Ref<platform::GameObject> panel;
  platform::Ref<platform::CanvasGroup> group;  // on the panel: the fade
  float shownS = 6.0f;
  float fadeS = 0.4f;

  bool isShowing() const { return panel && panel->activeSelf(); }

 protected:
  void Start() override;
  void Update() override;

 private:
  float elapsedS = 0.0f;
};

}  // namespace game
