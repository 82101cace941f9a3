/*
 * Turns the net.* settings into one NetLimits value. FromSettings starts from the struct's
 * built-in defaults and passes them through Clamped one by one, so a missing key keeps its
 * default.
 */
#include "platform/net/NetLimits.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/storage/Settings.h"

namespace platform {
namespace {

int Clamped(const Settings& settings, const std::string& key, int def, int low, int high) {
  const int value = settings.GetInt(key, def);
  if (value < low || value > high) {
    const int clamped = value < low ? low : high;
    Log::Warning("setting " + key + " = " + std::to_string(value) + " is outside " + std::to_string(low) + ".." +
                 std::to_string(high) + "; using " + std::to_string(clamped));
    return clamped;
  }
  return value;
}

}  // namespace

NetLimits NetLimits::FromSettings(const Settings& settings) {
  NetLimits limits;
  // The timeouts start at 1 because curl takes 0 as "use the default" here and as "no limit" for
  // the whole request.
  limits.connectTimeoutMs = Clamped(settings, "net.connectTimeoutMs", limits.connectTimeoutMs, 1, 600'000);
  limits.totalTimeoutMs = Clamped(settings, "net.timeoutMs", limits.totalTimeoutMs, 1, 3'600'000);
  // Clamped works in int, hence the casts; the top value, 1 << 30, still fits one.
  limits.maxBodyBytes = static_cast<std::size_t>(
      Clamped(settings, "net.maxBodyBytes", static_cast<int>(limits.maxBodyBytes), 1, 1 << 30));
  // Zero is allowed here: curl then follows no redirect.
  limits.maxRedirects = Clamped(settings, "net.maxRedirects", limits.maxRedirects, 0, 50);
  limits.maxPictureSide = Clamped(settings, "net.maxPictureSide", limits.maxPictureSide, 1, 16384);
  limits.maxPicturePixels = Clamped(settings, "net.maxPicturePixels", limits.maxPicturePixels, 1, 16384 * 16384);
  limits.pictureDeadlineMs = Clamped(settings, "net.pictureDeadlineMs", limits.pictureDeadlineMs, 1, 60'000);
  return limits;
}

NetLimits NetLimits::Current() { return FromSettings(Settings::Current()); }

}  // namespace platform
