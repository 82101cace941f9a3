#include "race/BoostFlame.h"

#include <cmath>

#include "audio/SETTINGUTILS.h"
#include "platform/core/GameObject.h"
#include "platform/time/Time.h"
#include "race/BikeController.h"

namespace game {

std::shared_ptr<platform::AudioClip> BoostFlame::MakeWhoosh() {
  constexpr double kLengthS = 0.45;
  constexpr double kTwoPi = 6.283185307179586;
  // Made once per run: every race shares the same clip.
  static const std::shared_ptr<platform::AudioClip> whoosh =
      platform::AudioClip::Synthesize("boost", kLengthS, [](double t) {
        // A quick rise, then a tail; noise from a hash of t, so every build sounds the same.
        double envelope = (1.0 - std::exp(-t / 0.012)) * std::exp(-t / 0.14);
        double noise = std::sin(t * 91537.31) * 43758.5453;
        noise = (noise - std::floor(noise)) * 2.0 - 1.0;
        double tone = std::sin(kTwoPi * (160.0 * t + 520.0 * t * t));
        return static_cast<float>(envelope * (0.45 * noise + 0.35 * tone));
      });
  return whoosh;
}

void BoostFlame::LateUpdate() {
  if (!bike || !flame) {
    return;
  }
  if (!hasFlameScale) {
    flameScale = flame->transform().localScale();
    hasFlameScale = true;
  }
  const bool isBoosting = bike->isBoosting() && !bike->isBlasting();
  if (isBoosting != flame->activeSelf()) {
    flame->SetActive(isBoosting);
  }
  if (isBoosting && !wasBoosting && sound && whoosh) {
    sound->mute = !SETTINGUTILS::sound;  // an effect: the saved sound switch silences it
    sound->PlayOneShot(whoosh);
  }
  wasBoosting = isBoosting;
  if (isBoosting) {
    // A flicker on game time: a paused race holds the flame still.
    const float t = platform::Time::time();
    const float flicker = 0.85f + 0.2f * std::sin(t * 47.0f) + 0.1f * std::sin(t * 113.0f);
    flame->transform().SetLocalScale(glm::vec3(flameScale.x * flicker, flameScale.y * (0.9f + 0.1f * flicker), 1.0f));
  }
}

}  // namespace game
