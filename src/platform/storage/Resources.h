#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform {

// The game's read-only resource folder, assets/. It is looked for next to the executable first,
// then where `cmake --install` puts it (bin/../share/zarnic-bike/assets: an installed game), then
// in the source tree the program was built from (ZB_SOURCE_DIR).
//
// Resource paths are relative, with '/' between folders ("levels/01.xml"); an absolute path or a
// ".." part is refused with an error line, so no resource name reaches outside assets/.
class Resources {
 public:
  // The resource folder with a trailing separator.
  static std::string Root();
  // Replaces the resource folder (tests, tools); "" returns to the one found at start.
  static void SetRootOverride(const std::string& folder);
  // Root() + path, or "" when the path is refused. The file need not exist.
  static std::string AssetPath(const std::string& path);
  // The whole text of a resource. A path without an extension also finds path + ".txt", ".xml",
  // ".json" or ".csv" ("ainames" finds "ainames.txt"). nullopt when there is none (a warning) or it
  // cannot be read or is larger than 16 MiB (an error).
  static std::optional<std::string> LoadText(const std::string& path);
  // Resource paths of the regular files directly under folder, sorted by name, keeping only names
  // ending in one of extensions (lower-case, with the dot; empty keeps all). Empty when missing.
  static std::vector<std::string> ListFiles(const std::string& folder, const std::vector<std::string>& extensions = {});

  static bool IsSafeRelativePath(const std::string& path);
};

}  // namespace platform
