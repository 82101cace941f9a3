#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// A whole file read by ReadRegularFile, or why it was not.
struct FileRead {
  std::string text;        // the file's bytes when ok()
  std::string problem;     // why not, to follow the quoted path: "is a folder, not a file"
  bool isMissing = false;  // nothing is at the path
  bool isLink = false;     // a symbolic link, refused with Links::Refuse
  bool ok() const { return problem.empty(); }
};

enum class Links { Follow, Refuse };

// Far above any text the game reads or writes (levels, settings, configuration documents are a few KB).
constexpr std::size_t kMaxTextFileBytes = std::size_t{16} << 20;

// Reads the whole file at path when it is a regular file of at most maxBytes. A folder, a device, a
// FIFO, a socket or a larger file (with Links::Refuse also a symbolic link) is refused before a byte
// is read, so nothing blocks, throws or grows without end.
FileRead ReadRegularFile(const std::string& path, std::size_t maxBytes, Links links = Links::Follow);

// What is at path itself; a link is not followed.
enum class EntryKind { Missing, RegularFile, Folder, Link, Other, Unknown };
EntryKind EntryKindOf(const std::string& path);
// Why an entry of that kind is no regular file, to follow its quoted path ("is a symbolic link");
// "" for a regular file.
std::string EntryProblem(EntryKind kind);

// Moves a damaged file out of the way, keeping it: renames path and each path + suffix there is
// (a link itself, never its target) to the first free path.corrupt, path.corrupt.1, ... (+ suffix).
// The new name of path, or nullopt with problem set when a rename failed.
std::optional<std::string> SetAside(const std::string& path, const std::vector<std::string>& suffixes,
                                    std::string& problem);

}  // namespace platform
