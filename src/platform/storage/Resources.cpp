/*
 * Turns relative resource names into paths under one root folder, then reads or lists what is
 * there. LoadText and ListFiles both go through AssetPath, which checks the name before joining it
 * to Root(), and both stop when it returns "". Root() looks at the override on each call and
 * otherwise uses a folder searched for once and then kept.
 */
#include "platform/storage/Resources.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/storage/FileChecks.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

std::string FindRoot() {
  std::error_code ec;
  if (char* base = SDL_GetBasePath()) {
    // The path copies the string, so SDL's buffer can be freed at once.
    const fs::path folder(base);
    SDL_free(base);
    std::vector<fs::path> candidates{folder / "assets"};
#ifdef ZB_INSTALLED_ASSETS
    candidates.push_back((folder / ZB_INSTALLED_ASSETS).lexically_normal());  // bin/../share/zarnic-bike/assets
#endif
    for (const fs::path& candidate : candidates) {
      if (fs::is_directory(candidate, ec)) return candidate.string() + "/";
    }
  }
  return std::string(ZB_SOURCE_DIR) + "/assets/";
}

std::string Lower(std::string text) {
  // Taking unsigned char matters: tolower is undefined for negative char values.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

std::string& RootOverride() {
  static std::string folder;
  return folder;
}

}  // namespace

std::string Resources::Root() {
  if (const std::string& folder = RootOverride(); !folder.empty()) {
    return folder.back() == '/' ? folder : folder + "/";
  }
  // Searched on the first call without an override; clearing an override later returns to this
  // same folder.
  static const std::string root = FindRoot();
  return root;
}

void Resources::SetRootOverride(const std::string& folder) { RootOverride() = folder; }

bool Resources::IsSafeRelativePath(const std::string& path) {
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos ||
      path.find('\0') != std::string::npos) {
    return false;
  }
  // Whole parts are compared, so "a..b.txt" passes while "levels/../x" is refused.
  for (const auto& part : fs::path(path)) {
    if (part == "..") return false;
  }
  return true;
}

std::string Resources::AssetPath(const std::string& path) {
  if (!IsSafeRelativePath(path)) {
    Log::Error("resources: refused path '" + path + "' (a relative path inside assets/ is needed)");
    return "";
  }
  return Root() + path;
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
  const std::string full = AssetPath(path);
  if (full.empty()) return std::nullopt;
  std::vector<std::string> candidates{full};
  if (!fs::path(path).has_extension()) {
    for (const char* ext : {".txt", ".xml", ".json", ".csv"}) candidates.push_back(full + ext);
  }
  std::error_code ec;
  for (const auto& candidate : candidates) {
    // The first candidate that is a regular file decides: if reading it fails, later extensions
    // are not tried.
    if (!fs::is_regular_file(candidate, ec)) continue;
    FileRead file = ReadRegularFile(candidate, kMaxTextFileBytes);
    if (file.ok()) return std::move(file.text);
    Log::Error("resources: '" + candidate + "' " + file.problem);
    return std::nullopt;
  }
  Log::Warning("resources: no text resource '" + path + "' under " + Root());
  return std::nullopt;
}

std::vector<std::string> Resources::ListFiles(const std::string& folder, const std::vector<std::string>& extensions) {
  std::vector<std::string> files;
  const std::string full = AssetPath(folder);
  if (full.empty()) return files;
  std::error_code ec;
  // A missing folder sets ec, which ends the loop without throwing.
  for (fs::directory_iterator it(full, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    const std::string name = it->path().filename().string();
    // Only the compared extension is lowered: "A.XML" matches ".xml" but is listed as "A.XML".
    const std::string ext = Lower(it->path().extension().string());
    if (extensions.empty() || std::find(extensions.begin(), extensions.end(), ext) != extensions.end()) {
      files.push_back((fs::path(folder) / name).generic_string());
    }
  }
  // Directory iteration order is unspecified, so sorting keeps results repeatable.
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace platform
