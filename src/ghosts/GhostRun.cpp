/*
 * Turns a recorded ride into a compact, checksummed byte string and back, and reads a pose out of
 * a ride at a given time. Encode rounds poses to integers and writes second differences as
 * varints; Decode checks the header and then rebuilds the integers with the same Channel state.
 * Save and Load put the two around the data folder, and LoadResource sends bundled files through
 * the same Decode. The header is written in sequence but read by fixed offsets, so Encode and
 * Decode must change together.
 */
#include "ghosts/GhostRun.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Resources.h"

namespace game {
namespace {

using platform::Log;

// Quantisation: millimetres and hundredths of a degree.
constexpr double kPositionScale = 1000.0;
constexpr double kAngleScale = 100.0;
// No coordinate of a level comes near this; a decoded value past it is damage.
constexpr std::int64_t kMaxMagnitude = 1'000'000'000;

// Rounds to the nearest unit, so 1.5 at scale 1000 gives 1500. The clamp comes before the cast
// because a double too large for the integer type has no defined conversion.
std::int64_t Quantise(float value, double scale) {
  const double scaled = std::round(static_cast<double>(value) * scale);
  return static_cast<std::int64_t>(
      std::clamp(scaled, -static_cast<double>(kMaxMagnitude), static_cast<double>(kMaxMagnitude)));
}

void PutU16(std::string& out, std::uint32_t v) {
  out.push_back(static_cast<char>(v & 0xffu));
  out.push_back(static_cast<char>((v >> 8) & 0xffu));
}
void PutU32(std::string& out, std::uint32_t v) {
  PutU16(out, v & 0xffffu);
  PutU16(out, v >> 16);
}
// Reads two bytes, so the caller must have checked that at + 1 is inside the input. The casts
// through unsigned char stop a byte such as 0xff from being sign-extended over the higher bits.
std::uint32_t GetU16(std::string_view in, std::size_t at) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(in[at])) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(in[at + 1])) << 8;
}
std::uint32_t GetU32(std::string_view in, std::size_t at) { return GetU16(in, at) | GetU16(in, at + 2) << 16; }

void PutVarint(std::string& out, std::int64_t value) {
  // Zigzag: small magnitudes of either sign take few bytes.
  std::uint64_t v = (static_cast<std::uint64_t>(value) << 1) ^ static_cast<std::uint64_t>(value >> 63);
  // Seven bits go out per byte, lowest first, and the top bit says that more follow. The value 300
  // becomes 600 after zigzag and is written as 0xD8 0x04.
  while (v >= 0x80u) {
    out.push_back(static_cast<char>((v & 0x7fu) | 0x80u));
    v >>= 7;
  }
  out.push_back(static_cast<char>(v));
}

// False on a truncated or over-long number.
bool GetVarint(std::string_view in, std::size_t& at, std::int64_t& value) {
  std::uint64_t v = 0;
  // Shifts 0 to 63 allow ten bytes, enough for 64 bits; a tenth byte that still announces another
  // ends in the false below.
  for (int shift = 0; shift < 64; shift += 7) {
    if (at >= in.size()) return false;
    const auto byte = static_cast<unsigned char>(in[at++]);
    v |= static_cast<std::uint64_t>(byte & 0x7fu) << shift;
    if ((byte & 0x80u) == 0) {
      // Undoes the zigzag: 5 gives 2 ^ -1 = -3, and 6 gives 3 ^ 0 = 3.
      value = static_cast<std::int64_t>(v >> 1) ^ -static_cast<std::int64_t>(v & 1u);
      return true;
    }
  }
  return false;
}

// Hashes both parts as if they were one string, so header and payload need not be joined first.
std::uint32_t Fnv1a(std::string_view a, std::string_view b) {
  std::uint32_t hash = 2166136261u;
  for (std::string_view part : {a, b}) {
    for (char c : part) {
      hash ^= static_cast<unsigned char>(c);
      hash *= 16777619u;
    }
  }
  return hash;
}

// Second differences of one channel, kept between poses.
struct Channel {
  std::int64_t value = 0;
  std::int64_t step = 0;
};

}  // namespace

GhostPose GhostRun::PoseAt(std::int64_t sinceStartUs) const {
  if (poses.empty()) return {};
  if (sinceStartUs <= 0 || stepUs <= 0) return poses.front();
  // At 50000 us with steps of 20000 us the index is 2 and t is 0.5, halfway between poses 2 and 3.
  // The check on the next line keeps index + 1 inside the vector.
  const std::int64_t index = sinceStartUs / stepUs;
  if (index >= static_cast<std::int64_t>(poses.size()) - 1) return poses.back();
  const float t = static_cast<float>(sinceStartUs % stepUs) / static_cast<float>(stepUs);
  const GhostPose& a = poses[static_cast<std::size_t>(index)];
  const GhostPose& b = poses[static_cast<std::size_t>(index) + 1];
  float turn = b.angleDeg - a.angleDeg;  // the short way round
  // From 350 to 10 degrees the plain difference is -340; rounding -340 / 360 gives -1, so the turn
  // becomes +20. The returned angle may therefore pass 360.
  turn -= 360.0f * std::round(turn / 360.0f);
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.angleDeg + turn * t};
}

std::string GhostFile::Encode(const GhostRun& run) {
  std::string payload;
  payload.reserve(run.poses.size() * 3 + 16);
  Channel channels[3];
  for (const GhostPose& pose : run.poses) {
    const std::int64_t values[3] = {Quantise(pose.x, kPositionScale), Quantise(pose.y, kPositionScale),
                                    Quantise(pose.angleDeg, kAngleScale)};
    for (int c = 0; c < 3; ++c) {
      // Differences are taken between rounded integers, not floats, so rounding errors don't add
      // up along the run. Values 5000, 5200, 5400 have steps 5000, 200, 200 and are stored as
      // 5000, -4800, 0.
      const std::int64_t step = values[c] - channels[c].value;
      PutVarint(payload, step - channels[c].step);
      channels[c] = {values[c], step};
    }
  }
  std::string header(kMagic, sizeof kMagic);
  PutU16(header, kVersion);
  // Clamped because PutU16 keeps just the low 16 bits: 65537 would otherwise be stored as level 1.
  PutU16(header, static_cast<std::uint32_t>(std::clamp(run.level, 0, 0xffff)));
  PutU16(header, static_cast<std::uint32_t>(std::clamp(run.bike, 0, 0xffff)));
  PutU16(header, 0);
  PutU32(header, static_cast<std::uint32_t>(std::clamp<std::int64_t>(run.stepUs, 0, 0xffffffff)));
  PutU32(header, static_cast<std::uint32_t>(std::max(run.timeMs, 0)));
  PutU32(header, static_cast<std::uint32_t>(run.poses.size()));
  PutU32(header, static_cast<std::uint32_t>(payload.size()));
  // The hash is computed before PutU32 appends to the header, so it covers exactly the 28 bytes
  // written so far, the range Decode hashes.
  PutU32(header, Fnv1a(header, payload));
  return header + payload;
}

// On refusal, problem gets a phrase that reads on from a file name, as Load and LoadResource log
// it; on success it is left untouched.
std::optional<GhostRun> GhostFile::Decode(std::string_view bytes, int expectedLevel, std::string& problem) {
  if (bytes.size() > kMaxBytes) {
    problem = "is " + std::to_string(bytes.size()) + " bytes, more than any run";
    return std::nullopt;
  }
  // The size test must come first: it keeps memcmp and the fixed-offset reads inside the input,
  // and the subtraction of kHeaderSize below from wrapping.
  if (bytes.size() < kHeaderSize || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
    problem = "is no recorded run";
    return std::nullopt;
  }
  const std::uint32_t version = GetU16(bytes, 4);
  if (version != kVersion) {
    problem = "has format version " + std::to_string(version) + ", not " + std::to_string(kVersion);
    return std::nullopt;
  }
  GhostRun run;
  run.level = static_cast<int>(GetU16(bytes, 6));
  run.bike = static_cast<int>(GetU16(bytes, 8));
  run.stepUs = GetU32(bytes, 12);
  const std::uint32_t timeMs = GetU32(bytes, 16);
  const std::uint32_t count = GetU32(bytes, 20);
  const std::uint32_t payloadSize = GetU32(bytes, 24);
  if (payloadSize != bytes.size() - kHeaderSize) {
    problem = "is cut short or has bytes past its end";
    return std::nullopt;
  }
  const std::string_view payload = bytes.substr(kHeaderSize);
  if (Fnv1a(bytes.substr(0, 28), payload) != GetU32(bytes, 28)) {
    problem = "fails its checksum";
    return std::nullopt;
  }
  if (expectedLevel != 0 && run.level != expectedLevel) {
    problem = "is a run of level " + std::to_string(run.level) + ", not " + std::to_string(expectedLevel);
    return std::nullopt;
  }
  // A pose takes at least three bytes, one per channel, so a payload of 300 bytes can hold at most
  // 100 poses. This and kMaxPoses bound the reserve below, and the time limit lets timeMs fit an
  // int.
  if (GetU16(bytes, 10) != 0 || run.bike < 1 || run.stepUs < 1000 || run.stepUs > 1'000'000 || count == 0 ||
      count > kMaxPoses || timeMs > 0x7fffffffu || count > payloadSize / 3) {
    problem = "has impossible header values";
    return std::nullopt;
  }
  run.timeMs = static_cast<int>(timeMs);
  run.poses.reserve(count);
  Channel channels[3];
  std::size_t at = 0;
  for (std::uint32_t i = 0; i < count; ++i) {
    std::int64_t values[3];
    for (int c = 0; c < 3; ++c) {
      std::int64_t change = 0;
      // The change is checked before it is added: an arbitrary 64-bit number could overflow the
      // signed sums, while these limits keep step and value within a few billion until their own
      // range check.
      if (!GetVarint(payload, at, change) || change < -2 * kMaxMagnitude || change > 2 * kMaxMagnitude) {
        problem = "has a damaged pose " + std::to_string(i);
        return std::nullopt;
      }
      channels[c].step += change;
      channels[c].value += channels[c].step;
      if (channels[c].step < -2 * kMaxMagnitude || channels[c].step > 2 * kMaxMagnitude ||
          channels[c].value < -kMaxMagnitude || channels[c].value > kMaxMagnitude) {
        problem = "has a pose out of range at " + std::to_string(i);
        return std::nullopt;
      }
      values[c] = channels[c].value;
    }
    run.poses.push_back({static_cast<float>(static_cast<double>(values[0]) / kPositionScale),
                         static_cast<float>(static_cast<double>(values[1]) / kPositionScale),
                         static_cast<float>(static_cast<double>(values[2]) / kAngleScale)});
  }
  // The poses must use up the payload exactly; leftover bytes mean that the count and the data
  // disagree.
  if (at != payload.size()) {
    problem = "has bytes past its last pose";
    return std::nullopt;
  }
  return run;
}

std::string GhostFile::FileNameOf(int level) {
  char name[40];
  std::snprintf(name, sizeof name, "ghost_level_%02d.zbg", level);
  return name;
}

bool GhostFile::Save(const GhostRun& run) {
  const bool saved = platform::DataFolder::WriteText(FileNameOf(run.level), Encode(run));
  if (saved) {
    Log::Info("ghost: saved the run of level " + std::to_string(run.level) + " (" + std::to_string(run.poses.size()) +
              " steps)");
  }
  return saved;
}

std::optional<GhostRun> GhostFile::Load(int level) {
  const std::string name = FileNameOf(level);
  std::optional<std::string> bytes = platform::DataFolder::ReadText(name);
  if (!bytes) return std::nullopt;
  std::string problem;
  // The level inside the file decides, not its name: a ghost of level 4 renamed to level 3 is
  // refused.
  std::optional<GhostRun> run = Decode(*bytes, level, problem);
  if (!run) Log::Warning("ghost: " + name + " " + problem + "; ignored");
  return run;
}

std::optional<GhostRun> GhostFile::LoadResource(const std::string& resourcePath, int level) {
  std::optional<std::string> bytes = platform::Resources::LoadText(resourcePath);
  if (!bytes) return std::nullopt;
  std::string problem;
  std::optional<GhostRun> run = Decode(*bytes, level, problem);
  if (!run) Log::Warning("ghost: " + resourcePath + " " + problem + "; ignored");
  return run;
}

}  // namespace game
