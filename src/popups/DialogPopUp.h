#pragma once

// What the rate and share popups have in common: each time the object is activated the backdrop
// fades in over 0.5 s while the dialog grows from nothing over 1 s (easeOutBack, a slight
// overshoot); the close path shrinks the dialog to nothing in 0.2 s and deactivates the object
// 0.3 s after the press. All on game time. A deactivation puts the dialog back to full size, so
// the next opening grows from 0 again.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace game {

class DialogPopUp : public platform::Component {
 public:
  static constexpr float kGrowS = 1.0f;
  static constexpr float kFadeInS = 0.5f;
  static constexpr float kShrinkS = 0.2f;
  static constexpr double kCloseAfterS = 0.3;

  platform::Ref<platform::GameObject> Bg;  // NOLINT(readability-identifier-naming): the design's name
  platform::Ref<platform::GameObject> popup;

  void TweenIn();
  void CloseMe();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  // The shrink, then CloseMe after kCloseAfterS.
  void ShrinkAndClose();
  // The body label gets the configured text and one space; an empty or absent text keeps the
  // scene's own words, so the dialog never opens blank.
  static void SetDescription(const platform::Ref<platform::Text>& label, const std::string& configured,
                             const char* popupName);

 private:
  void FadeBackdrop(float alpha, double durationS);
};

}  // namespace game
