/*
 * Builds a map from key to text out of the shipped defaults, then lets later sources change values
 * without adding keys. Both readers share Read, whose definesKeys flag decides whether a line is
 * stored directly or goes through Override, which refuses a key the map lacks. Defaults must
 * therefore be read before overrides. Values stay text until GetInt or GetDouble converts them, so
 * a bad number is reported when it is asked for, not at load. LoadForApplication fills the
 * caller's object only; SetCurrent is what installs one.
 */
#include "platform/storage/Settings.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/storage/FileChecks.h"
#include "platform/storage/Resources.h"

namespace platform {
namespace {

constexpr const char* kDefaultsResource = "settings.ini";
// The shipped defaults are about 3 KB; a settings file a thousand times that is no settings file.
constexpr std::size_t kMaxSettingsBytes = std::size_t{1} << 20;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::optional<Settings>& Installed() {
  static std::optional<Settings> settings;
  return settings;
}

// '\r' is in the set so that files with Windows line ends leave no stray character on the value.
// Blank text gives an empty view. The result points into the argument and must not outlive it.
std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

Settings Defaults() {
  Settings settings;
  if (auto text = Resources::LoadText(kDefaultsResource)) {
    (void)settings.ReadDefaults(*text, Resources::AssetPath(kDefaultsResource));
  } else {
    Log::Error("settings: the defaults file assets/settings.ini is missing; every setting uses its built-in default");
  }
  return settings;
}

}  // namespace

const Settings& Settings::Current() {
  auto& installed = Installed();
  // Defaults are loaded on the first call only if nothing was installed before. A later SetCurrent
  // assigns into the same object, so a reference returned earlier then shows the new values.
  if (!installed) installed = Defaults();
  return *installed;
}

void Settings::SetCurrent(const Settings& settings) { Installed() = settings; }

bool Settings::LoadForApplication(const std::string& settingsFile,
                                  const std::vector<std::pair<std::string, std::string>>& overrides, Settings& out) {
  // Whatever out held before is discarded, and the defaults put in place the keys that the two
  // later steps may change.
  out = Defaults();
  bool ok = true;
  if (!settingsFile.empty()) {
    const FileRead file = ReadRegularFile(settingsFile, kMaxSettingsBytes);
    if (!file.ok()) {
      Log::Error("settings: the settings file '" + settingsFile + "' " + file.problem +
                 "; its settings are not applied");
      ok = false;
    } else {
      (void)out.ReadOverrides(file.text, settingsFile);
    }
  }
  // Applied last, so these win over the file, and also when the file could not be read. For a
  // repeated key the later entry holds.
  for (const auto& [key, value] : overrides) (void)out.Override(key, value);
  return ok;
}

bool Settings::ReadDefaults(const std::string& text, const std::string& source) { return Read(text, source, true); }

bool Settings::ReadOverrides(const std::string& text, const std::string& source) { return Read(text, source, false); }

bool Settings::Read(const std::string& text, const std::string& source, bool definesKeys) {
  bool ok = true;
  std::string section;
  int lineNumber = 0;
  // Editors on Windows start a UTF-8 file with a byte-order mark; it is no part of the first key.
  size_t start = std::string_view(text).substr(0, kByteOrderMark.size()) == kByteOrderMark ? kByteOrderMark.size() : 0;
  // With "a=1" the only line ends at 3 and start becomes 4, which ends the loop. Text that ends in
  // a newline gives one more, empty line, which is skipped below.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string_view line = Trim(std::string_view(text).substr(start, end - start));
    start = end + 1;
    ++lineNumber;
    const std::string where = source + ":" + std::to_string(lineNumber);
    if (line.empty() || line.front() == '#' || line.front() == ';') continue;
    if (line.front() == '[') {
      // A lone "[" does not end in ']', so the line has at least two characters when substr runs
      // and size() - 2 cannot wrap. "[]" gives an empty name and is reported as bad.
      const std::string_view name = line.back() == ']' ? Trim(line.substr(1, line.size() - 2)) : "";
      if (name.empty()) {
        Log::Error("settings: " + where + ": bad section line '" + std::string(line) + "'");
        ok = false;
      }
      // A bad section line also ends the previous section: after "[net", the line "port = 1" is
      // read as plain "port".
      section = name.empty() ? "" : std::string(name) + ".";
      continue;
    }
    // Only the first '=' splits the line, so "link = page?a=1" keeps "page?a=1" as its value.
    const auto eq = line.find('=');
    const std::string_view name = eq == std::string_view::npos ? "" : Trim(line.substr(0, eq));
    if (name.empty()) {
      Log::Error("settings: " + where + ": expected 'key = value', got '" + std::string(line) + "'");
      ok = false;
      continue;
    }
    const std::string key = section + std::string(name);
    // eq is a real position here, since a line without '=' left name empty and was skipped. "key
    // =" is valid and stores an empty value.
    const std::string value(Trim(line.substr(eq + 1)));
    if (definesKeys) {
      // A repeated key is only a warning and leaves ok true.
      if (Has(key)) Log::Warning("settings: " + where + ": '" + key + "' is defined again; the later value holds");
      values[key] = value;
    } else if (!Override(key, value, where)) {
      ok = false;
    }
  }
  return ok;
}

bool Settings::Override(const std::string& key, const std::string& value, const std::string& source) {
  auto it = values.find(key);
  if (it == values.end()) {
    Log::Error("settings: " + source + ": unknown setting '" + key + "' ignored");
    return false;
  }
  it->second = value;
  return true;
}

std::string Settings::Get(const std::string& key, const std::string& def) const {
  auto it = values.find(key);
  // A key that is present with an empty value returns "", not def.
  return it != values.end() ? it->second : def;
}

int Settings::GetInt(const std::string& key, int def) const {
  auto it = values.find(key);
  if (it == values.end()) return def;
  const std::string& text = it->second;
  int value = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it cannot use, so ptr must reach the end: "12abc"
  // stops after 2 and is refused. A number too large for int is reported through ec.
  if (text.empty() || ec != std::errc() || ptr != text.data() + text.size()) {
    Log::Error("settings: '" + key + "' should be a whole number, is '" + text + "'; using " + std::to_string(def));
    return def;
  }
  return value;
}

double Settings::GetDouble(const std::string& key, double def) const {
  auto it = values.find(key);
  if (it == values.end()) return def;
  const std::string& text = it->second;
  double value = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars accepts "inf" and "nan" as doubles, so finiteness is checked separately.
  if (text.empty() || ec != std::errc() || ptr != text.data() + text.size() || !std::isfinite(value)) {
    Log::Error("settings: '" + key + "' should be a number, is '" + text + "'; using the default");
    return def;
  }
  return value;
}

}  // namespace platform
