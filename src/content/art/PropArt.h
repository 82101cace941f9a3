#pragma once

// Drawings of the things on a track, from shapes, in one flat style with a thin dark outline:
// scenery (trees, rocks, signs, lamps...), the loose obstacles, the hazards, ramps and the finish
// gate. Each draws into a ShapeRenderer in that renderer's local units; `foot` is where a thing
// stands on the ground.

#include <vector>

#include <glm/glm.hpp>

#include "content/art/ArtRandom.h"
#include "content/levels/LevelDefinition.h"
#include "platform/render/ShapeRenderer.h"

namespace game {

class PropArt {
 public:
  static void Decor(platform::ShapeRenderer& out, DecorKind kind, GroundStyle ground, glm::vec2 foot, float scale,
                    ArtRandom& random);
  // Centred on the origin (the object carries the position).
  static void Crate(platform::ShapeRenderer& out, float size);
  static void Barrel(platform::ShapeRenderer& out, float diameter);
  static void Log(platform::ShapeRenderer& out, float length, float diameter);
  static void Rock(platform::ShapeRenderer& out, float size, ArtRandom& random);
  static void Saw(platform::ShapeRenderer& out, float radius);
  // Ramp: the outline as placed in the world.
  static void Ramp(platform::ShapeRenderer& out, const std::vector<glm::vec2>& outline);
  // A row of spikes standing on the given ground points.
  static void Spikes(platform::ShapeRenderer& out, const std::vector<glm::vec2>& ground, float height);
  static void Pool(platform::ShapeRenderer& out, bool isLava, float x0, float x1, float top, float bottom);
  // The pool's moving surface: a strip of wave crests under the surface line, from x0 to x1 and
  // `height` up from the renderer's origin, in a repeating texture meant to scroll along x.
  static void PoolRipples(platform::ShapeRenderer& out, bool isLava, float x0, float x1, float height);
  // The finish gate standing at foot, with its chequered banner.
  static void FinishGate(platform::ShapeRenderer& out, glm::vec2 foot, float width, float height);
  static void StartLine(platform::ShapeRenderer& out, glm::vec2 foot);
};

}  // namespace game
