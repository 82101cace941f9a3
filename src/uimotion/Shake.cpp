#include "uimotion/Shake.h"

#include "platform/core/GameObject.h"
#include "platform/time/Time.h"
#include "platform/tween/iTween.h"

namespace game {

void Shake::Play(platform::GameObject& target) {
  platform::Ref<Shake> shake = target.GetComponent<Shake>();
  if (!shake) shake = target.AddComponent<Shake>();
  shake->Begin(platform::Time::realtimeSinceStartup());
}

bool Shake::isShaking() const { return platform::Time::realtimeSinceStartup() < endsAtS; }

void Shake::Begin(float nowS) {
  platform::Transform& place = transform();
  if (nowS < endsAtS) {
    place.SetLocalPosition(rest);  // a shake still running: from the same place again
  } else {
    rest = place.localPosition();
  }
  endsAtS = nowS + kDurationS;
  // The punch curve swings out and back and ends exactly where it started.
  platform::TweenArgs swing;
  swing.x = rest.x + kAmplitude;
  swing.duration = kDurationS;
  swing.local = true;
  swing.easeType = platform::EaseType::punch;
  swing.ignoreTimeScale = true;
  platform::iTween::MoveTo(gameObject(), swing);
}

void Shake::OnDisable() {
  if (!isShaking()) return;
  endsAtS = -1.0f;
  transform().SetLocalPosition(rest);
}

}  // namespace game
