/*
 * Looks at what is at a path and reads, describes or renames it, reporting failures as text
 * instead of logging them. ReadRegularFile checks type and size by path, opens, then checks the
 * type again on the descriptor, so the bytes come from the object that was checked. EntryKindOf
 * and SetAside look at the entry itself, so links are neither followed nor mistaken for their
 * targets. No state is kept between calls.
 */
#include "platform/storage/FileChecks.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace platform {
namespace {

std::string TypeProblem(mode_t mode) {
  if (S_ISREG(mode)) return "";
  if (S_ISLNK(mode)) return "is a symbolic link";
  if (S_ISDIR(mode)) return "is a folder, not a file";
  return "is not a regular file (a device, FIFO or socket)";
}

// Whole mebibytes are shortened: 16777216 gives "16 MiB", while 1500000 stays "1500000 bytes".
std::string SizeText(std::size_t bytes) {
  if (bytes >= (std::size_t{1} << 20) && bytes % (std::size_t{1} << 20) == 0) {
    return std::to_string(bytes >> 20) + " MiB";
  }
  return std::to_string(bytes) + " bytes";
}

}  // namespace

FileRead ReadRegularFile(const std::string& path, std::size_t maxBytes, Links links) {
  FileRead result;
  // Every failure leaves through here, so text is empty whenever problem is set, even after part
  // of the file was read.
  const auto refuse = [&](std::string problem) {
    result.text.clear();
    result.problem = std::move(problem);
    return result;
  };
  const bool followLinks = links == Links::Follow;
  // Looked at before opening: opening a FIFO waits for a writer, and some devices act on open.
  struct stat info {};
  if ((followLinks ? ::stat(path.c_str(), &info) : ::lstat(path.c_str(), &info)) != 0) {
    // With Links::Follow, a link whose target is gone also ends up here as missing.
    result.isMissing = errno == ENOENT;
    return refuse(std::string("cannot be opened (") + std::strerror(errno) + ")");
  }
  result.isLink = S_ISLNK(info.st_mode);
  if (std::string problem = TypeProblem(info.st_mode); !problem.empty()) return refuse(problem);
  const std::string tooLarge = "is larger than the limit of " + SizeText(maxBytes);
  if (static_cast<unsigned long long>(info.st_size) > maxBytes) return refuse(tooLarge);

  // O_NONBLOCK keeps the open from waiting if a FIFO has taken the file's place since the check;
  // O_NOCTTY keeps a terminal from becoming the controlling one.
  int flags = O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
  if (!followLinks) flags |= O_NOFOLLOW;
  int fd = -1;
  do {
    fd = ::open(path.c_str(), flags);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    result.isMissing = errno == ENOENT;
    // With O_NOFOLLOW, ELOOP is how open reports a link that appeared after lstat.
    result.isLink = !followLinks && errno == ELOOP;
    if (result.isLink) return refuse(TypeProblem(S_IFLNK));
    return refuse(std::string("cannot be opened (") + std::strerror(errno) + ")");
  }
  // The entry may have been swapped since the look above.
  const bool isStated = ::fstat(fd, &info) == 0;
  if (!isStated || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return refuse(isStated ? TypeProblem(info.st_mode) : "cannot be read");
  }
  result.text.reserve(static_cast<std::size_t>(info.st_size));
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      const std::string problem = std::string("cannot be read (") + std::strerror(errno) + ")";
      ::close(fd);
      return refuse(problem);
    }
    // A file growing while it is read stops at the limit all the same.
    if (result.text.size() + static_cast<std::size_t>(n) > maxBytes) {
      ::close(fd);
      return refuse(tooLarge);
    }
    result.text.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return result;
}

EntryKind EntryKindOf(const std::string& path) {
  struct stat info {};
  // Only ENOENT proves absence; a failure such as a denied folder gives Unknown.
  if (::lstat(path.c_str(), &info) != 0) return errno == ENOENT ? EntryKind::Missing : EntryKind::Unknown;
  if (S_ISREG(info.st_mode)) return EntryKind::RegularFile;
  if (S_ISDIR(info.st_mode)) return EntryKind::Folder;
  if (S_ISLNK(info.st_mode)) return EntryKind::Link;
  return EntryKind::Other;
}

std::string EntryProblem(EntryKind kind) {
  switch (kind) {
    case EntryKind::RegularFile: return "";
    case EntryKind::Missing: return "does not exist";
    case EntryKind::Folder: return TypeProblem(S_IFDIR);
    case EntryKind::Link: return TypeProblem(S_IFLNK);
    // S_IFIFO stands for devices and sockets too, as TypeProblem words all three alike.
    case EntryKind::Other: return TypeProblem(S_IFIFO);
    case EntryKind::Unknown: break;
  }
  return "cannot be looked at";
}

std::optional<std::string> SetAside(const std::string& path, const std::vector<std::string>& suffixes,
                                    std::string& problem) {
  // Unknown counts as existing, so a name that cannot be looked at is never chosen as free.
  const auto exists = [](const std::string& name) { return EntryKindOf(name) != EntryKind::Missing; };
  const auto isFree = [&](const std::string& aside) {
    if (exists(aside)) return false;
    for (const std::string& suffix : suffixes) {
      if (exists(aside + suffix)) return false;
    }
    return true;
  };
  std::string aside = path + ".corrupt";
  // Tries .corrupt, then .corrupt.1 up to .corrupt.1000; a name is skipped if any of its suffixed
  // forms is taken, so the set keeps one common base.
  for (int n = 1; !isFree(aside); ++n) {
    if (n > 1000) {
      problem = "no free name beside it";
      return std::nullopt;
    }
    aside = path + ".corrupt." + std::to_string(n);
  }
  // rename() acts on a link itself, so a target elsewhere is never moved or touched.
  if (exists(path) && std::rename(path.c_str(), aside.c_str()) != 0) {
    problem = std::strerror(errno);
    return std::nullopt;
  }
  // The main file has already moved by now; a failure here leaves earlier renames in place.
  for (const std::string& suffix : suffixes) {
    if (exists(path + suffix) && std::rename((path + suffix).c_str(), (aside + suffix).c_str()) != 0) {
      problem = "'" + path + suffix + "': " + std::strerror(errno);
      return std::nullopt;
    }
  }
  return aside;
}

}  // namespace platform
