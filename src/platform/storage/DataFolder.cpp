#include "platform/storage/DataFolder.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/storage/FileChecks.h"
#include "platform/storage/StorageSync.h"

namespace platform {
namespace {

struct FolderState {
  std::string override;
  std::optional<std::string> resolved;  // cached result of Path()
};

FolderState& State() {
  static FolderState state;
  return state;
}

std::string WithSeparator(std::string folder) {
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

std::string Resolve(const std::string& override) {
  if (!override.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(override, ec);
    if (ec || !std::filesystem::is_directory(override, ec)) {
      Log::Error("data folder: cannot create '" + override + "': " + (ec ? ec.message() : "not a folder"));
      return "";
    }
    return WithSeparator(override);
  }
#if defined(__linux__) && !defined(__ANDROID__)
  // The XDG rules say to ignore an empty or relative XDG_DATA_HOME; SDL would build "/KavroGames/..."
  // or a path relative to the working folder from it.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] != '/') unsetenv("XDG_DATA_HOME");
#endif
  char* pref = SDL_GetPrefPath("KavroGames", "ZarnicBike");
  if (pref == nullptr) {
    Log::Error(std::string("data folder: the user's data folder is unavailable: ") + SDL_GetError());
    return "";
  }
  std::string folder = pref;
  SDL_free(pref);
  return WithSeparator(folder);
}

std::string ErrnoText() { return std::strerror(errno); }

// A refused name may hold control bytes; keep the log line on one readable line.
std::string Printable(std::string text) {
  for (char& c : text) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  }
  return text;
}

// Writes all of text to fd, going round short writes and interruptions.
bool WriteAll(int fd, const std::string& text) {
  const char* data = text.data();
  size_t left = text.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, data, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

std::string DataFolder::Path() {
  auto& state = State();
  if (!state.resolved) state.resolved = Resolve(state.override);
  return *state.resolved;
}

void DataFolder::SetOverride(const std::string& folder) {
  State().override = folder;
  State().resolved.reset();
}

bool DataFolder::IsPlainFileName(const std::string& fileName) {
  return !fileName.empty() && fileName != "." && fileName != ".." &&
         fileName.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

std::string DataFolder::FilePath(const std::string& fileName) {
  if (!IsPlainFileName(fileName)) {
    Log::Error("data folder: refused file name '" + Printable(fileName) + "' (a plain file name is needed)");
    return "";
  }
  const std::string folder = Path();
  return folder.empty() ? "" : folder + fileName;
}

bool DataFolder::WriteText(const std::string& fileName, const std::string& text) {
  const std::string target = FilePath(fileName);
  if (target.empty()) return false;
  const std::string temp = Path() + "." + fileName + ".tmp";
  // Only a file this call creates is written: whatever is at the temporary name (a copy left by a
  // crash, a planted link) is removed, never opened; unlink takes a link itself, not its target.
  const auto create = [&] { return ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644); };
  int fd = create();
  if (fd < 0 && errno == EEXIST && ::unlink(temp.c_str()) == 0) fd = create();
  if (fd < 0) {
    Log::Error("data folder: cannot write '" + temp + "': " + ErrnoText());
    return false;
  }
  // Synced before the rename: after a power cut the name points at the whole new text.
  const bool written = WriteAll(fd, text) && ::fsync(fd) == 0;
  const std::string writeError = written ? "" : ErrnoText();
  const bool closed = ::close(fd) == 0;
  if (!written || !closed) {
    Log::Error("data folder: writing '" + temp + "' failed: " + (written ? ErrnoText() : writeError));
    ::unlink(temp.c_str());
    return false;
  }
  if (std::rename(temp.c_str(), target.c_str()) != 0) {
    Log::Error("data folder: cannot replace '" + target + "': " + ErrnoText());
    ::unlink(temp.c_str());
    return false;
  }
  // Makes the rename itself durable; a failure here loses nothing already written.
  if (const int dir = ::open(Path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  StorageSync::Committed();
  return true;
}

std::optional<std::string> DataFolder::ReadText(const std::string& fileName) {
  const std::string source = FilePath(fileName);
  if (source.empty()) return std::nullopt;
  FileRead file = ReadRegularFile(source, kMaxTextFileBytes, Links::Refuse);
  if (file.ok()) return std::move(file.text);
  if (file.isMissing) return std::nullopt;
  if (file.isLink) {
    // Not the game's file: kept for a look under another name, and the next write puts a real one here.
    std::string problem;
    if (const auto aside = SetAside(source, {}, problem)) {
      Log::Error("data folder: '" + source + "' is a symbolic link; moved to '" + *aside + "' unread");
    } else {
      Log::Error("data folder: '" + source + "' is a symbolic link, left unread; cannot move it aside: " + problem);
    }
    return std::nullopt;
  }
  Log::Error("data folder: '" + source + "' " + file.problem);
  return std::nullopt;
}

}  // namespace platform
