#pragma once

// Shows the boost: while the bike's boost is under way, a flickering exhaust flame behind the bike
// with sparks trailing from it, and a short whoosh when the boost begins. Hidden while the bike is
// blown apart.
//
// flame: an inactive child of the bike (the drawing; sparks on its children); sound: an audio
// source for the whoosh, whoosh its clip.

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"

namespace game {

class BikeController;

class BoostFlame : public platform::Component {
 public:
  platform::Ref<BikeController> bike;
  platform::Ref<platform::GameObject> flame;
  platform::Ref<platform::AudioSource> sound;
  std::shared_ptr<platform::AudioClip> whoosh;

  bool isShown() const { return flame && flame->activeSelf(); }
  // The whoosh: 0.45 s of rushing noise over a rising tone.
  static std::shared_ptr<platform::AudioClip> MakeWhoosh();

 protected:
  void LateUpdate() override;

 private:
  bool wasBoosting = false;
  glm::vec3 flameScale{1.0f};
  bool hasFlameScale = false;
};

}  // namespace game
