/*
 * Update eases two values, level and rev, towards the state of the live bike and turns them into
 * the volumes of two loops. Both loops start when racing begins; once it ends, they run on until
 * level has faded below 0.01. Silence puts everything back to the idle state, also on disable.
 */
#include "race/EngineSound.h"

#include <algorithm>
#include <cmath>

#include "audio/LoopSoundManager.h"
#include "platform/time/Time.h"
#include "race/BikeController.h"
#include "race/GameManager.h"

namespace game {

void EngineSound::Awake() {
  revLayer = GetComponent<platform::AudioSource>();
  if (!revLayer) {
    revLayer = gameObject().AddComponent<platform::AudioSource>();
  }
  revLayer->playOnAwake = false;
  revLayer->loop = true;
}

void EngineSound::Update() {
  const platform::Ref<BikeController>& bike = BikeController::instance;
  const bool isRacing = bike && bike->enableControlls && !bike->isBlasting() && GameManager::_instance &&
                        GameManager::_instance->isGameStarted;
  const float throttle = isRacing ? std::clamp(std::abs(bike->vertical()), 0.0f, 1.0f) : 0.0f;
  // At the default rate of 6 and a frame of 1/60 s the step is 0.1, so level climbs 0, 0.1, 0.19;
  // the cap at 1 keeps a long frame from overshooting.
  const float step = std::min(1.0f, responsePerS * platform::Time::deltaTime());
  level += ((isRacing ? 1.0f : 0.0f) - level) * step;
  rev += (throttle - rev) * step;

  if (isRacing && !isRunning) {
    player = LoopSoundManager::Instance();
    // isRunning stays false here, so the next frame asks again.
    if (!player) {
      return;
    }
    isRunning = true;
    player->Playclip(clip);
    if (revLayer && revClip) {
      revLayer->clip = revClip;
      revLayer->Play();
    }
  }
  if (!isRunning) {
    return;
  }
  if (!player) {
    Silence();  // the loop player went with its scene
    return;
  }
  if (!isRacing && level < 0.01f) {
    Silence();
    return;
  }
  // With the default volumes this sends 30 with the throttle released and 15 at full throttle.
  player->SetVolume(idleLayerVolume() * 100.0f);
  if (revLayer) {
    revLayer->volume = revLayerVolume();
    revLayer->mute = player->IsMute();
  }
}

void EngineSound::Silence() {
  isRunning = false;
  level = 0.0f;
  rev = 0.0f;
  if (player) {
    player->Stop();
  }
  if (revLayer) {
    revLayer->Stop();
  }
}

void EngineSound::OnDisable() { Silence(); }

}  // namespace game
