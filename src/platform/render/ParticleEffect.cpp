/*
 * Simulates and draws small flat particles for six built-in looks, from falling snow to confetti.
 * The constructor loads a look's settings; starting the component seeds the random sequence, then
 * bursts and prewarms if asked. Each update then moves and ages the particles, removes the expired
 * ones, adds new ones and refits the bounds. Drawing only reads that state and turns it into
 * coloured triangles. Positions are stored in the object's space or the world's, as chosen at
 * emission, and the bounds are in the same space.
 */
#include "platform/render/ParticleEffect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/DrawStateHash.h"
#include "platform/render/RenderContext.h"
#include "platform/time/Time.h"

namespace platform {
namespace {

Color Rgb(std::uint32_t rgb, float a = 1.0f) { return Color::FromRgb(rgb, a); }

Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

// Loads the settings of one look; a field that a case leaves out keeps its header default. Rate,
// lifetime and cap belong together: a particle lives 87.5% of lifetimeS on average (see Emit), so
// snow settles near 40 * 7.9 = 315 live particles, under its cap of 500.
ParticleEffect::ParticleEffect(ParticleKind effectKind) : kind(effectKind) {
  // clang-format off: each look's settings on a few lines, grouped
  switch (kind) {
    case ParticleKind::Snow:
      emissionRate = 40.0f;
      maxParticles = 500;
      lifetimeS = 9.0f;
      area = {36.0f, 0.5f, 6.0f};
      velocity = {0.0f, -1.6f, 0.0f};
      velocitySpread = {0.3f, 0.4f, 0.0f};
      size = 0.12f;
      sizeSpread = 0.05f;
      sway = 0.5f;
      prewarm = true;
      break;
    case ParticleKind::Rain:
      emissionRate = 160.0f;
      maxParticles = 500;
      lifetimeS = 1.4f;
      area = {36.0f, 0.5f, 6.0f};
      velocity = {-2.5f, -16.0f, 0.0f};
      velocitySpread = {0.3f, 2.0f, 0.0f};
      size = 0.04f;
      prewarm = true;
      break;
    case ParticleKind::Leaves:
      emissionRate = 6.0f;
      maxParticles = 120;
      lifetimeS = 10.0f;
      area = {36.0f, 0.5f, 6.0f};
      velocity = {-0.8f, -1.3f, 0.0f};
      velocitySpread = {0.4f, 0.3f, 0.0f};
      size = 0.22f;
      sizeSpread = 0.06f;
      sway = 1.0f;
      prewarm = true;
      break;
    case ParticleKind::Fire:
      emissionRate = 70.0f;
      maxParticles = 200;
      lifetimeS = 0.8f;
      area = {0.6f, 0.2f, 0.0f};
      velocity = {0.0f, 2.2f, 0.0f};
      velocitySpread = {0.5f, 0.6f, 0.0f};
      size = 0.35f;
      sizeSpread = 0.1f;
      sway = 0.3f;
      simulateInWorldSpace = true;
      break;
    case ParticleKind::Dust:
      emissionRate = 25.0f;
      maxParticles = 120;
      lifetimeS = 1.0f;
      area = {0.4f, 0.1f, 0.0f};
      velocity = {-1.0f, 0.6f, 0.0f};
      velocitySpread = {0.6f, 0.3f, 0.0f};
      size = 0.25f;
      sizeSpread = 0.08f;
      simulateInWorldSpace = true;
      break;
    case ParticleKind::Confetti:
      emissionRate = 40.0f;
      maxParticles = 400;
      lifetimeS = 3.0f;
      burst = 120.0f;
      area = {1.0f, 0.2f, 0.0f};
      velocity = {0.0f, 7.0f, 0.0f};
      velocitySpread = {4.0f, 2.5f, 0.0f};
      gravity = {0.0f, -6.0f, 0.0f};
      size = 0.16f;
      sizeSpread = 0.04f;
      sway = 0.8f;
      simulateInWorldSpace = true;
      break;
  }
  // clang-format on
}

// The top 24 bits of the new state over 2^24 give a fraction below 1 that a float holds exactly. A
// state of zero would stay zero for good, which is why Start replaces a zero seed.
float ParticleEffect::NextFloat() {
  // xorshift32: small, fast and the same on every machine.
  std::uint32_t x = randomState;
  x ^= x << 13;
  x ^= x >> 17;
  x ^= x << 5;
  randomState = x;
  return static_cast<float>(x >> 8) / 16777216.0f;
}

void ParticleEffect::Start() {
  // Set up here rather than on wake: a scene builder sets the fields after adding the component.
  hasStarted = true;
  randomState = seed != 0 ? seed : 0x12345678u;
  // A Play or Stop call made before this point has already set isEmitting and wins over
  // playOnAwake.
  if (!hasPlayRequest) {
    isEmitting = playOnAwake;
  }
  if (isEmitting && burst > 0.0f) {
    Emit(static_cast<int>(burst));
  }
  if (isEmitting && prewarm) {
    // Fill the view as if the weather had been falling for a while.
    for (float t = 0.0f; t < lifetimeS; t += 1.0f / 30.0f) {
      // The step is fixed, so the prewarmed picture does not depend on frame rate; snow's 9
      // seconds take about 270 steps.
      Simulate(1.0f / 30.0f);
    }
  }
}

void ParticleEffect::OnEnable() {
  // Until Start has run, the burst is left to it, so the first showing does not burst twice.
  if (hasStarted && isEmitting && burst > 0.0f) {
    Emit(static_cast<int>(burst));  // finish effects burst again each time they are shown
  }
}

// Bursts only on the change from stopped to emitting, so calling it again while playing adds
// nothing. Before Start it just records the request, and Start makes the burst.
void ParticleEffect::Play() {
  if (hasStarted && !isEmitting && burst > 0.0f) {
    Emit(static_cast<int>(burst));
  }
  hasPlayRequest = true;
  isEmitting = true;
}

void ParticleEffect::Stop() {
  hasPlayRequest = true;
  isEmitting = false;
}

// Emission is left as it is, so a playing effect fills up again.
void ParticleEffect::Clear() {
  particles.clear();
  simulationStamp = NextDrawStamp();
}

// After a long stall the effect falls behind instead of jumping: a 2 second frame advances it by
// 0.1.
void ParticleEffect::Update() { Simulate(std::min(Time::deltaTime(), 0.1f)); }

// Particles beyond maxParticles are dropped, not queued. Each particle takes twelve random draws,
// even where a spread is zero, so adding or removing a draw changes every later particle of a
// seeded run.
void ParticleEffect::Emit(int count) {
  glm::mat4 toWorld = transform().LocalToWorldMatrix();
  for (int i = 0; i < count && static_cast<int>(particles.size()) < maxParticles; ++i) {
    Particle p;
    glm::vec3 local{Spread(area.x * 0.5f), Spread(area.y * 0.5f), Spread(area.z * 0.5f)};
    glm::vec3 v = velocity + glm::vec3(Spread(velocitySpread.x), Spread(velocitySpread.y), Spread(velocitySpread.z));
    if (simulateInWorldSpace) {
      p.position = glm::vec3(toWorld * glm::vec4(local, 1.0f));
      // The 0 in w leaves out the object's translation: a velocity is turned and scaled with the
      // object, not shifted by its position.
      p.velocity = glm::vec3(toWorld * glm::vec4(v, 0.0f));
    } else {
      p.position = local;
      p.velocity = v;
    }
    p.age = 0.0f;
    // Lives vary from 75% to 100% of lifetimeS, 6.75 to 9 seconds for snow, so a burst does not
    // vanish in one frame.
    p.life = lifetimeS * (0.75f + 0.25f * NextFloat());
    p.size = std::max(0.01f, size + Spread(sizeSpread));
    p.angle = NextFloat() * 6.2831853f;
    p.spin = Spread(kind == ParticleKind::Confetti ? 9.0f : kind == ParticleKind::Leaves ? 2.5f : 0.0f);
    p.phase = NextFloat() * 6.2831853f;
    p.tone = static_cast<int>(NextFloat() * 6.0f);
    particles.push_back(p);
  }
}

void ParticleEffect::Simulate(float dt) {
  if (!(dt > 0.0f)) {
    return;
  }
  if (!particles.empty() || isEmitting) {
    simulationStamp = NextDrawStamp();  // every live particle moves, ages or fades
  }
  for (Particle& p : particles) {
    p.age += dt;
    p.velocity += gravity * dt;
    glm::vec3 drift{0.0f};
    if (sway != 0.0f) {
      // Drift moves the position but is kept out of the velocity, so it cannot build up. Snow
      // swings about 0.5 / 1.7 = 0.29 units to either side.
      drift.x = std::sin(p.age * 1.7f + p.phase) * sway;
    }
    if (kind == ParticleKind::Confetti) {
      // Raising to dt makes the slowdown independent of frame rate: two half steps multiply to the
      // same factor as one whole step.
      p.velocity *= std::pow(0.35f, dt);  // paper flutters to a slow fall
    }
    p.position += (p.velocity + drift) * dt;
    p.angle += p.spin * dt;
  }
  // Expired particles go before new ones are emitted, which frees their places under maxParticles.
  particles.erase(std::remove_if(particles.begin(), particles.end(), [](const Particle& p) { return p.age >= p.life; }),
                  particles.end());
  if (isEmitting) {
    // The fraction of a particle left over is carried to the next step. Leaves at 6 per second
    // gain 0.2 in a 1/30 second step, so one appears about every fifth step instead of never.
    emitDebt += emissionRate * dt;
    int count = static_cast<int>(emitDebt);
    emitDebt -= static_cast<float>(count);
    Emit(count);
  }
  if (particles.empty()) {
    boundsMin = boundsMax = glm::vec3(0.0f);
    return;
  }
  boundsMin = boundsMax = particles.front().position;
  for (const Particle& p : particles) {
    boundsMin = glm::min(boundsMin, p.position);
    boundsMax = glm::max(boundsMax, p.position);
  }
  // The loop above measures centres only, so the pad has to cover the drawn shape: rain's 0.04 +
  // 0.5 exceeds the 0.35 half length of its streak.
  float pad = size + sizeSpread + 0.5f;
  boundsMin -= glm::vec3(pad);
  boundsMax += glm::vec3(pad);
}

void ParticleEffect::HashDrawState(DrawStateHash& hash) const {
  Renderer::HashDrawState(hash);
  hash.Add(kind);
  hash.Add(simulationStamp);
}

bool ParticleEffect::LocalBounds(glm::vec3& min, glm::vec3& max) const {
  if (particles.empty()) {
    return false;
  }
  min = boundsMin;
  max = boundsMax;
  return true;
}

void ParticleEffect::Draw(RenderContext& context) {
  static const Color kLeafTones[6] = {Rgb(0xD9622B), Rgb(0xE8A23A), Rgb(0xB8412C),
                                      Rgb(0xF0C24B), Rgb(0xC7752F), Rgb(0x9E5A2A)};
  static const Color kConfettiTones[6] = {Rgb(0xFF4F6D), Rgb(0xFFD23F), Rgb(0x3FC5FF),
                                          Rgb(0x5BE37D), Rgb(0xB07CFF), Rgb(0xFF9A3C)};
  std::vector<ShapeVertex> out;
  out.reserve(particles.size() * 6);
  // Turns the half extents by angle and adds two triangles that share the diagonal from a to d.
  auto quad = [&](glm::vec3 c, glm::vec2 half, float angle, Color color) {
    float cs = std::cos(angle), sn = std::sin(angle);
    glm::vec3 ax{cs * half.x, sn * half.x, 0.0f};
    glm::vec3 ay{-sn * half.y, cs * half.y, 0.0f};
    ShapeVertex a{c - ax - ay, color, {}}, b{c + ax - ay, color, {}}, d{c + ax + ay, color, {}},
        e{c - ax + ay, color, {}};
    out.insert(out.end(), {a, b, d, a, d, e});
  };
  for (const Particle& p : particles) {
    float t = std::clamp(p.age / p.life, 0.0f, 1.0f);
    float fadeIn = std::min(1.0f, p.age * 4.0f);
    // Fades over the last half second of life, as fadeIn does over the first quarter second.
    float fadeOut = std::min(1.0f, (p.life - p.age) * 2.0f);
    switch (kind) {
      case ParticleKind::Snow: {
        Color c{1.0f, 1.0f, 1.0f, 0.9f * fadeIn * fadeOut};
        quad(p.position, glm::vec2(p.size * 0.5f), p.phase, c);
        break;
      }
      case ParticleKind::Rain: {
        // A streak along the fall direction.
        glm::vec3 dir = glm::length(p.velocity) > 0.0f ? glm::normalize(p.velocity) : glm::vec3(0, -1, 0);
        float angle = std::atan2(dir.y, dir.x);
        quad(p.position, {0.35f, p.size * 0.5f}, angle, Color{0.72f, 0.8f, 0.92f, 0.55f * fadeIn});
        break;
      }
      case ParticleKind::Leaves: {
        Color c = kLeafTones[p.tone % 6];
        c.a = fadeIn * fadeOut;
        // Tumbling: the leaf narrows as it turns edge-on.
        float w = p.size * (0.35f + 0.65f * std::abs(std::cos(p.angle * 0.7f + p.phase)));
        glm::vec3 c0 = p.position;
        float cs = std::cos(p.angle), sn = std::sin(p.angle);
        // ax reaches p.size to each side, so a leaf is twice p.size long, while w is its full
        // width, 35% to 100% of p.size.
        glm::vec3 ax{cs * p.size, sn * p.size, 0.0f};
        glm::vec3 ay{-sn * w * 0.5f, cs * w * 0.5f, 0.0f};
        ShapeVertex tip{c0 + ax, c, {}}, tail{c0 - ax, c, {}}, l{c0 + ay, c, {}}, r{c0 - ay, c, {}};
        out.insert(out.end(), {tip, l, tail, tip, tail, r});
        break;
      }
      case ParticleKind::Fire: {
        // Each stretch starts at the colour where the previous one ended, so there is no jump. At
        // t = 0.5 the middle stretch is (0.5 - 0.3) / 0.4, half way from orange to red.
        Color c = t < 0.3f   ? Mix(Rgb(0xFFF3A0), Rgb(0xFFB23A), t / 0.3f)
                  : t < 0.7f ? Mix(Rgb(0xFFB23A), Rgb(0xE8432A), (t - 0.3f) / 0.4f)
                             : Mix(Rgb(0xE8432A), Rgb(0x4A3A36, 0.0f), (t - 0.7f) / 0.3f);
        c.a *= 0.85f * fadeIn;
        float s = p.size * (1.0f - 0.55f * t);
        quad(p.position, glm::vec2(s * 0.5f), p.phase + t, c);
        break;
      }
      case ParticleKind::Dust: {
        Color c = Rgb(0xB89B78, 0.5f * (1.0f - t) * fadeIn);
        float s = p.size * (0.6f + 1.4f * t);
        quad(p.position, glm::vec2(s * 0.5f), p.phase, c);
        break;
      }
      case ParticleKind::Confetti: {
        Color c = kConfettiTones[p.tone % 6];
        c.a = fadeOut;
        float flip = std::abs(std::cos(p.angle * 1.3f + p.phase));
        quad(p.position, {p.size * 0.5f, p.size * 0.3f * (0.25f + 0.75f * flip)}, p.angle, c);
        break;
      }
    }
  }
  context.SetTint(ownMaterial.color);
  context.AddTriangles(out);
}

}  // namespace platform
