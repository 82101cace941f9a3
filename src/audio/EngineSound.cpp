/*
 * Turns the bike's throttle into the loop player's volume each frame. The eased volume also fades
 * the engine out after racing ends, and the player is stopped only once it is nearly silent.
 */
#include "audio/EngineSound.h"

#include <algorithm>
#include <cmath>

#include "audio/LoopSoundManager.h"
#include "platform/time/Time.h"
#include "race/BikeController.h"
#include "race/GameManager.h"

namespace game {

void EngineSound::Update() {
  const platform::Ref<BikeController>& bike = BikeController::instance;
  const bool isRacing = bike && bike->enableControlls && !bike->isBlasting() && GameManager::_instance &&
                        GameManager::_instance->isGameStarted;
  float target = 0.0f;
  if (isRacing) {
    // Braking and reversing rev the engine as well.
    const float throttle = std::clamp(std::abs(bike->vertical()), 0.0f, 1.0f);
    target = idleVolume + (fullVolume - idleVolume) * throttle;
  }
  // At 6 per second, a 0.05 s frame closes 0.3 of the gap; the cap at 1 stops long frames from
  // overshooting.
  const float step = std::min(1.0f, responsePerS * platform::Time::deltaTime());
  volume += (target - volume) * step;

  if (isRacing && !isRunning) {
    player = LoopSoundManager::Instance();
    if (!player) {
      return;
    }
    isRunning = true;
    player->Playclip(clip);
  }
  if (!isRunning) {
    return;
  }
  if (!player) {
    isRunning = false;  // the loop player went with its scene
    return;
  }
  // Easing only approaches 0, so a small threshold ends the fade.
  if (!isRacing && volume < 0.01f) {
    isRunning = false;
    volume = 0.0f;
    player->Stop();
  }
  player->SetVolume(volume * 100.0f);
}

void EngineSound::OnDisable() {
  isRunning = false;
  volume = 0.0f;
  if (player) {
    player->Stop();
  }
}

}  // namespace game
