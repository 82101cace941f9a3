#pragma once

#include <memory>

#include "audio/LoopSoundManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace game {

// The race's engine on the loop player: it runs while the player's bike is in the race and grows
// from an idle murmur to full volume with the throttle (eased, so it never jumps), and falls
// silent when the bike is wrecked, frozen or the race is over.
class EngineSound : public platform::Component {
 public:
  std::shared_ptr<platform::AudioClip> clip;
  float idleVolume = 0.3f;    // 0..1, throttle released
  float fullVolume = 0.6f;    // 0..1, full throttle
  float responsePerS = 6.0f;  // how fast the volume follows the throttle

  float currentVolume() const { return volume; }

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  float volume = 0.0f;
  bool isRunning = false;
  platform::Ref<LoopSoundManager> player;
};

}  // namespace game
