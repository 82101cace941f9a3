/*
 * Tests the claimants of the back key in a fixed order: the first match wins, and the scene is the
 * fallback.
 */
#include "ads/BackKey.h"

#include "ads/AdScript.h"
#include "platform/ui/FocusNavigator.h"

namespace game {

BackKeyUse BackKey::Use(platform::Engine& engine) {
  if (platform::FocusNavigator::TakesBackKey(engine)) return BackKeyUse::page;
  if (sceneOwner) return BackKeyUse::scene;
  if (AdScript::_instance && AdScript::_instance->isBackKeyMeaningful()) return BackKeyUse::exitPage;
  return BackKeyUse::scene;
}

}  // namespace game
