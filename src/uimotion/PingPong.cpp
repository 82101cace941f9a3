/*
 * Hands one endlessly repeating scale tween to iTween after a delayed call, so no per-frame code
 * is needed here.
 */
#include "uimotion/PingPong.h"

#include "platform/core/GameObject.h"
#include "platform/tween/iTween.h"

namespace game {

platform::Ref<PingPong> PingPong::AddTo(platform::GameObject& object, float factor, float halfPulseS,
                                        float enableAfterS) {
  auto pulse = object.AddComponent<PingPong>();
  pulse->X = factor;
  pulse->Y = factor;
  pulse->time = halfPulseS;
  pulse->enableAfter = enableAfterS;
  // Replaces the field's easeInQuad default with a curve that is slow at both ends, which softens
  // each turn of the pulse.
  pulse->effectType = platform::EaseType::easeInOutSine;
  return pulse;
}

void PingPong::Start() { Invoke("EnablePingPong", &PingPong::EnablePingPong, enableAfter); }

void PingPong::EnablePingPong() {
  platform::TweenArgs args;
  args.x = X;
  args.y = Y;
  args.duration = time;
  args.loopType = platform::LoopType::pingPong;
  args.local = true;
  args.easeType = effectType;
  platform::iTween::ScaleBy(gameObject(), args);
}

}  // namespace game
