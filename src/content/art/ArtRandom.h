#pragma once

#include <cstdint>

namespace game {

// A small seeded random sequence for laying out scenery: the same seed gives the same level
// picture on every machine and every run (the engine's Random is for gameplay).
class ArtRandom {
 public:
  explicit ArtRandom(std::uint32_t seed) : state(seed * 2654435761u + 0x9E3779B9u) {}

  // Uniform in [0, 1).
  float Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state >> 8) * (1.0f / 16777216.0f);
  }
  float Range(float min, float max) { return min + (max - min) * Next(); }

 private:
  std::uint32_t state;
};

}  // namespace game
