/*
 * Forwards each tween request to the TweenSystem of the target's own engine; the five request
 * methods differ only in the TweenKind they pass.
 */
#include "platform/tween/iTween.h"

#include "platform/core/GameObject.h"
#include "platform/tween/TweenSystem.h"

namespace platform {

void iTween::MoveTo(GameObject& target, const TweenArgs& args) {
  TweenSystem::Of(target.engine()).Request(target, TweenKind::MoveTo, args);
}
void iTween::MoveFrom(GameObject& target, const TweenArgs& args) {
  TweenSystem::Of(target.engine()).Request(target, TweenKind::MoveFrom, args);
}
void iTween::ScaleTo(GameObject& target, const TweenArgs& args) {
  TweenSystem::Of(target.engine()).Request(target, TweenKind::ScaleTo, args);
}
void iTween::ScaleFrom(GameObject& target, const TweenArgs& args) {
  TweenSystem::Of(target.engine()).Request(target, TweenKind::ScaleFrom, args);
}
void iTween::ScaleBy(GameObject& target, const TweenArgs& args) {
  TweenSystem::Of(target.engine()).Request(target, TweenKind::ScaleBy, args);
}
void iTween::Stop(GameObject& target) {
  // GetSystem is used here instead of Of, so that stopping does not add a tween system to an
  // engine that has none.
  if (auto* system = target.engine().GetSystem<TweenSystem>()) {
    system->Stop(target);
  }
}
int iTween::Count(GameObject& target) {
  auto* system = target.engine().GetSystem<TweenSystem>();
  // Without a system no request can be pending, so the count is 0.
  return system != nullptr ? system->Count(target) : 0;
}

}  // namespace platform
