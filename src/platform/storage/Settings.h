#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// The application's settings: network identifiers, store and social links, the configuration
// address, input bindings. assets/settings.ini defines every key with its default; a settings file
// given with --settings and then each --set KEY=VALUE may change those keys only. An unknown key
// or a malformed line is an error line naming where it came from, and is skipped.
//
// File format: "key = value" per line, both trimmed; blank lines and lines starting with '#' or ';'
// are ignored ('#' later in a line is part of the value, so links keep their fragments);
// "[section]" prefixes the keys after it with "section."; a UTF-8 byte-order mark at the start is skipped.
class Settings {
 public:
  // The application's settings. Until the application installs some, the defaults of
  // assets/settings.ini.
  static const Settings& Current();
  static void SetCurrent(const Settings& settings);
  // assets/settings.ini, then settingsFile (when not ""), then overrides. False (one error line,
  // the file's settings not applied) when settingsFile is not a regular file of at most 1 MiB or
  // cannot be read; unknown keys and bad lines are logged and skipped but do not fail.
  static bool LoadForApplication(const std::string& settingsFile,
                                 const std::vector<std::pair<std::string, std::string>>& overrides, Settings& out);

  // Reads lines that define keys (the defaults). False when any line was bad.
  bool ReadDefaults(const std::string& text, const std::string& source);
  // Reads lines that change known keys. False when any line was bad or named an unknown key.
  bool ReadOverrides(const std::string& text, const std::string& source);
  // Changes one known key. False (with an error line naming source) for an unknown key.
  bool Override(const std::string& key, const std::string& value, const std::string& source = "--set");

  bool Has(const std::string& key) const { return values.count(key) > 0; }
  std::string Get(const std::string& key, const std::string& def = "") const;
  // def when the key is missing or its value is not a whole number (an error line).
  int GetInt(const std::string& key, int def = 0) const;
  double GetDouble(const std::string& key, double def = 0) const;
  const std::map<std::string, std::string>& all() const { return values; }

 private:
  bool Read(const std::string& text, const std::string& source, bool definesKeys);

  std::map<std::string, std::string> values;
};

}  // namespace platform
