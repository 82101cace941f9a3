/*
 * Drives the fades as a chain of scheduled calls: OnEnable hides the graphic and books FadeIn,
 * which with loop books FadeOut, which books FadeIn again. Every step goes through Fade, which
 * prefers the text to the image and does nothing if Awake found neither.
 */
#include "uimotion/CrossFade.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace game {

platform::Ref<CrossFade> CrossFade::AddTo(platform::GameObject& object, bool blinks, float delayS) {
  auto fade = object.AddComponent<CrossFade>();
  fade->loop = blinks;
  fade->delayTime = delayS;
  return fade;
}

void CrossFade::Awake() {
  thisImg = GetComponent<platform::Image>();
  thisText = GetComponent<platform::Text>();
  if (!thisImg && !thisText) {
    platform::Log::Warning("CrossFade on '" + gameObject().name() + "': no text label or image to fade");
  }
}

void CrossFade::Fade(float alpha, float durationS) const {
  if (thisText) {
    thisText->CrossFadeAlpha(alpha, durationS, true);
  } else if (thisImg) {
    thisImg->CrossFadeAlpha(alpha, durationS, true);
  }
}

void CrossFade::OnEnable() {
  Invoke("FadeIn", &CrossFade::FadeIn, delayTime);
  Fade(0.0f, 0.0f);
}

void CrossFade::FadeIn() {
  Fade(1.0f, duration);
  // With the default times the fades start at 0.5 s (in), 1.5 s (out) and 2.0 s (in).
  if (loop) Invoke("FadeOut", &CrossFade::FadeOut, waitTime);
}

// Does not test loop: if loop is cleared during a blink, one last fade-in still follows and the
// graphic ends visible.
void CrossFade::FadeOut() {
  Fade(0.0f, duration);
  Invoke("FadeIn", &CrossFade::FadeIn, duration);
}

void CrossFade::OnDisable() { Fade(1.0f, duration); }

}  // namespace game
