#pragma once

// One level as read from its file (LevelFile.h describes the format). Every x is a world
// coordinate; heights of things placed on the ground are measured from the terrain under them.
// Bikes start at x = 0 on level ground at height 0.

#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "content/levels/TerrainProfile.h"

namespace game {

enum class GroundStyle { grass, dirt, sand, snow, rock, autumn, volcanic, salt, dock, mine };
enum class HazardKind { spikes, saw, water, lava };
enum class PropKind { crate, barrel, log, rock };
enum class DecorKind { tree, pine, bush, boulder, cactus, sign, flag, fence, lamp };

struct LevelRamp {
  float x = 0;       // foot of the ramp
  float length = 4;  // along the ground
  float height = 1;  // of the lip above the ground at the foot
};

struct LevelProp {
  PropKind kind = PropKind::crate;
  float x = 0;
  float size = 1;  // edge, diameter or log length
};

struct LevelHazard {
  HazardKind kind = HazardKind::spikes;
  float x = 0;       // left end (spikes, liquids) or centre (saw)
  float length = 1;  // span of a row or pool; a saw's diameter
  float height = 1;  // spikes' height, a saw's centre above the ground, a pool's depth
};

struct LevelZone {
  bool isFarView = true;  // "FarView", else "CloseUpView"
  float x = 0;
  float length = 10;
};

struct LevelDecor {
  DecorKind kind = DecorKind::tree;
  float x = 0;
  float scale = 1;
};

// From x on, the built-in rider aims for this forward speed (units per second).
struct LevelPace {
  float x = 0;
  float speed = 18;
};

struct LevelDefinition {
  std::string source;  // resource path, for messages
  std::string name;
  int skybox = 1;  // 1 ... 9
  int reward = 0;  // coins for finishing
  // Medal times in milliseconds: a finish at or under one wins that medal (a finish alone is
  // bronze). Missing or damaged in the file: that medal cannot be won.
  std::optional<int> goldMs;
  std::optional<int> silverMs;
  std::vector<std::string> warnings;  // what was wrong but did not stop the level (medal times)
  GroundStyle ground = GroundStyle::grass;
  float friction = 0.8f;     // of the terrain's surface
  bool scatterDecor = true;  // add trees, rocks and the like along the track by itself
  TerrainProfile terrain;
  float finishX = 0;
  glm::vec3 finishView{5.0f, 3.0f, -13.0f};  // the finish camera, from the finish line on the ground
  std::vector<LevelRamp> ramps;
  std::vector<LevelProp> props;
  std::vector<LevelHazard> hazards;
  std::vector<LevelZone> zones;
  std::vector<LevelDecor> decor;
  std::vector<LevelPace> pace;  // sorted by x
};

}  // namespace game
