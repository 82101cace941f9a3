#pragma once

#include <optional>
#include <string>

namespace platform {

// The game's persistent data folder: the user's data folder from SDL
// ($XDG_DATA_HOME/KavroGames/ZarnicBike/ on Linux, app storage on Android) unless the application
// sets an override (--data-dir). Created on first use.
//
// File operations take a plain file name ("AdsetupXML.xml"): a name with a path separator, "." or
// "..", or that is empty is refused with an error line, so no name reaches outside the folder.
class DataFolder {
 public:
  // The folder with a trailing separator, or "" when there is none (no HOME, folder not creatable;
  // an error is logged once).
  static std::string Path();
  // Replaces the user's data folder; "" returns to it.
  static void SetOverride(const std::string& folder);
  // Path() + fileName, or "" when the name is refused or there is no folder.
  static std::string FilePath(const std::string& fileName);

  // Writes text to a temporary file in the folder, syncs it and renames it over fileName, so a
  // reader sees the old or the new text, never a part. A link at either name is replaced, never
  // written through. False (with an error line) on failure.
  static bool WriteText(const std::string& fileName, const std::string& text);
  // The file's whole text; nullopt when it is missing (no log line), is not a regular file of at
  // most 16 MiB or cannot be read (an error line). A symbolic link is not followed: it is renamed
  // to fileName.corrupt (.corrupt.1, ...) like a damaged file, with an error line.
  static std::optional<std::string> ReadText(const std::string& fileName);

  static bool IsPlainFileName(const std::string& fileName);
};

}  // namespace platform
