// The ghost loader on any bytes. A ghost file is the player's own (it lives in the data folder, where
// anything may replace it). The checksum would stop almost every mutation at the header, so each
// input is also decoded with its payload size and checksum made to agree, which reaches the poses.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ghosts/GhostRun.h"
#include "platform/core/Log.h"

namespace {

void PutU32(std::string& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// FNV-1a over the header's first 28 bytes and the payload, as the file stores it.
std::uint32_t Checksum(std::string_view bytes) {
  std::uint32_t hash = 2166136261u;
  const auto add = [&hash](std::string_view part) {
    for (const char c : part) hash = (hash ^ static_cast<std::uint8_t>(c)) * 16777619u;
  };
  add(bytes.substr(0, 28));
  add(bytes.substr(game::GhostFile::kHeaderSize));
  return hash;
}

void Decode(std::string_view bytes) {
  std::string problem;
  const std::optional<game::GhostRun> run = game::GhostFile::Decode(bytes, 0, problem);
  if (!run) {
    if (problem.empty()) __builtin_trap();  // a refusal always says why
    return;
  }
  if (run->poses.empty()) __builtin_trap();
  // Before the start, inside, and far past the end.
  for (const std::int64_t at : {std::int64_t{-1}, run->stepUs / 2, std::int64_t{run->timeMs} * 1000, INT64_MAX / 2}) {
    (void)run->PoseAt(at);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  platform::Log::SetEchoToStderr(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  Decode(bytes);
  if (bytes.size() >= game::GhostFile::kHeaderSize) {
    PutU32(bytes, 24, static_cast<std::uint32_t>(bytes.size() - game::GhostFile::kHeaderSize));
    PutU32(bytes, 28, Checksum(bytes));
    Decode(bytes);
  }
  return 0;
}
