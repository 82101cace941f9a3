#include "race/BoostButton.h"

#include "platform/core/GameObject.h"
#include "race/BikeController.h"
#include "race/GameManager.h"

namespace game {

bool BoostButton::Press() {
  // The key's rules: not read before the release of the bikes or after the finish.
  const GameManager* race = GameManager::_instance ? GameManager::_instance.Get() : nullptr;
  BikeController* bike = BikeController::instance ? BikeController::instance.Get() : nullptr;
  if (race == nullptr || !race->isGameStarted || bike == nullptr || !bike->enableControlls) return false;
  bike->SetBoosterForce();
  return true;
}

void BoostButton::OnPointerDown(const platform::PointerEvent& /*event*/) { Press(); }

void BoostButton::Update() {
  if (!glow) return;
  const bool isBoosting = BikeController::instance && BikeController::instance->isBoosting();
  if (glow->activeSelf() != isBoosting) glow->SetActive(isBoosting);
}

}  // namespace game
