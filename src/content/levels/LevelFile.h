#pragma once

// Reads a level file, assets/levels/NN.xml. The format, by example:
//
//   <level name="Green Meadow" skybox="1" reward="100" ground="grass" friction="0.8" decor="auto"
//          gold="19.9" silver="23.5">
//     <track start="-40">
//       <flat length="50"/>
//       <crate dx="6" size="1"/>
//       <hill length="30" height="3"/>
//       ...
//       <finish dx="10"/>
//       <flat length="60"/>
//     </track>
//   </level>
//
// <level>: name (shown to the player), skybox 1 ... 9 (sky and weather: 3 leaves, 4 rain,
// 9 snow), reward (coins, >= 0), ground (grass, dirt, sand, snow, rock, autumn, volcanic, salt,
// dock, mine),
// friction of the ground (0 ... 2, default 0.8), decor "auto" (default: trees, rocks and the
// like are scattered by the ground style) or "none", gold and silver (medal times in seconds; a
// finish is bronze). A medal time that is missing, not a number, not above 0 or above an hour,
// or a silver faster than gold, only takes that medal away, with a warning naming the file.
//
// <track start="X">: one list, read in order, of terrain pieces and of things placed along it.
// The terrain begins at (X, 0) (X <= -20, default -40) and each piece continues it to the right
// from the cursor, the end of the terrain so far. The ground must be level at height 0 around
// x = 0, where every bike starts. Terrain pieces (lengths are horizontal, > 0):
//   flat length                      level ground
//   line length rise                 a straight edge (rise < 0 goes down)
//   slope length rise                a smooth S-shaped climb or descent
//   hill length height               a smooth bump up and back (height < 0: a dip)
//   bumps length height count        a row of small bumps
//   kicker length height [drop]      a curved jump ramp, then a steep fall of `drop` (default
//                                    0.8) back to the height it started at
//   drop depth [length]              a steep edge down (default length 0.6)
//   step height [length]             a steep edge up (default length 0.4)
//   pit length depth [wall] [fill] [fillDepth]
//                                    steep walls (default 1 wide) down to a flat floor and up
//                                    again; fill water, lava or spikes (fillDepth: the liquid's
//                                    depth, default 0.6 x depth; the spikes' height)
//   point dx dy                      one corner, relative to the cursor
// Things placed along the track take their x from `dx` (from the cursor, default 0) or from
// `x` (absolute), never both, and stand on the ground there:
//   ramp length height               a wooden jump ramp (a separate solid body)
//   crate|barrel|log|rock [size]     a loose obstacle the bike can push
//   spikes length [height]           a row of spikes: a solid hazard tagged "Path"
//   saw [radius] [height]            a saw blade, its centre `height` above the ground: solid, "Path"
//   water|lava length depth          a pool filling the ground up to `depth` above its lowest point:
//                                    a trigger zone tagged "Path"
//   zone view length                 a camera zone, view "far" (tag "FarView") or "close"
//                                    (tag "CloseUpView")
//   finish [viewX viewY viewZ]       the finish line (exactly one); the finish camera sits at the
//                                    view offset from the finish on the ground (default 5, 3, -13)
//   decor kind [scale]               tree, pine, bush, boulder, cactus, sign, flag, fence, lamp
//   pace speed                       from here on the built-in rider aims for this speed
// The terrain must reach at least 20 past the finish line. Unknown elements, missing or bad
// numbers and values out of range are errors that name the file and line.
//
// Limits keep any level cheap to build and to race; a level beyond one is refused with an error
// naming the file (and line) and the limit. A file is at most 128 KiB. A level has at most 600
// terrain pieces, 8000 terrain points (a curve takes about one per 0.8 of length, a bump at least 6),
// 200 things placed along the track, of them 40 loose obstacles (crate, barrel, log, rock). One
// terrain piece is at most 1000 long (bumps: count at most 100); the whole terrain is at most
// 12000 long and at most 500 from its lowest point to its highest.

#include <cstddef>
#include <optional>
#include <string>

#include "content/levels/LevelDefinition.h"

namespace platform {
class XmlDocument;
}

namespace game {

class LevelFile {
 public:
  // The levels that ship: assets/levels/01.xml ... 20.xml, raced and unlocked in this order.
  static constexpr int kLevelCount = 20;

  // The limits above. The twenty shipped levels, measured, reach at most 4212 bytes (1/31 of the
  // limit), 78 pieces (1/7), about 680 terrain points (1/11), 35 things (1/5), 3 obstacles (1/13),
  // a 70 long piece (1/14), 6 bumps (1/16), 1600 of length (1/7) and 22.6 of height (1/22).
  static constexpr std::size_t kMaxFileBytes = std::size_t{128} << 10;
  static constexpr int kMaxTerrainPieces = 600;
  static constexpr std::size_t kMaxPoints = 8000;
  static constexpr int kMaxThings = 200;
  static constexpr std::size_t kMaxObstacles = 40;
  static constexpr float kMaxPieceLength = 1000.0f;
  static constexpr int kMaxBumps = 100;
  static constexpr float kMaxLength = 12000.0f;
  static constexpr float kMaxHeightSpan = 500.0f;
  static constexpr float kMaxMedalS = 3600.0f;

  // Resource path of a level: "levels/01.xml" for 1.
  static std::string PathOf(int levelNumber);

  // Reads and checks a level resource. On failure logs one error line naming the file and the
  // problem and returns nullopt.
  static std::optional<LevelDefinition> Load(const std::string& resourcePath);
  // Reads a level from XML text; error gets "source:line: problem" on failure (nothing logged).
  static std::optional<LevelDefinition> Parse(const std::string& text, const std::string& source, std::string& error);
  // A plain flat track with a finish, raced when a level file cannot be read.
  static LevelDefinition Fallback(const std::string& source);
};

}  // namespace game
