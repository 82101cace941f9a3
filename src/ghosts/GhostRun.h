#pragma once

// A recorded race: the bike's pose at every physics step from the release of the bikes, and the
// file it is kept in.
//
// File layout (little-endian): magic "ZBGH", u16 format version, u16 level, u16 bike (1-based),
// u16 zero, u32 physics step in microseconds, u32 finish time in ms, u32 pose count, u32 payload
// size, u32 checksum (FNV-1a over the header's first 28 bytes and the payload), then the payload:
// per pose x and y in millimetres and the angle in hundredths of a degree, each as the change of
// its change from the previous step (second differences), zigzag varints. A bike's velocity
// changes little per step, so most values take one byte: about 9 KB per minute at 50 steps/s.
//
// Decode trusts nothing: a short, long, oversized, checksum-failing or foreign file (another
// level, another version) is refused with the reason.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct GhostPose {
  float x = 0.0f;
  float y = 0.0f;
  float angleDeg = 0.0f;
};

struct GhostRun {
  int level = 0;
  int bike = 1;  // 1-based
  int timeMs = 0;
  std::int64_t stepUs = 20'000;
  std::vector<GhostPose> poses;  // poses[i]: i steps after the release

  // The pose at a time since the release, interpolated between the two steps around it; the
  // first pose before the start, the last after the end. An empty run gives a default pose.
  GhostPose PoseAt(std::int64_t sinceStartUs) const;
};

class GhostFile {
 public:
  static constexpr char kMagic[4] = {'Z', 'B', 'G', 'H'};
  static constexpr std::uint16_t kVersion = 1;
  static constexpr std::size_t kHeaderSize = 32;
  static constexpr std::size_t kMaxBytes = 1 << 20;  // an hour of riding is well under this
  static constexpr std::uint32_t kMaxPoses = 200'000;

  // Poses are stored quantised: a decoded run holds the rounded values.
  static std::string Encode(const GhostRun& run);
  // expectedLevel 0 accepts any level.
  static std::optional<GhostRun> Decode(std::string_view bytes, int expectedLevel, std::string& problem);

  // "ghost_level_03.zbg": the player's best run of a level, in the data folder.
  static std::string FileNameOf(int level);
  // Written atomically; false (with an error line) on failure.
  static bool Save(const GhostRun& run);
  // The player's ghost of a level; nullopt when there is none, or (with a warning) when it is
  // damaged or foreign.
  static std::optional<GhostRun> Load(int level);
  // A bundled rival run (assets/ghosts/...), checked the same way.
  static std::optional<GhostRun> LoadResource(const std::string& resourcePath, int level);
};

}  // namespace game
