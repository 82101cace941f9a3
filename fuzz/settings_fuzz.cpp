// The settings reader on any text, as a defaults file and as a --settings file over the bundled
// defaults, then every value read back as the game reads them (text, whole number, decimal).

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/core/Log.h"
#include "platform/storage/Settings.h"

namespace {

platform::Settings bundled;

void ReadBack(const platform::Settings& settings) {
  for (const auto& [key, value] : settings.all()) {
    (void)settings.Get(key);
    (void)settings.GetInt(key, 7);
    (void)settings.GetDouble(key, 0.5);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  platform::Log::SetEchoToStderr(false);
  bundled = platform::Settings::Current();  // assets/settings.ini
  if (bundled.all().empty()) __builtin_trap();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  platform::Settings fresh;
  (void)fresh.ReadDefaults(text, "fuzz.ini");
  ReadBack(fresh);
  platform::Settings changed = bundled;
  (void)changed.ReadOverrides(text, "fuzz.ini");
  ReadBack(changed);
  return 0;
}
