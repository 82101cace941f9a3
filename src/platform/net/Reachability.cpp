#include "platform/net/Reachability.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/storage/FileChecks.h"
#include "platform/storage/Settings.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/WebPage.h"
#endif

namespace platform {
namespace {

constexpr unsigned long kRouteUp = 0x0001;      // RTF_UP
constexpr unsigned long kRouteReject = 0x0200;  // RTF_REJECT: "unreachable" routes

std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t at = 0;
  while (at < line.size()) {
    const std::size_t start = line.find_first_not_of(" \t\r", at);
    if (start == std::string_view::npos) break;
    const std::size_t end = std::min(line.find_first_of(" \t\r", start), line.size());
    fields.push_back(line.substr(start, end - start));
    at = end;
  }
  return fields;
}

bool ParseHex(std::string_view text, unsigned long& value) {
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
  return !text.empty() && ec == std::errc() && ptr == text.data() + text.size();
}

bool IsAllZeros(std::string_view text) {
  return !text.empty() && text.find_first_not_of('0') == std::string_view::npos;
}

// Calls onRow with each line's fields.
template <typename Fn>
bool AnyRow(std::string_view table, Fn&& onRow) {
  std::size_t at = 0;
  while (at < table.size()) {
    std::size_t end = table.find('\n', at);
    if (end == std::string_view::npos) end = table.size();
    if (onRow(Fields(table.substr(at, end - at)))) return true;
    at = end + 1;
  }
  return false;
}

bool IsUsableRoute(std::string_view flagsText, std::string_view interface) {
  unsigned long flags = 0;
  return ParseHex(flagsText, flags) && (flags & kRouteUp) != 0 && (flags & kRouteReject) == 0 && interface != "lo";
}

// The route table's text, or nullopt when the system has none to read.
[[maybe_unused]] std::optional<std::string> ReadTable(const char* path) {
  // /proc files report a size of 0, so the cap is what limits the read.
  FileRead read = ReadRegularFile(path, std::size_t{4} << 20);
  if (!read.ok()) return std::nullopt;
  return std::move(read.text);
}

}  // namespace

bool Reachability::HasDefaultRouteV4(std::string_view routeTable) {
  // Iface Destination Gateway Flags RefCnt Use Metric Mask MTU Window IRTT; the header row never matches.
  return AnyRow(routeTable, [](const std::vector<std::string_view>& f) {
    return f.size() >= 8 && IsAllZeros(f[1]) && IsAllZeros(f[7]) && IsUsableRoute(f[3], f[0]);
  });
}

bool Reachability::HasDefaultRouteV6(std::string_view routeTable) {
  // Destination, its prefix length, source, its prefix length, next hop, metric, refcount, use, flags, iface.
  return AnyRow(routeTable, [](const std::vector<std::string_view>& f) {
    return f.size() >= 10 && f[0].size() == 32 && IsAllZeros(f[0]) && IsAllZeros(f[1]) && IsUsableRoute(f[8], f[9]);
  });
}

Reachability::Mode Reachability::ParseMode(const std::string& text) {
  if (text == "on") return Mode::On;
  if (text == "off") return Mode::Off;
  static std::string warnedAbout;  // once per bad value, not on every check
  if (text != "auto" && text != warnedAbout) {
    warnedAbout = text;
    Log::Warning("setting net.reachability = '" + text + "' is not auto, on or off; using auto");
  }
  return Mode::Auto;
}

bool Reachability::MayFetch(const std::string& url) {
  return url.starts_with("asset:") || ParseMode(Settings::Current().Get("net.reachability", "auto")) != Mode::Off;
}

bool Reachability::IsNetworkReachable() {
  switch (ParseMode(Settings::Current().Get("net.reachability", "auto"))) {
    case Mode::On: return true;
    case Mode::Off: return false;
    case Mode::Auto: break;
  }
#if defined(__EMSCRIPTEN__)
  return WebPage::IsOnline();  // the browser's own word: navigator.onLine
#elif defined(__linux__)
  const std::optional<std::string> v4 = ReadTable("/proc/net/route");
  const std::optional<std::string> v6 = ReadTable("/proc/net/ipv6_route");
  if (!v4 && !v6) return true;  // no route tables to read (a sandbox): let the requests find out
  return (v4 && HasDefaultRouteV4(*v4)) || (v6 && HasDefaultRouteV6(*v6));
#else
  return true;
#endif
}

}  // namespace platform
