// The level reader on any text: a level file is a bundled asset today, but a modded or damaged one
// must be refused with a line naming its fault, never crash the game or run out of bounds.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "content/levels/LevelFile.h"
#include "platform/core/Log.h"

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  platform::Log::SetEchoToStderr(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const std::optional<game::LevelDefinition> level = game::LevelFile::Parse(text, "fuzz.xml", error);
  if (!level && error.empty()) __builtin_trap();  // a refusal always says why
  return 0;
}
