#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Renderer.h"

namespace platform {

enum class ParticleKind { Snow, Rain, Leaves, Fire, Dust, Confetti };

// A particle effect that emits while its object is active and it is playing. Each kind comes with
// its own look and motion; the fields below may be tuned after construction. Particles move on
// game time and draw from their own seeded random sequence, so a run replays the same pictures.
//
// Weather (snow, rain, leaves) moves with its object (put it on the camera rig); fire, dust and
// confetti stay where they were emitted, so a moving emitter leaves a trail.
class ParticleEffect : public Renderer {
 public:
  explicit ParticleEffect(ParticleKind kind = ParticleKind::Snow);

  ParticleKind kind;
  bool playOnAwake = true;
  float emissionRate = 60.0f;  // particles per second
  int maxParticles = 400;
  float lifetimeS = 4.0f;
  glm::vec3 area{1.0f, 1.0f, 0.0f};  // emission box, centred on the object
  glm::vec3 velocity{0.0f};          // starting velocity, units per second
  glm::vec3 velocitySpread{0.0f};    // +- random added per axis
  glm::vec3 gravity{0.0f};
  float size = 0.1f;
  float sizeSpread = 0.0f;
  float sway = 0.0f;   // sideways drift amplitude, units per second
  float burst = 0.0f;  // particles emitted at once when play starts
  bool simulateInWorldSpace = false;
  bool prewarm = false;  // start as if it had been running for one lifetime
  std::uint32_t seed = 1;

  void Play();
  // Stops emitting; particles already out live on.
  void Stop();
  void Clear();
  // Emitting; before the first frame, whether it will (playOnAwake or a Play/Stop call).
  bool isPlaying() const { return hasStarted || hasPlayRequest ? isEmitting : playOnAwake; }
  int particleCount() const { return static_cast<int>(particles.size()); }

  void Draw(RenderContext& context) override;
  bool LocalBounds(glm::vec3& min, glm::vec3& max) const override;
  bool isInWorldSpace() const override { return simulateInWorldSpace; }
  void HashDrawState(DrawStateHash& hash) const override;

  // Advances the simulation by dt seconds (the engine does this every frame).
  void Simulate(float dt);

 protected:
  void Start() override;
  void OnEnable() override;
  void Update() override;

 private:
  struct Particle {
    glm::vec3 position;
    glm::vec3 velocity;
    float age;
    float life;
    float size;
    float angle;
    float spin;
    float phase;
    int tone;
  };
  float NextFloat();  // [0, 1)
  float Spread(float amount) { return (NextFloat() * 2.0f - 1.0f) * amount; }
  void Emit(int count);

  std::vector<Particle> particles;
  std::uint32_t randomState = 0;
  float emitDebt = 0.0f;
  bool isEmitting = false;
  bool hasStarted = false;
  bool hasPlayRequest = false;
  glm::vec3 boundsMin{0.0f}, boundsMax{0.0f};
  std::uint64_t simulationStamp = 0;  // new on every change of the particles
};

}  // namespace platform
