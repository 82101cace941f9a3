#pragma once

// The look of a level's ground: a bright surface band over a body that darkens with depth, with
// grass tufts, stones or glowing cracks by ground style. Cut into chunks a few dozen units wide
// so that a camera draws only what it can see.

#include <cstdint>

#include "content/levels/LevelDefinition.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Graphic.h"

namespace game {

class TerrainArt {
 public:
  struct Palette {
    platform::Color bandTop, bandBottom;  // the surface band
    platform::Color bodyTop, bodyBottom;  // the body under it, over the first few units
    platform::Color deep;                 // far below
    platform::Color rim;                  // the line along the surface
    platform::Color detail;               // tufts, stones, cracks
    platform::Color detailDark;
  };
  static Palette PaletteOf(GroundStyle style);

  static constexpr float kChunkWidth = 32.0f;
  static constexpr float kBandDepth = 0.4f;

  // Adds the ground's renderers under parent (placed at the world origin).
  static void Build(platform::GameObject& parent, const TerrainProfile& terrain, GroundStyle style, std::uint32_t seed,
                    int sortingOrder);
};

}  // namespace game
