#pragma once

#include <memory>

#include "audio/LoopSoundManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"

namespace game {

// The race's engine in two seamless layers: the idle loop on the scene's loop player and a higher
// revving loop on this object's own source. While the player's bike races, the revving layer grows
// with the throttle (braking and reversing rev too) as the idle one recedes, eased so nothing jumps;
// both fade out when the bike is wrecked or the race is over. The revving layer follows the loop
// player's mute, so the saved sound switch silences both.
class EngineSound : public platform::Component {
 public:
  std::shared_ptr<platform::AudioClip> clip;     // idle loop
  std::shared_ptr<platform::AudioClip> revClip;  // revving loop
  float idleVolume = 0.3f;                       // 0..1, idle layer with the throttle released
  float fullVolume = 0.6f;                       // 0..1, revving layer at full throttle
  float responsePerS = 6.0f;                     // how fast the layers follow the throttle and the race

  float idleLayerVolume() const { return level * idleVolume * (1.0f - kIdleDuck * rev); }
  float revLayerVolume() const { return level * fullVolume * rev; }
  platform::Ref<platform::AudioSource> revSource() const { return revLayer; }

 protected:
  void Awake() override;
  void Update() override;
  void OnDisable() override;

 private:
  static constexpr float kIdleDuck = 0.5f;  // the idle layer's share given up at full throttle
  void Silence();

  float level = 0.0f;  // 0 silent ... 1 racing
  float rev = 0.0f;    // eased throttle, 0..1
  bool isRunning = false;
  platform::Ref<LoopSoundManager> player;
  platform::Ref<platform::AudioSource> revLayer;
};

}  // namespace game
