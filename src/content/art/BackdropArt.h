#pragma once

// The distant scenery behind a level: three ranges of hills or mountains at growing depth, each
// paler and closer to the sky's horizon colour than the one before (the perspective cameras give
// the parallax), trees along the nearest ridge, clouds in day skies and, by ground style, dunes,
// snowy peaks or a glowing volcano.

#include <cstdint>

#include "content/levels/LevelDefinition.h"
#include "platform/core/GameObject.h"
#include "platform/render/SkyMaterial.h"

namespace game {

class BackdropArt {
 public:
  static void Build(platform::GameObject& parent, const LevelDefinition& level, platform::SkyLook sky,
                    std::uint32_t seed);
};

}  // namespace game
