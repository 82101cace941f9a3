/*
 * Opens a dialog by growing the popup while the backdrop fades in, and closes it by shrinking the
 * popup and then switching the object off. Enabling the object starts the opening, and
 * ShrinkAndClose schedules CloseMe.
 */
#include "popups/DialogPopUp.h"

#include "platform/core/Log.h"
#include "platform/tween/iTween.h"
#include "platform/ui/Image.h"

namespace game {

void DialogPopUp::OnEnable() {
  // A close still pending from the last opening must not close this one.
  CancelInvoke("CloseMe");
  // Clears the backdrop at once, so the fade in TweenIn does not start from the alpha left by the
  // last opening.
  FadeBackdrop(0.0f, 0.0);
  TweenIn();
}

void DialogPopUp::OnDisable() {
  // ShrinkAndClose takes the scale to zero, and the next opening needs the full scale to grow to.
  if (popup) popup->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
}

void DialogPopUp::TweenIn() {
  if (popup) {
    platform::iTween::ScaleFrom(
        *popup,
        {.vector = glm::vec3(0.0f), .duration = kGrowS, .delay = 0.0f, .easeType = platform::EaseType::easeOutBack});
  }
  FadeBackdrop(1.0f, kFadeInS);
}

void DialogPopUp::ShrinkAndClose() {
  if (popup) {
    platform::iTween::ScaleTo(
        *popup, {.vector = glm::vec3(0.0f), .duration = kShrinkS, .easeType = platform::EaseType::linear});
  }
  // The delay must be no shorter than kShrinkS, or the object goes off in mid-shrink.
  Invoke("CloseMe", &DialogPopUp::CloseMe, kCloseAfterS);
}

void DialogPopUp::CloseMe() { gameObject().SetActive(false); }

void DialogPopUp::FadeBackdrop(float alpha, double durationS) {
  if (!Bg) return;
  if (auto image = Bg->GetComponent<platform::Image>()) image->CrossFadeAlpha(alpha, durationS, false);
}

void DialogPopUp::SetDescription(const platform::Ref<platform::Text>& label, const std::string& configured,
                                 const char* popupName) {
  if (!label) return;
  if (configured.empty()) {
    platform::Log::Info(std::string(popupName) + ": no configured description, the scene's text stays");
    return;
  }
  label->SetText(configured + " ");
}

}  // namespace game
